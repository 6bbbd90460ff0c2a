#pragma once
// Ground for the item dialogs' tests: the dialog fixture's stand-in main screen, plus ways to
// find the dialogs in the container and their shown buttons and read analytics events.
#include <string>
#include <vector>

#include "game/dialogs/DialogFixture.h"

namespace engine {
class ControlButton;
}

namespace itemstest {

class ItemDialogsFixture : public dialogtest::DialogFixture {
protected:
    void SetUp() override;

    // The dialogs in the container, in drawing order.
    std::vector<engine::Node*> shownDialogs() const;
    template <class Dialog>
    Dialog* topDialog() const {
        const std::vector<engine::Node*> shown = shownDialogs();
        return shown.empty() ? nullptr : dynamic_cast<Dialog*>(shown.back());
    }
    template <class Dialog>
    int countOf() const {
        int count = 0;
        for (engine::Node* node : shownDialogs()) count += dynamic_cast<Dialog*>(node) != nullptr;
        return count;
    }

    // The control buttons under `root` that are shown, in tree order.
    static std::vector<engine::ControlButton*> visibleButtons(engine::Node* root);

    // "category action label" of every analytics event logged since the test began.
    static std::vector<std::string> analyticsEvents();
};

}  // namespace itemstest
