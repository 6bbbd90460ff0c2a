/*
 * Binds the "StoryButton" layer and reads the template layout on request; StoryDialog looks up a
 * slot in that layer by story number and copies its position to the icon with the same tag.
 */
#include "GameDialog/Story/StoryContents.h"

std::span<const common::MemberBinding<StoryContents>> StoryContents::layoutMembers() {
    static constexpr common::MemberBinding<StoryContents> members[] = {
        common::bindMember<&StoryContents::storyButton_>("StoryButton"),
    };
    return members;
}

bool StoryContents::onTouchBegan(engine::Touch*, engine::Event*) {
    engine::log("StoryContents::onTouchBegan");
    return true;
}

void StoryContents::onTouchEnded(engine::Touch*, engine::Event*) { engine::log("StoryContents::onTouchEnded"); }

StoryContents* StoryContentsCreator::createLayer() {
    return story::readStoryCell<StoryContents>(StoryContentsLoader::loader(), "ccbItems/StoryButton.ccbi");
}
