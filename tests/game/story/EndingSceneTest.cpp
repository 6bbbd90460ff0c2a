// The endings: their steps paced by the timelines, their music, the way back to the main
// screen and the game-clear notice on leaving.
#include <gtest/gtest.h>

#include <vector>

#include "Common/Sounds.h"
#include "Ending.h"
#include "GameNotifications.h"
#include "MainGame.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/events/NotificationCenter.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "game/story/StoryFixture.h"

namespace storytest {
namespace {

// What one step of an ending should show: the label that receives the text, 1 or 2, and the
// timeline that must be running.
struct StepRow {
    int label;  // 0: no text
    const char* timeline;
};

// One ending with its number for createScene(), the key of its text list and its steps in playing
// order. A step's position in the vector is also the index of its text in that list.
struct EndingCase {
    int number;
    const char* textKey;
    std::vector<StepRow> steps;
};

// Each list closes with "fin", which has no text. Ending B shows no text at all although its first
// timeline is called "text0101", and in ending C the third step is the one that writes to the
// second label.
const std::vector<EndingCase> kEndings = {
    {1, "EndingA", {{1, "text0101"}, {1, "text0102"}, {0, "fin"}}},
    {2, "EndingB", {{0, "text0101"}, {0, "fin"}}},
    {3,
     "EndingC",
     {{1, "text0101"},
      {1, "text0102"},
      {2, "text0201"},
      {1, "text0301"},
      {1, "text0302"},
      {1, "text0401"},
      {1, "text0402"},
      {1, "text0403"},
      {1, "text0404"},
      {1, "text0405"},
      {0, "fin"}}},
    {4, "EndingD", {{1, "text0101"}, {1, "text0102"}, {1, "text0103"}, {0, "fin"}}},
};

// Puts an ending on the stage and compares what it shows with the content files, so the tests need
// no copies of the texts.
class EndingSceneTest : public StoryFixture {
protected:
    Ending* enterEnding(int number, bool backFlag) { return swapIn<Ending>(Ending::createScene(number, backFlag)); }
    static std::string entry(const char* key, int step) {
        // Reads the same file as the ending, through the current content root. A missing key or a
        // step past the end of the list throws from at(), which fails the test instead of
        // comparing with an empty text.
        const engine::ValueMap texts = engine::FileUtils::getValueMapFromFile(Ending::kTextFile);
        return texts.at(key).asValueVector().at(static_cast<std::size_t>(step)).asString();
    }
    static engine::Label* label(const Ending* ending, int which) {
        // Anything but 1 means the second label, so callers have to leave out steps marked 0.
        return which == 1 ? ending->getLabel1() : ending->getLabel2();
    }
};

TEST_F(EndingSceneTest, EveryEndingWalksItsStepsOneAcceptedTouchEachThenGoesBackToTheMainScreen) {
    for (const EndingCase& c : kEndings) {
        SCOPED_TRACE(c.textKey);
        // Each ending finishes by replacing the scene, so the next one starts from a rebuilt
        // fixture.
        TearDown();
        SetUp();
        Ending* ending = enterEnding(c.number, true);
        ASSERT_NE(ending, nullptr);
        ASSERT_NE(ending->getLabel1(), nullptr);
        ASSERT_NE(ending->getLabel2(), nullptr);
        // Indexed directly by label number; slot 0 stays empty.
        std::vector<std::string> shown[3];
        for (std::size_t step = 0; step < c.steps.size(); ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const StepRow& row = c.steps[step];
            EXPECT_EQ(ending->getStep(), static_cast<int>(step));
            EXPECT_EQ(runningTimeline(ending), row.timeline);
            if (row.label != 0) {
                EXPECT_EQ(label(ending, row.label)->getString(), entry(c.textKey, static_cast<int>(step)));
            }
            // Both labels are noted at each step, including the one the step does not write, for
            // the comparison after the loop.
            for (int which : {1, 2}) shown[which].push_back(label(ending, which)->getString());
            // A touch while the timeline runs is ignored.
            touch();
            EXPECT_EQ(ending->getStep(), static_cast<int>(step));
            // The gate opens when the step's timeline has finished. The touch after it is accepted
            // and moves to the next step, or leaves the ending after the last one.
            ASSERT_TRUE(waitForGate(ending));
            touch();
        }
        // Steps without a text leave both labels as they were.
        for (std::size_t step = 1; step < c.steps.size(); ++step) {
            for (int which : {1, 2}) {
                // In ending C, for example, step 2 writes the second label, so the first must
                // still hold the text of step 1.
                if (c.steps[step].label != which) {
                    EXPECT_EQ(shown[which][step], shown[which][step - 1]);
                }
            }
        }
        // The touch after "fin" leaves, without a transition.
        EXPECT_FALSE(ending->isTouchGateOpen());
        // The change of scene waits for the next frame, so the main screen is missing right after
        // the touch and present one frame later.
        EXPECT_EQ(runningMainGame(), nullptr);
        frames(1);
        MainGame* back = runningMainGame();
        ASSERT_NE(back, nullptr);
        // The flag given to createScene() comes out as the main screen's restart flag; the intro
        // stays off.
        EXPECT_TRUE(back->getShowRestart());
        EXPECT_FALSE(back->getShowIntro());
    }
}

TEST_F(EndingSceneTest, PlacementAndLabelsFollowTheEnding) {
    struct Case {
        int number;
        engine::Vec2 anchor, position;
        engine::Color3B secondLabel;
    };
    // Ending 2 is centred, at (320, 568) in a 640 x 1136 area, while the others hang from the
    // upper left corner. The white second label belongs to ending 3, whose dark step would swallow
    // black text.
    const Case cases[] = {
        {1, {0.0f, 1.0f}, {0.0f, 1136.0f}, engine::Color3B::BLACK},
        {2, {0.5f, 0.5f}, {320.0f, 568.0f}, engine::Color3B::BLACK},
        {3, {0.0f, 1.0f}, {0.0f, 1136.0f}, engine::Color3B::WHITE},
        {4, {0.0f, 1.0f}, {0.0f, 1136.0f}, engine::Color3B::BLACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ending " + std::to_string(c.number));
        Ending* ending = enterEnding(c.number, false);
        ASSERT_NE(ending, nullptr);
        // The anchor takes part in the placement just while this flag is off, so the anchors below
        // would mean little without this check.
        EXPECT_FALSE(ending->isIgnoreAnchorPointForPosition());
        EXPECT_EQ(ending->getAnchorPoint(), c.anchor);
        EXPECT_EQ(ending->getPosition(), c.position);
        EXPECT_EQ(ending->getLabel1()->getColor(), engine::Color3B::BLACK);
        EXPECT_EQ(ending->getLabel2()->getColor(), c.secondLabel);
        for (engine::Label* each : {ending->getLabel1(), ending->getLabel2()}) {
            EXPECT_EQ(each->getLineHeight(), 30.0f);
            EXPECT_EQ(each->getDimensions().width, 580.0f);
            EXPECT_EQ(each->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
        }
    }
}

TEST_F(EndingSceneTest, EachEndingPlaysItsOwnMusicOrLeavesTheMusicAlone) {
    struct Case {
        int number;
        const char* music;  // null: the music playing before goes on
    };
    const Case cases[] = {{1, "Sounds/bgm_enda.mp3"}, {2, nullptr}, {3, "Sounds/bgm_endc.mp3"}, {4, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE("ending " + std::to_string(c.number));
        TearDown();
        SetUp();
        // Starts the main music first, so an ending without a track can be shown to leave it
        // playing.
        common::Sounds::playBgm();
        engine::Scene* made = Ending::createScene(c.number, false);
        EXPECT_EQ(audio->loadedMusic().count(c.music ? c.music : "") == 1, c.music != nullptr);
        // Creating the scene loads the ending's track but must not start it, because the scene
        // before is still on the stage.
        EXPECT_EQ(audio->musicPath(), common::Sounds::kMainBgm);  // not started before entering
        ASSERT_NE(swapIn<Ending>(made), nullptr);
        EXPECT_TRUE(audio->isMusicPlaying());
        EXPECT_EQ(audio->musicPath(), c.music ? c.music : common::Sounds::kMainBgm);
        EXPECT_TRUE(audio->musicLoops());
    }
}

TEST_F(EndingSceneTest, EndingCStopsItsMusicForTheDarkStepAndStartsItAgainAfter) {
    Ending* ending = enterEnding(3, false);
    ASSERT_NE(ending, nullptr);
    // The first touch leads from step 0 to step 1 and the second to step 2, the dark one. The
    // music has to be playing before both.
    for (int step = 1; step <= 2; ++step) {
        ASSERT_TRUE(waitForGate(ending));
        EXPECT_TRUE(audio->isMusicPlaying());
        touch();
    }
    EXPECT_EQ(ending->getStep(), 2);
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(ending->getLabel2()->getString(), entry("EndingC", 2));
    ASSERT_TRUE(waitForGate(ending));
    // Cleared right before the touch, so the single PlayMusic counted below is the restart and not
    // the start on entering.
    audio->clearCalls();
    touch();
    EXPECT_EQ(ending->getStep(), 3);
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(audio->musicPath(), "Sounds/bgm_endc.mp3");
    EXPECT_EQ(audio->callsOf(engine::AudioOp::PlayMusic).size(), 1u);
}

TEST_F(EndingSceneTest, AGameClearTimelineMakesTheNextAcceptedTouchLeave) {
    struct Case {
        const char* timeline;
        bool leaves;
    };
    // The four names from 8a to 8d mark the end of the game. "gameclear_8e" shows that the common
    // beginning of the name is not enough, and "text0102" stands for an ordinary timeline.
    const Case cases[] = {{"gameclear_8a", true}, {"gameclear_8b", true},  {"gameclear_8c", true},
                          {"gameclear_8d", true}, {"gameclear_8e", false}, {"text0102", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeline);
        TearDown();
        SetUp();
        Ending* ending = enterEnding(3, false);
        ASSERT_NE(ending, nullptr);
        // Reports the timeline as finished without playing it. The gate opens for all the names
        // here; they differ in what the next touch does.
        ending->completedAnimationSequenceNamed(c.timeline);
        EXPECT_TRUE(ending->isTouchGateOpen());
        touch();
        frames(1);
        MainGame* back = runningMainGame();
        EXPECT_EQ(back != nullptr, c.leaves);
        if (back) {
            EXPECT_FALSE(back->getShowRestart());
        } else {
            // An ordinary timeline lets the touch advance as usual, from step 0 to step 1.
            EXPECT_EQ(ending->getStep(), 1);
        }
    }
}

TEST_F(EndingSceneTest, LeavingPostsTheGameClearWhileNoMainScreenIsThereToHearIt) {
    Ending* ending = enterEnding(2, false);
    ASSERT_NE(ending, nullptr);
    int heard = 0;
    // The reference keeps the node alive over the frames below; nothing else in the test holds it.
    engine::RefPtr<engine::Node> observer(engine::Node::create());
    engine::NotificationCenter::getInstance()->addObserver(observer.get(), GameNotification::kGameCleared,
                                                           [&](engine::Ref*) {
                                                               ++heard;
                                                               // Checked inside the callback, since the state at
                                                               // the moment of posting cannot be seen afterwards:
                                                               // one frame later the main screen is running.
                                                               EXPECT_EQ(runningMainGame(), nullptr);
                                                           });
    // Ending B has two steps, so the second touch already leaves. The notice still waits for the
    // frame in which the scene changes.
    for (int step = 1; step <= 2; ++step) {
        ASSERT_TRUE(waitForGate(ending));
        touch();
    }
    EXPECT_TRUE(postsNamed(GameNotification::kGameCleared).empty());
    frames(1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(postsNamed(GameNotification::kGameCleared).size(), 1u);
    MainGame* back = runningMainGame();
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->getShowRestart());
    // The callback refers to local variables of this test, so it must be gone before they are.
    engine::NotificationCenter::getInstance()->removeAllObservers(observer.get());
}

TEST_F(EndingSceneTest, ATouchBeforeTheEndingIsOnTheStageMovesNothing) {
    engine::Scene* made = Ending::createScene(1, false);
    // The scene exists but has not been entered. The touch must neither advance it nor be stored
    // for later, so the ending still begins at step 0.
    touch();
    Ending* ending = swapIn<Ending>(made);
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(ending->getStep(), 0);
    EXPECT_EQ(runningTimeline(ending), "text0101");
    EXPECT_EQ(ending->getLabel1()->getString(), entry("EndingA", 0));
    EXPECT_FALSE(logged("Ending::onTouchBegan"));
}

TEST_F(EndingSceneTest, AnEndingThatDoesNotExistGoesBackAtTheFirstTouch) {
    // The numbers just below and just above the valid range of 1 to 4.
    for (int number : {0, 5}) {
        SCOPED_TRACE(number);
        TearDown();
        SetUp();
        Ending* ending = enterEnding(number, true);
        ASSERT_NE(ending, nullptr);
        EXPECT_TRUE(logged("Ending::createScene: there is no ending " + std::to_string(number)));
        // No timeline runs that could open the gate later, so it has to be open from the start, or
        // the player could not get out.
        EXPECT_TRUE(ending->isTouchGateOpen());
        touch();
        frames(1);
        MainGame* back = runningMainGame();
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->getShowRestart());
    }
}

TEST_F(EndingSceneTest, MissingTimelinesAndTextsDoNotStrandThePlayer) {
    // Ending D without its layout and its texts: every touch still moves it on.
    replaceContentFile("ccbItems/EndingD.ccbi", "");
    // Both files are emptied before the ending is created, because the layout and the first text
    // are read on the way in.
    replaceContentFile(Ending::kTextFile, "");
    Ending* ending = enterEnding(4, false);
    ASSERT_NE(ending, nullptr);
    EXPECT_TRUE(logged("\"ccbItems/EndingD.ccbi\" gave no Ending layer"));
    EXPECT_TRUE(logged("Ending::setText: \"gameInfo/EndingList.plist\" has no list \"EndingD\""));
    EXPECT_TRUE(logged("Ending::runLayoutAnime: no timeline \"text0101\""));
    // The four steps of ending D still take four touches. With no timeline to wait for, the gate
    // is open at each step without waitForGate().
    for (int step = 1; step <= 4; ++step) {
        EXPECT_TRUE(ending->isTouchGateOpen());
        touch();
    }
    frames(1);
    EXPECT_NE(runningMainGame(), nullptr);
}

TEST_F(EndingSceneTest, AShortTextListLeavesTheLabelAsItWas) {
    // The list holds a text for step 0 alone, so step 1 asks for an entry past its end.
    replaceContentFile(Ending::kTextFile, R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>EndingA</key><array><string>only one</string></array></dict></plist>)");
    Ending* ending = enterEnding(1, false);
    ASSERT_NE(ending, nullptr);
    EXPECT_EQ(ending->getLabel1()->getString(), "only one");
    ASSERT_TRUE(waitForGate(ending));
    touch();
    EXPECT_EQ(ending->getStep(), 1);
    // The missing text does not hold the step back: its timeline runs, and the label keeps the
    // last text it was given.
    EXPECT_EQ(runningTimeline(ending), "text0102");
    EXPECT_EQ(ending->getLabel1()->getString(), "only one");
}

}  // namespace
}  // namespace storytest
