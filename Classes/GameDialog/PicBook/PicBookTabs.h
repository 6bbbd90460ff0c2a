#pragma once
// What the picture book's list and detail pages share: the two tabs, the active tab's frame
// lying over the other, and the short pause after the opening before tabs react.
#include <functional>

#include "engine/base/Value.h"
#include "engine/scene/Node.h"

namespace picbook {

// Tab 1 is the main character's; any other tab is the prey's.
inline constexpr int kMainCharaTab = 1;
// Tabs and icons ignore taps for this long after the enter transition.
inline constexpr float kReadyDelay = 0.3f;
inline constexpr const char* kMainCharaIconSheet = "ccbResources/PicBookDialog/PicBookMainCharaIcons.plist";
inline constexpr const char* kMainCharaIconTexture = "ccbResources/PicBookDialog/PicBookMainCharaIcons.png";
inline constexpr const char* kEnemyIconSheet = "ccbResources/PicBookDialog/PicBookEnemyIcons.plist";
inline constexpr const char* kEnemyIconTexture = "ccbResources/PicBookDialog/PicBookEnemyIcons.png";
inline constexpr const char* kCommonSheet = "ccbResources/PicBookDialog/PicBookCommon.plist";

inline bool isMainCharaTab(int tab) { return tab == kMainCharaTab; }

// The active tab's frame over the other.
void raiseTabFrame(engine::Node* mainCharaFrame, engine::Node* enemyFrame, int tab);

// Runs on `page` the pause after which `setReady` is called.
void runReadyDelay(engine::Node* page, const std::function<void()>& setReady);

// A record's value, or the empty value when the record lacks the key.
engine::Value field(const engine::ValueMap& record, const char* key);

}  // namespace picbook
