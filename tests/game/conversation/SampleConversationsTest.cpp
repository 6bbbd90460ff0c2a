// Every conversation of the sample content plays to its end, with every picture, frame and
// character its lines name.
#include <gmock/gmock.h>

#include "Common/TypewriterLayer.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "game/conversation/ConversationFixture.h"

namespace conversationtest {
namespace {

class SampleConversationsTest : public ConversationFixture {};

constexpr const char* kSampleFile = "text/commText.plist";

TEST_F(SampleConversationsTest, EveryConversationPlaysToItsEndWithAllItsPictures) {
    const engine::ValueMap scripts = engine::FileUtils::getValueMapFromFile(kSampleFile);
    ASSERT_FALSE(scripts.empty());
    for (const auto& [key, unused] : scripts) {
        SCOPED_TRACE(key);
        owner->calls.clear();
        engine::Log::clearCaptured();
        ASSERT_NE(play(key, kSampleFile), nullptr);
        EXPECT_TRUE(playToEnd());
        EXPECT_EQ(countCalls("allEnd 0 attached"), 1);
        EXPECT_EQ(countCalls("close attached"), 1);
        for (const std::string& line : engine::Log::captured()) {
            // The feature tour names a slot that does not exist on purpose; the font is not in the pack.
            const bool expectedFault = (key == "feature_tour" && line == "__creatCharacter posTag couldn't be found") ||
                                       line.rfind("Label: font file", 0) == 0;
            const bool fault =
                line.find("not found") != std::string::npos || line.find("no file") != std::string::npos ||
                line.find("LayoutReader:") != std::string::npos ||
                line.find("couldn't be found") != std::string::npos ||
                line.find("stands in no such slot") != std::string::npos || line.find("could not") != std::string::npos;
            EXPECT_TRUE(!fault || expectedFault) << line;
        }
    }
}

}  // namespace
}  // namespace conversationtest
