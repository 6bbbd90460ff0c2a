/*
 * Runs conversations for the tests in simulated time and turns what happens into values they can
 * compare. Scripts built by the functions at the end are written to a private content folder,
 * play() creates a conversation from one of them and attaches it to the scene, and frames() and
 * touch() drive it forward. The owner collects the callbacks as strings, while the getters find
 * the conversation by its tag on each call, so they return null once it has closed. Window height
 * and scripts have to be set before play(), which starts the scene if there is none.
 */
#include "game/conversation/ConversationFixture.h"

#include <cmath>
#include <string>

#include "Common/Character.h"
#include "Common/LayoutTypewriter.h"
#include "Common/TypewriterCast.h"
#include "Common/TypewriterLayer.h"
#include "Common/TypewriterSprite.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "support/NodeSearch.h"
#include "support/ProcessReset.h"
#include "support/Required.h"

namespace conversationtest {
namespace {

// Serves as both the z-order and the tag of a conversation in the scene; talk() finds it by this
// tag.
constexpr int kTalkTag = 10000;

}  // namespace

// The suffix tells whether the sender still had a parent at the moment of the call, so a callback
// sent after removal reads "detached". A null sender counts as detached too.
void TalkOwner::record(const std::string& what, engine::Node* sender) {
    calls.push_back(what + (sender && sender->getParent() ? " attached" : " detached"));
}
void TalkOwner::allEnd(engine::Node* sender) { record("allEnd " + std::to_string(sender->getTag()), sender); }
void TalkOwner::opened(engine::Node* sender) { record("open", sender); }
void TalkOwner::closed(engine::Node* sender) { record("close", sender); }
void TalkOwner::lineStart(engine::Node* sender) { record("lineStart", sender); }
void TalkOwner::lineEnd(engine::Node* sender) { record("lineEnd", sender); }

// Starts no scene, so that a test can still choose the window height and the scripts.
void ConversationFixture::SetUp() {
    engine::FileUtils::setContentRoot(RG_TEST_CONTENT);
    audio = engine::RecordingAudioBackend::install();
    engine::Log::startCapture();
    owner = TalkOwner::create();
}

void ConversationFixture::TearDown() {
    // A plain pointer that owns nothing, cleared first so that the getters cannot reach a scene
    // that is going away.
    scene = nullptr;
    // The conversations go while their owner, the target of their callbacks, is alive.
    testsupport::resetProcess();
    owner.reset();
    // Drained last, so that objects released by the steps above and still held by the pool go
    // before the next test.
    engine::AutoreleasePool::drain();
}

void ConversationFixture::useWindowHeight(float height) {
    engine::GLView* view = engine::GLView::createWithRect("conversation", engine::Rect(0, 0, 640, height));
    // The design size equals the window size, so SHOW_ALL neither scales nor adds borders, and
    // points in the tests are points of the window.
    view->setDesignResolutionSize(640, height, engine::ResolutionPolicy::SHOW_ALL);
    engine::Director::getInstance()->setOpenGLView(view);
}

void ConversationFixture::useScripts(const engine::ValueMap& scripts) {
    // On a second call in the same test the new folder is built before the assignment destroys the
    // old one, so both exist for a moment.
    content_ = std::make_unique<testsupport::ContentOverlay>();
    content_->copySample({"ccbItems/TextBox.ccbi", "ccbItems/Chara01.ccbi", "ccbItems/Chara02.ccbi",
                          "ccbItems/Chara03.ccbi", "ccbItems/Chara04.ccbi", "ccbItems/Chara05.ccbi",
                          "ccbResources/TextBox"});
    content_->write(kScriptFile, engine::Value(scripts));
}

engine::Scene* ConversationFixture::startScene() {
    scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    // This frame is spent before any conversation exists, so frame counts in the tests start after
    // it.
    frames(1);
    return scene;
}

Typewriter::TypewriterLayer* ConversationFixture::attach(Typewriter::TypewriterLayer* layer) {
    // A conversation that could not be created passes through as null, and the caller of play()
    // has to check for it.
    if (!layer) return nullptr;
    layer->setTextLoadStartHandler(&TalkOwner::lineStart);
    layer->setTextLoadEndHandler(&TalkOwner::lineEnd);
    layer->setTextAllLoadEndHandler(&TalkOwner::allEnd);
    layer->setCallBackHandlerOpen(owner.get(), &TalkOwner::opened);
    layer->setCallBackHandlerClose(owner.get(), &TalkOwner::closed);
    // Added only after all handlers are set, so a callback sent while it enters the scene is
    // recorded as well.
    scene->addChild(layer, kTalkTag, kTalkTag);
    return layer;
}

Typewriter::TypewriterLayer* ConversationFixture::play(const std::string& key, const std::string& file) {
    if (!scene) startScene();
    // The literal true picks the bool variant of create(); the int passed by playWithEndCode()
    // picks the other.
    return attach(Typewriter::TypewriterLayer::create(owner.get(), file, key, true));
}

Typewriter::TypewriterLayer* ConversationFixture::playWithEndCode(const std::string& key, int endCode,
                                                                  const std::string& file) {
    if (!scene) startScene();
    return attach(Typewriter::TypewriterLayer::create(owner.get(), file, key, endCode));
}

Typewriter::TypewriterLayer* ConversationFixture::talk() const {
    // Looked up anew each time instead of being stored, so a closed conversation gives null and
    // not a dangling pointer.
    return scene ? dynamic_cast<Typewriter::TypewriterLayer*>(scene->getChildByTag(kTalkTag)) : nullptr;
}

Typewriter::TypewriterSprite* ConversationFixture::textLine() const {
    Typewriter::TypewriterLayer* layer = talk();
    return layer ? layer->getTextLine() : nullptr;
}

Typewriter::LayoutTypewriter* ConversationFixture::box() const {
    Typewriter::TypewriterLayer* layer = talk();
    return layer ? layer->getBox() : nullptr;
}

common::Character* ConversationFixture::character(int position, int type) const {
    Typewriter::TypewriterLayer* layer = talk();
    // Null may mean no conversation, no cast yet, or nobody of that type at that position.
    return layer && layer->getCast() ? layer->getCast()->characterAt(position, type) : nullptr;
}

Typewriter::TypewriterLayer* ConversationFixture::talkOnStage() const {
    return testsupport::required(talk(), "the conversation on the stage");
}

Typewriter::LayoutTypewriter* ConversationFixture::boxOnStage() const {
    return testsupport::required(box(), "the conversation's box");
}

common::Character* ConversationFixture::characterOnStage(int position, int type) const {
    return testsupport::required(character(position, type),
                                 "the character " + std::to_string(type) + " at position " + std::to_string(position));
}

void ConversationFixture::frames(int n) { engine::Director::getInstance()->stepFrames(n, kFrame); }

void ConversationFixture::advance(double seconds) {
    // Rounds because kFrame is a float slightly above 1/60: 0.45 / kFrame comes to just under 27,
    // and cutting it off would run 26 frames.
    frames(static_cast<int>(std::lround(seconds / static_cast<double>(kFrame))));
}

// Both phases are sent at the same point with no frame between them. It does not ask whether touch
// is enabled, so tests can also use it to show that a tap is ignored.
void ConversationFixture::touch() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(window.width / 2.0f, window.height / 2.0f);
    engine::Director* director = engine::Director::getInstance();
    director->dispatchTouchNow(engine::TouchPhase::BEGAN, 0, centre);
    director->dispatchTouchNow(engine::TouchPhase::ENDED, 0, centre);
}

