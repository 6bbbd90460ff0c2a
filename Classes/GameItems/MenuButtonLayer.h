#pragma once
// The main screen's sliding menu of buttons (picture book, stories, items, quests, settings,
// advertisement) with its badges. This is the least the main screen needs until the menu is
// built: the layer itself, its enabled flag, and the badge switches it hears while on the
// stage. The buttons, their layout and their dialogs come with the menu's own work.
#include <array>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

class MenuButtonLayer : public engine::Layer {
public:
    // Badges by button: 0 picture book, 3 quests, 5 advertisement, 9 menu open.
    static constexpr std::array<int, 4> kBadgeButtons = {0, 3, 5, 9};

    ENGINE_CREATE_FUNC(MenuButtonLayer)
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setMenuButtonEnabled(bool enabled) { menuButtonEnabled = enabled; }
    bool isMenuButtonEnabled() const { return menuButtonEnabled; }
    // Whether the badge of the button with this tag is lit.
    bool isBadgeShown(int buttonTag) const;

private:
    void setBadge(int buttonTag, bool shown);

    bool menuButtonEnabled = true;
    std::array<bool, kBadgeButtons.size()> badges{};
};

class MenuButtonLayerCreator {
public:
    static MenuButtonLayer* createUi();
};
