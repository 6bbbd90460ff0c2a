#pragma once
// The position template of the story icons: the children of its "StoryButton" layer are
// slots whose tag is a story number and whose position is where that story's icon goes on
// the story page. It never enters the stage.
#include <span>

#include "GameDialog/Story/StoryCell.h"
#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "engine/layout/SpriteLoader.h"
#include "engine/scene/Layer.h"

class StoryContents : public story::StoryCell<StoryContents> {
public:
    static constexpr const char* kClassName = "StoryContents";

    static std::span<const common::MemberBinding<StoryContents>> layoutMembers();

    // No listener is registered for these, so no touch reaches them.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    engine::Layer* getStoryButton() const { return storyButton_.get(); }

private:
    engine::RefPtr<engine::Layer> storyButton_;
};

class StoryContentsLoader : public engine::SpriteLoader {
public:
    ENGINE_LAYOUT_LOADER(StoryContentsLoader, StoryContents)
};

class StoryContentsCreator {
public:
    // The template from "ccbItems/StoryButton.ccbi", autoreleased; null with a log line when
    // the layout cannot be read.
    static StoryContents* createLayer();
};
