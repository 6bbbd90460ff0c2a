#include "GameItems/MenuButtonLayer.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"

MenuButtonLayer* MenuButtonLayerCreator::createUi() { return MenuButtonLayer::create(); }

bool MenuButtonLayer::init() {
    if (!engine::Layer::init()) return false;
    engine::log("MenuButtonLayer::init");
    return true;
}

void MenuButtonLayer::onEnter() {
    engine::Layer::onEnter();
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    for (int button : kBadgeButtons) {
        const std::string stem = "sim_menu_batch" + std::to_string(button);
        center->addObserver(this, stem + "_on", [this, button](engine::Ref*) { setBadge(button, true); });
        center->addObserver(this, stem + "_off", [this, button](engine::Ref*) { setBadge(button, false); });
    }
}

void MenuButtonLayer::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::Layer::onExit();
}

bool MenuButtonLayer::isBadgeShown(int buttonTag) const {
    for (std::size_t i = 0; i < kBadgeButtons.size(); ++i) {
        if (kBadgeButtons[i] == buttonTag) return badges[i];
    }
    return false;
}

void MenuButtonLayer::setBadge(int buttonTag, bool shown) {
    for (std::size_t i = 0; i < kBadgeButtons.size(); ++i) {
        if (kBadgeButtons[i] == buttonTag) badges[i] = shown;
    }
}
