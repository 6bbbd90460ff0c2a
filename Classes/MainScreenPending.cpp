#include "MainScreenPending.h"

#include <new>

#include "engine/base/Log.h"

namespace mainscreen::pending {

Typewriter::TypewriterLayer* createConversation(engine::Ref* /*target*/, const std::string& key, bool /*dim*/) {
    engine::log("TypewriterLayer::create(%s): the conversation player is not built yet", key.c_str());
    return nullptr;
}

Typewriter::TypewriterLayer* createConversation(engine::Ref* /*target*/, const std::string& key, int endCode) {
    engine::log("TypewriterLayer::create(%s, %d): the conversation player is not built yet", key.c_str(), endCode);
    return nullptr;
}

void setTextAllLoadEndHandler(Typewriter::TypewriterLayer* /*talk*/, engine::SEL_CallFuncN /*handler*/) {}

void showGeneralDialog(const char* textKey, bool overScene) {
    engine::log("GeneralDialogCreator::createLayer(%s)%s: the general message is not built yet", textKey ? textKey : "",
                overScene ? " over the scene" : "");
}

void showScratchDialog() { engine::log("ScratchDialogCreator::createLayer: the scratch dialog is not built yet"); }

void showRecommendDialog() {
    engine::log("RecommendDialogCreator::createLayer: the recommendation dialog is not built yet");
}

void showReservationPrivilegeDialog() {
    engine::log("ReservationPrivilegeDialogCreator::createLayer: the campaign-code dialog is not built yet");
}

void showRestartDialog(int mode) {
    engine::log("RestartDialogCreator::createLayer(%d): the restart dialog is not built yet", mode);
}

ProgressBar* ProgressBar::create(engine::Sprite* sprite) {
    auto* bar = new (std::nothrow) ProgressBar();
    if (bar && bar->init(sprite)) {
        bar->autorelease();
        return bar;
    }
    delete bar;
    return nullptr;
}

bool ProgressBar::init(engine::Sprite* sprite) {
    if (!engine::Node::init() || !sprite) return false;
    sprite_ = sprite;
    setContentSize(sprite->getContentSize());
    sprite->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    sprite->setPosition(0.0f, getContentSize().height / 2);
    addChild(sprite);
    setPercentage(100.0f);
    return true;
}

void ProgressBar::setPercentage(float percentage) {
    percentage_ = percentage;
    sprite_->setScaleX(percentage / 100.0f);
}

}  // namespace mainscreen::pending
