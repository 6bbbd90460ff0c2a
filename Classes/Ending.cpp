/*
 * Runs an ending as a table of steps, each with a timeline, an optional text and an optional music
 * change. createScene picks the table row and stores the ending number in the layer, onEnter plays
 * step 0, and advance moves mStep on and plays the step it reaches. A step outside the table means
 * leaving for the main screen, which is also how an unknown ending and a completed game-clear
 * timeline get out. mStep selects both the step and its text.
 */
#include "Ending.h"

#include <cstring>
#include <span>

#include "Common/Sounds.h"
#include "EndingLoader.h"
#include "GameNotifications.h"
#include "MainGame.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"

namespace {

// Restart plays the music of the ending itself, so it belongs only in the steps of an ending whose
// music is not null.
enum class StepMusic { Keep, Stop, Restart };

// A step's place in its array is also the index of its text in the list under textKey. Inserting
// or removing a step therefore shifts the texts of those after it.
struct EndingStep {
    int label = 0;  // 0: no text; 1 or 2: the step's text goes to that label
    const char* timeline = nullptr;
    StepMusic music = StepMusic::Keep;
};

struct EndingKind {
    const char* layout = nullptr;
    bool centred = false;         // placed by its centre at the window's centre, else by its top left
    const char* music = nullptr;  // null: none of its own
    const char* textKey = nullptr;
    std::span<const EndingStep> steps;
};

constexpr EndingStep kStepsA[] = {{1, "text0101"}, {1, "text0102"}, {0, "fin"}};
constexpr EndingStep kStepsB[] = {{0, "text0101"}, {0, "fin"}};
// The music stops at index 2 and starts again at index 3, so the one text on the second label is
// shown without it.
constexpr EndingStep kStepsC[] = {
    {1, "text0101"},
    {1, "text0102"},
    {2, "text0201", StepMusic::Stop},
    {1, "text0301", StepMusic::Restart},
    {1, "text0302"},
    {1, "text0401"},
    {1, "text0402"},
    {1, "text0403"},
    {1, "text0404"},
    {1, "text0405"},
    {0, "fin"},
};
constexpr EndingStep kStepsD[] = {{1, "text0101"}, {1, "text0102"}, {1, "text0103"}, {0, "fin"}};

// The order is the ending number: entry 0 is ending 1, entry 3 is ending 4.
constexpr EndingKind kEndings[] = {
    {"ccbItems/EndingA.ccbi", false, "Sounds/bgm_enda.mp3", "EndingA", kStepsA},
    {"ccbItems/EndingB.ccbi", true, nullptr, "EndingB", kStepsB},
    {"ccbItems/EndingC.ccbi", false, "Sounds/bgm_endc.mp3", "EndingC", kStepsC},
    {"ccbItems/EndingD.ccbi", false, nullptr, "EndingD", kStepsD},
};

// Null for a number outside the table, such as 0 or 5; callers take null as "no such ending".
const EndingKind* findEnding(int number) {
    if (number < 1 || number > static_cast<int>(std::size(kEndings))) return nullptr;
    return &kEndings[number - 1];
}

// Timelines after which the next accepted touch leaves, whatever the step.
constexpr const char* kGameClearTimelines[] = {"gameclear_8a", "gameclear_8b", "gameclear_8c", "gameclear_8d"};

}  // namespace

engine::Scene* Ending::createScene(int ending, bool showRestart) {
    engine::log("Ending::createScene(%d, %d)", ending, showRestart ? 1 : 0);
    engine::Scene* scene = engine::Scene::create();
    const EndingKind* kind = findEnding(ending);
    Ending* layer = nullptr;
    if (kind) {
        if (kind->music) common::Sounds::preloadBgm(kind->music);
        layer = readStoryLayout<Ending, EndingLoader>(kClassName, kind->layout);
    } else {
        // No layout exists for it: a bare ending whose first touch goes back to the main screen.
        engine::log("Ending::createScene: there is no ending %d", ending);
        layer = Ending::create();
    }
    if (!layer) return scene;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Makes the anchor points set below count in the placement.
    layer->ignoreAnchorPointForPosition(false);
    if (kind && kind->centred) {
        layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        layer->setPosition(engine::Vec2(window.width / 2.0f, window.height / 2.0f));
    } else {
        layer->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        layer->setPosition(engine::Vec2(0.0f, window.height));
    }
    // Both are set before the scene is handed out, because onEnter looks up the ending by
    // mEndingNumber. Left at 0 it would find no ending and play no step.
    layer->mBackFlag = showRestart;
    layer->mEndingNumber = ending;
    scene->addChild(layer);
    return scene;
}

