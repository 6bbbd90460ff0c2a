#pragma once
// Ground for the conversation tests: a clean engine with a running scene, a store in a
// temporary folder, a recording audio back end, captured log lines, and either the sample
// content or a private copy of its conversation files with scripts the test writes.
// A TalkOwner records every handler and callback of the conversations it starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/scene/Node.h"
#include "engine/scene/Types.h"
#include "support/ContentOverlay.h"

namespace engine {
class RecordingAudioBackend;
class Scene;
}  // namespace engine

namespace Typewriter {
class LayoutTypewriter;
class TypewriterLayer;
class TypewriterSprite;
}  // namespace Typewriter

namespace common {
class Character;
}

namespace conversationtest {

// Target of a conversation's handlers: records "allEnd 7 attached", "close attached", …
class TalkOwner : public engine::Node {
public:
    ENGINE_CREATE_FUNC(TalkOwner)
    void allEnd(engine::Node* sender);
    void opened(engine::Node* sender);
    void closed(engine::Node* sender);
    void lineStart(engine::Node* sender);
    void lineEnd(engine::Node* sender);
    std::vector<std::string> calls;

private:
    void record(const std::string& what, engine::Node* sender);
};

class ConversationFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kScriptFile = "text/test.plist";

    void SetUp() override;
    void TearDown() override;

    // A window of 640 × `height` points (before the scene starts).
    static void useWindowHeight(float height);
    // Copies the sample's conversation files into a private content folder, writes `scripts`
    // there as kScriptFile and makes the folder the content root.
    void useScripts(const engine::ValueMap& scripts);

    engine::Scene* startScene();
    // Creates the conversation (bool variant, or the int one when `endCode` is given),
    // sets every handler and callback to `owner`, and adds it to the scene.
    Typewriter::TypewriterLayer* play(const std::string& key, const std::string& file = kScriptFile);
    Typewriter::TypewriterLayer* playWithEndCode(const std::string& key, int endCode,
                                                 const std::string& file = kScriptFile);
    // The conversation in the scene, or null once it has closed.
    Typewriter::TypewriterLayer* talk() const;
    Typewriter::TypewriterSprite* textLine() const;
    Typewriter::LayoutTypewriter* box() const;
    common::Character* character(int position, int type) const;
    // The same for a test that goes on to use them: a missing one (the conversation closed
    // early, say) fails the test instead of crashing the program.
    Typewriter::TypewriterLayer* talkOnStage() const;
    Typewriter::LayoutTypewriter* boxOnStage() const;
    common::Character* characterOnStage(int position, int type) const;

    void frames(int n);
    void advance(double seconds);
    void touch();
    // A tap on the box's skip button.
    void skip();
    // Touches whenever touch is on until the conversation has closed; false when it has not
    // closed after `maxSeconds`.
    bool playToEnd(double maxSeconds = 120.0);

    // Shown labels of the current line, in order, joined.
    std::string shownText() const;
    int countCalls(const std::string& call) const;
    static bool logged(const std::string& fragment);
    // Paths of the effects and the music started since the last clearAudio().
    std::vector<std::string> effectsPlayed() const;
    std::vector<std::string> musicPlayed() const;
    void clearAudio();

    engine::RecordingAudioBackend* audio = nullptr;
    engine::Scene* scene = nullptr;
    engine::RefPtr<TalkOwner> owner;

private:
    Typewriter::TypewriterLayer* attach(Typewriter::TypewriterLayer* layer);

    testsupport::StoreSandbox store_;
    std::unique_ptr<testsupport::ContentOverlay> content_;
};

// Script builders.
engine::Value value(bool v);
engine::Value value(int v);
engine::Value value(const char* v);
engine::Value value(const std::string& v);
engine::Value value(const engine::ValueMap& v);
using Fields = std::vector<std::pair<std::string, engine::Value>>;
engine::ValueMap mapOf(const Fields& fields);
// A script with the lines in order ("1", "2", …), the characters of "characterDic" (none:
// no "characterDic") and a "bgImage" (with "path" when given).
engine::ValueMap script(const std::vector<engine::ValueMap>& lines, const std::vector<int>& characters = {},
                        const std::string& background = "");
engine::ValueMap line(const std::string& serif, const Fields& fields = {});
// A character entry with the required keys.
engine::ValueMap entry(int position, int type, int startAction = 0, int endAction = 0, const Fields& fields = {});
engine::ValueMap sound(bool musicFlag, int musicType, int effect);

}  // namespace conversationtest
