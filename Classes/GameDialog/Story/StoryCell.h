#pragma once
// What the two layout-made sprites of the story page share: the log lines every layout node
// writes ("<Class>::onAssignMember <name>" and the like), handlers that resolve to nothing,
// and their creator step. They are sprites, not dialogs: no touch listener, no opening, no
// timeline manager.
#include <string>

#include "Common/LayoutOwner.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace story {

template <class Cell>
class StoryCell : public common::LayoutOwner<Cell, engine::Sprite> {
public:
    // A listed member of the wrong kind still counts as bound.
    static constexpr bool kWrongKindCountsAsBound = true;
    static const common::LayoutLogLines& layoutLogLines() {
        static const common::LayoutLogLines lines = common::LayoutLogLines::named(Cell::kClassName);
        return lines;
    }

    void onEnter() override {
        engine::log("%s:: Dialog on enter", Cell::kClassName);
        engine::Sprite::onEnter();
    }

    bool init() override {
        if (!engine::Sprite::init()) return false;
        engine::log("%s::init", Cell::kClassName);
        return true;
    }
};

// Reads `layout` with `loader` registered under the class name "StoryContents" (both layouts'
// root class); the root when it is a Cell, else null with a log line.
template <class Cell>
Cell* readStoryCell(engine::NodeLoader* loader, const std::string& layout) {
    return Cell::readLayout("StoryContents", loader, layout, common::TimelineHandOver::Skip);
}

}  // namespace story