bool Ending::init() {
    if (!initStoryLayer()) return false;
    engine::log("Ending::init");
    return true;
}

void Ending::onEnter() {
    StoryLayer::onEnter();
    formatLabel(mLabel1.get());
    formatLabel(mLabel2.get());
    const EndingKind* kind = findEnding(mEndingNumber);
    // Without a kind no step is played here; the next advance calls runStep, which finds no kind
    // either and leaves.
    if (!kind) return;
    runStep(mEndingNumber, 0);
    if (kind->music) common::Sounds::playBgm(kind->music, true);
    // Ending C writes its second label over a dark picture.
    if (mEndingNumber == 3 && mLabel2) mLabel2->setColor(engine::Color3B::WHITE);
}

void Ending::onExit() {
    // No main screen is on the stage at this moment, so nobody hears it.
    engine::NotificationCenter::getInstance()->postNotification(GameNotification::kGameCleared);
    StoryLayer::onExit();
}

void Ending::advance() {
    ++mStep;
    engine::log("カレントナンバー:%d", mStep);
    runStep(mEndingNumber, mStep);
}

// This and the three methods below play a step of a fixed ending, whatever mEndingNumber says, and
// do not change mStep.
void Ending::EndingA(int step) { runStep(1, step); }

void Ending::EndingB(int step) { runStep(2, step); }

void Ending::EndingC(int step) { runStep(3, step); }

void Ending::EndingD(int step) { runStep(4, step); }

void Ending::runStep(int ending, int step) {
    const EndingKind* kind = findEnding(ending);
    // The sign is checked before the cast, which would turn a negative step into a huge index.
    // Ending A has steps 0 to 2, so step 3 leaves.
    if (!kind || step < 0 || static_cast<std::size_t>(step) >= kind->steps.size()) {
        leave();
        return;
    }
    const EndingStep& row = kind->steps[static_cast<std::size_t>(step)];
    if (row.music == StepMusic::Stop) common::Sounds::stopBgm();
    if (row.music == StepMusic::Restart) common::Sounds::playBgm(kind->music, true);
    // setText takes its entry by mStep and not by `step`, so the two must be equal for the text to
    // fit the timeline.
    if (row.label != 0) setText(kind->textKey, row.label == 1);
    runLayoutAnime(row.timeline);
}

void Ending::leave() {
    closeTouchGate();
    engine::Director::getInstance()->replaceScene(MainGame::createScene(mBackFlag));
}

// The file is read on each call. A missing list is logged, an index past its end is passed over
// silently, and in both cases the label is left alone.
void Ending::setText(const std::string& key, bool firstLabel) {
    const engine::ValueMap texts = engine::FileUtils::getValueMapFromFile(kTextFile);
    const auto found = texts.find(key);
    if (found == texts.end() || found->second.getType() != engine::Value::Type::VECTOR) {
        engine::log("Ending::setText: \"%s\" has no list \"%s\"", kTextFile, key.c_str());
        return;
    }
    const engine::ValueVector& entries = found->second.asValueVector();
    if (mStep < 0 || static_cast<std::size_t>(mStep) >= entries.size()) return;
    showText((firstLabel ? mLabel1 : mLabel2).get(), entries[static_cast<std::size_t>(mStep)].asString());
}

const common::LayoutLogLines& Ending::layoutLogLines() {
    static const common::LayoutLogLines lines = storyLogLines(kClassName);
    return lines;
}

std::span<const common::MemberBinding<Ending>> Ending::layoutMembers() {
    // Static because the returned span only points at the array, which has to outlive the call.
    static constexpr common::MemberBinding<Ending> members[] = {
        common::bindMember<&Ending::mLabel1>("textLabel01"),
        common::bindMember<&Ending::mLabel2>("textLabel02"),
    };
    return members;
}

void Ending::completedAnimationSequenceNamed(const char* name) {
    StoryLayer::completedAnimationSequenceNamed(name);
    if (!name) return;
    for (const char* clear : kGameClearTimelines) {
        // advance raises this to 100, beyond the end of each table, so runStep leaves. An ending C
        // at step 4 thus skips its remaining steps.
        if (std::strcmp(name, clear) == 0) mStep = kLeaveStep;
    }
}
