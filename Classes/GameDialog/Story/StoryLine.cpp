/*
 * Creates the story page's line from its layout through the shared story-cell reader.
 */
#include "GameDialog/Story/StoryLine.h"

StoryLine* StoryLineCreator::createLayer() {
    engine::log("StoryLine::createLayer");
    return story::readStoryCell<StoryLine>(StoryLineLoader::loader(), "ccbItems/StoryLine.ccbi");
}
