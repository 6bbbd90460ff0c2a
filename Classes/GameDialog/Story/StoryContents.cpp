/*
 * Captures the layer of story slots while the layout is read, so that the story page can look up
 * icon positions by tag.
 */
#include "GameDialog/Story/StoryContents.h"

#include <string>

#include "engine/layout/MemberBinding.h"

bool StoryContents::onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) {
    StoryCell::onAssignMember(target, memberName, node);
    // The base call only logs, and its false is ignored. The null test has to come before the
    // std::string is built from the name.
    if (target != this || !memberName || std::string(memberName) != "StoryButton") return false;
    engine::assignLayoutMember(storyButton_, node, memberName, kClassName);
    return true;
}

bool StoryContents::onTouchBegan(engine::Touch*, engine::Event*) {
    engine::log("StoryContents::onTouchBegan");
    return true;
}

void StoryContents::onTouchEnded(engine::Touch*, engine::Event*) { engine::log("StoryContents::onTouchEnded"); }

StoryContents* StoryContentsCreator::createLayer() {
    return story::readStoryCell<StoryContents>(StoryContentsLoader::loader(), "ccbItems/StoryButton.ccbi");
}
