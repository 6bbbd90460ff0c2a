#include "game/items/ItemDialogsFixture.h"

#include <functional>

#include "engine/base/Log.h"
#include "engine/ui/ControlButton.h"

namespace itemstest {

void ItemDialogsFixture::SetUp() {
    DialogFixture::SetUp();
    startMainScreen();
}

std::vector<engine::Node*> ItemDialogsFixture::shownDialogs() const {
    return container ? container->getChildren() : std::vector<engine::Node*>{};
}

std::vector<engine::ControlButton*> ItemDialogsFixture::visibleButtons(engine::Node* root) {
    std::vector<engine::ControlButton*> found;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        // A hidden node ends the walk for its whole subtree, so a button under a hidden parent is
        // not listed.
        if (!node->isVisible()) return;
        if (auto* button = dynamic_cast<engine::ControlButton*>(node)) found.push_back(button);
        for (engine::Node* child : node->getChildren()) walk(child);
    };
    if (root) walk(root);
    return found;
}

std::vector<std::string> ItemDialogsFixture::analyticsEvents() {
    static const std::string prefix = "GoogleAnalytics::trackEvent ";
    std::vector<std::string> events;
    for (const std::string& line : engine::Log::captured()) {
        if (line.rfind(prefix, 0) == 0) {
            std::string event = line.substr(prefix.size());
            // Cuts at the last space: "Item Use AD_DELETED 1" gives "Item Use AD_DELETED".
            event = event.substr(0, event.rfind(' '));  // the value is not part of the event
            events.push_back(event);
        }
    }
    return events;
}

}  // namespace itemstest