void ConversationFixture::skip() {
    Typewriter::LayoutTypewriter* layout = box();
    // A failed assertion leaves only this method; the calling test runs on with the failure
    // recorded.
    ASSERT_NE(layout, nullptr) << "the box does not exist yet";
    engine::MenuItem* button = layout->getMenuButton();
    ASSERT_NE(button, nullptr);
    const engine::Vec2 centre = testsupport::worldCentre(*button);
    engine::Director* director = engine::Director::getInstance();
    director->dispatchTouchNow(engine::TouchPhase::BEGAN, 0, centre);
    director->dispatchTouchNow(engine::TouchPhase::ENDED, 0, centre);
}

bool ConversationFixture::playToEnd(double maxSeconds) {
    // The limit is cut off, not rounded: the default 120 s gives 7199 frames. The conversation is
    // fetched again on each pass because the touch or the frame before may have closed it.
    for (int frame = 0; frame < static_cast<int>(maxSeconds / static_cast<double>(kFrame)); ++frame) {
        Typewriter::TypewriterLayer* layer = talk();
        if (!layer) return true;
        if (layer->isTouchEnabled()) touch();
        frames(1);
    }
    // The last frame of the loop may have closed the conversation, which no pass has looked at
    // yet.
    return talk() == nullptr;
}

