#pragma once
// The decorative line of the story page, drawn over the prologue button and under the icons.
#include "GameDialog/Story/StoryCell.h"
#include "engine/layout/SpriteLoader.h"

class StoryLine : public story::StoryCell<StoryLine> {
public:
    static constexpr const char* kClassName = "StoryLine";
};

class StoryLineLoader : public engine::SpriteLoader {
public:
    ENGINE_LAYOUT_LOADER(StoryLineLoader, StoryLine)
};

class StoryLineCreator {
public:
    // The line from "ccbItems/StoryLine.ccbi" (whose root class is "StoryContents"),
    // autoreleased; null with a log line when the layout cannot be read.
    static StoryLine* createLayer();
};