// Empty both when there is no current line and when none of its glyphs is visible yet.
std::string ConversationFixture::shownText() const {
    std::string text;
    if (Typewriter::TypewriterSprite* line = textLine()) {
        for (engine::Node* glyph : line->getGlyphHolder()->getChildren())
            if (glyph->isVisible()) text += static_cast<engine::Label*>(glyph)->getString();
    }
    return text;
}

int ConversationFixture::countCalls(const std::string& call) const {
    int count = 0;
    // Compares the whole string, so the suffix is required: "lineStart" alone counts nothing,
    // "lineStart attached" does.
    for (const std::string& c : owner->calls) count += c == call;
    return count;
}

bool ConversationFixture::logged(const std::string& fragment) { return engine::Log::capturedContains(fragment); }

std::vector<std::string> ConversationFixture::effectsPlayed() const {
    std::vector<std::string> paths;
    for (const engine::AudioCall& call : audio->callsOf(engine::AudioOp::PlayEffect)) paths.push_back(call.path);
    return paths;
}

std::vector<std::string> ConversationFixture::musicPlayed() const {
    std::vector<std::string> paths;
    for (const engine::AudioCall& call : audio->calls()) {
        if (call.op == engine::AudioOp::PlayMusic) paths.push_back(call.path);
    }
    return paths;
}

void ConversationFixture::clearAudio() { audio->clearCalls(); }

engine::Value value(bool v) { return engine::Value(v); }
engine::Value value(int v) { return engine::Value(v); }
// Without this overload a string literal would convert to bool before std::string, and
// value("x.png") would become true.
engine::Value value(const char* v) { return engine::Value(v); }
engine::Value value(const std::string& v) { return engine::Value(v); }
engine::Value value(const engine::ValueMap& v) { return engine::Value(v); }

engine::ValueMap mapOf(const Fields& fields) {
    engine::ValueMap map;
    // A key given twice keeps its last value.
    for (const auto& [key, v] : fields) map[key] = v;
    return map;
}

engine::ValueMap script(const std::vector<engine::ValueMap>& lines, const std::vector<int>& characters,
                        const std::string& background) {
    engine::ValueMap serifDic;
    // Keys count from 1 while the vector counts from 0, so lines[0] becomes "1". The same holds
    // for the characters below.
    for (std::size_t i = 0; i < lines.size(); ++i) serifDic[std::to_string(i + 1)] = engine::Value(lines[i]);
    engine::ValueMap bg;
    if (!background.empty()) bg["path"] = engine::Value(background);
    // "bgImage" is present even without a background, as an empty map.
    engine::ValueMap result{{"bgImage", engine::Value(bg)}, {"serifDic", engine::Value(serifDic)}};
    if (!characters.empty()) {
        engine::ValueMap dic;
        for (std::size_t i = 0; i < characters.size(); ++i) dic[std::to_string(i + 1)] = engine::Value(characters[i]);
        result["characterDic"] = engine::Value(dic);
    }
    return result;
}

engine::ValueMap line(const std::string& serif, const Fields& fields) {
    engine::ValueMap map = mapOf(fields);
    // Written after the extra fields, so the argument wins over a "serif" among them; entry()
    // treats its four required keys the same way.
    map["serif"] = engine::Value(serif);
    return map;
}

engine::ValueMap entry(int position, int type, int startAction, int endAction, const Fields& fields) {
    engine::ValueMap map = mapOf(fields);
    map["position"] = engine::Value(position);
    map["characterType"] = engine::Value(type);
    map["actionStartType"] = engine::Value(startAction);
    map["actionEndType"] = engine::Value(endAction);
    return map;
}

// The music settings are nested and the effect is not: sound(true, 2, 5) gives "bgm" with flag
// true and type 2, beside "se" 5.
engine::ValueMap sound(bool musicFlag, int musicType, int effect) {
    engine::ValueMap bgm{{"flag", engine::Value(musicFlag)}, {"type", engine::Value(musicType)}};
    return engine::ValueMap{{"bgm", engine::Value(bgm)}, {"se", engine::Value(effect)}};
}

}  // namespace conversationtest
