// The opening: eight pages paced by their timelines, its music and the banner, and the fade
// into the main screen.
#include <gtest/gtest.h>

#include "Common/DataManager.h"
#include "Common/Sounds.h"
#include "MainGame.h"
#include "Opening.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "game/story/StoryFixture.h"

namespace storytest {
namespace {

// One page's expected state: which of the two labels carries its text and which timeline has to be
// running. The text itself is read from the content file, so a change of wording needs no change
// here.
struct PageRow {
    bool firstLabel;
    const char* timeline;
};

// The index is the page number counted from 0, so index 5 is "text0302" in the second label. The
// page loop indexes this table up to Opening::kPageCount without a bounds check, so a new page
// needs a row here.
const PageRow kPages[] = {
    {true, "text0101"}, {false, "text0102"}, {true, "text0201"}, {false, "text0202"},
    {true, "text0301"}, {false, "text0302"}, {true, "text0401"}, {false, "text0402"},
};

class OpeningSceneTest : public StoryFixture {
protected:
    // Without the intro flag the scene is made through createScene's default argument, so both
    // ways of calling it are exercised. The result is null if the scene's first child is not an
    // Opening.
    Opening* enterOpening(bool intro) {
        return swapIn<Opening>(intro ? Opening::createScene(true) : Opening::createScene());
    }
    // Reads the list anew on each call. A page the list does not have makes at() throw, which
    // fails the test instead of reading past the end.
    static std::string pageText(int page) {
        return engine::FileUtils::getValueVectorFromFile(Opening::kTextFile)
            .at(static_cast<std::size_t>(page))
            .asString();
    }
};

TEST_F(OpeningSceneTest, EachPageWaitsForThePreviousTimelineAndShowsItsText) {
    Opening* opening = enterOpening(true);
    ASSERT_NE(opening, nullptr);
    ASSERT_NE(opening->getLabel1(), nullptr);
    ASSERT_NE(opening->getLabel2(), nullptr);
    EXPECT_EQ(opening->getAnchorPoint(), engine::Vec2(0.0f, 1.0f));
    EXPECT_EQ(opening->getPosition(), engine::Vec2(0.0f, 1136.0f));
    for (engine::Label* label : {opening->getLabel1(), opening->getLabel2()}) {
        EXPECT_EQ(label->getLineHeight(), 30.0f);
        EXPECT_EQ(label->getDimensions().width, 580.0f);
        EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
        EXPECT_EQ(label->getColor(), engine::Color3B::BLACK);
    }

    for (int page = 0; page < Opening::kPageCount; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const PageRow& row = kPages[page];
        EXPECT_EQ(opening->getPage(), page);
        EXPECT_EQ(runningTimeline(opening), row.timeline);
        EXPECT_EQ((row.firstLabel ? opening->getLabel1() : opening->getLabel2())->getString(), pageText(page));
        // Touches while the page's timeline runs change nothing.
        touch();
        // One frame between the two touches, so that one lands right as the page begins and the
        // other once its timeline has moved on.
        frames(1);
        touch();
        EXPECT_EQ(opening->getPage(), page);
        EXPECT_EQ(runningTimeline(opening), row.timeline);
        // Has to be fatal: with the gate still closed the next touch would be ignored and every
        // later page would be compared with the wrong row.
        ASSERT_TRUE(waitForGate(opening));
        // The last page is left untouched, because a touch there starts the fade to the main
        // screen. Seven touches lead from page 0 to page 7, the number in the log line expected
        // below.
        if (page + 1 < Opening::kPageCount) touch();
    }
    EXPECT_TRUE(logged("カレントナンバー:7"));
    EXPECT_EQ(runningMainGame(), nullptr);
}

TEST_F(OpeningSceneTest, ItStopsTheMusicWhenMadeAndPlaysItsOwnOnceOnTheStage) {
    common::Sounds::playBgm();
    audio->clearCalls();
    // The scene is only made here and not yet handed to the director, so the silence checked next
    // comes from making it. Its own music is expected only after swapIn has let it enter.
    engine::Scene* made = Opening::createScene(true);
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_TRUE(logged("Opening::init"));
    swapIn<Opening>(made);
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_EQ(audio->musicPath(), Opening::kMusic);
    EXPECT_TRUE(audio->musicLoops());
}

TEST_F(OpeningSceneTest, TheLastTouchFadesIntoTheMainScreenAskedForTheFirstTalkOnlyOnAFirstPlay) {
    struct Case {
        const char* what;
        bool intro;
    };
    for (const Case& c : {Case{"from the loading screen", true}, Case{"replayed from the story list", false}}) {
        SCOPED_TRACE(c.what);
        // Gives each case a fresh game. The framework has already run SetUp once and runs TearDown
        // once at the end, so undoing first and setting up second keeps the pairs balanced.
        TearDown();
        SetUp();
        Opening* opening = enterOpening(c.intro);
        ASSERT_NE(opening, nullptr);
        EXPECT_EQ(opening->getIntroFlag(), c.intro);
        // Counts touches, not pages: the eighth one leaves the last page, number 7, so getPage()
        // ends at 8 and the gate stays closed.
        for (int page = 1; page <= Opening::kPageCount; ++page) {
            ASSERT_TRUE(waitForGate(opening));
            touch();
        }
        EXPECT_EQ(opening->getPage(), 8);
        EXPECT_FALSE(opening->isTouchGateOpen());
        // The director needs a frame before the transition is its running scene.
        frames(1);
        auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->getDuration(), Opening::kFadeSeconds);
        // Touches during the fade do nothing.
        touch();
        EXPECT_EQ(opening->getPage(), 8);

        advance(2.1);
        MainGame* next = runningMainGame();
        ASSERT_NE(next, nullptr);
        // The flag given to createScene has to come out unchanged at the other end, true for a
        // first play and false for a replay.
        EXPECT_EQ(next->getShowIntro(), c.intro);
        EXPECT_FALSE(next->getShowRestart());
    }
}

TEST_F(OpeningSceneTest, TheBannerIsHiddenForTheWholeOpeningAndAskedBackWhenItLeaves) {
    for (bool adsRemoved : {false, true}) {
        SCOPED_TRACE(adsRemoved ? "advertising removed" : "with advertising");
        TearDown();
        SetUp();
        common::DataManager::getInstance()->setAdDeleted(adsRemoved);
        // Drops what SetUp has logged, so that the banner lines looked for below can only come
        // from the opening and what follows it.
        engine::Log::clearCaptured();
        Opening* opening = enterOpening(true);
        ASSERT_NE(opening, nullptr);
        EXPECT_TRUE(logged("バナー広告を消す:Android"));
        for (int page = 1; page <= Opening::kPageCount; ++page) {
            ASSERT_TRUE(waitForGate(opening));
            touch();
        }
        // Looks in the middle of the change of scenes: after 1.0 s neither banner line may be
        // there, and after 2.1 s in all one of them must be.
        advance(1.0);
        EXPECT_FALSE(logged("広告削除を勝っている"));
        EXPECT_FALSE(logged("バナー広告表示:Android"));
        advance(1.1);
        ASSERT_NE(runningMainGame(), nullptr);
        // The advertising manager decides whether showing does anything.
        EXPECT_TRUE(logged(adsRemoved ? "広告削除を勝っている" : "バナー広告表示:Android"));
    }
}

TEST_F(OpeningSceneTest, ATouchBeforeTheOpeningIsOnTheStageMovesNothing) {
    engine::Scene* made = Opening::createScene(true);
    // This touch goes to the scene that is still running, since the opening exists but has not
    // entered yet.
    touch();
    auto* opening = swapIn<Opening>(made);
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->getPage(), 0);
    EXPECT_EQ(runningTimeline(opening), "text0101");
    EXPECT_FALSE(logged("Opening::onTouchBegan"));
}

TEST_F(OpeningSceneTest, WithoutItsLayoutOrTextsTheOpeningCanStillBeWalkedThrough) {
    // Both files have to be gone before the scene is made, or it would still find them. An empty
    // text makes replaceContentFile remove the file.
    replaceContentFile(Opening::kLayoutFile, "");
    replaceContentFile(Opening::kTextFile, "");
    Opening* opening = enterOpening(false);
    ASSERT_NE(opening, nullptr);
    EXPECT_TRUE(logged("\"ccbItems/Opening.ccbi\" gave no Opening layer"));
    EXPECT_TRUE(logged("Opening::setText: \"text/Opening.plist\" has no page 0"));
    for (int page = 1; page <= Opening::kPageCount; ++page) {
        // There is no waitForGate here: without a layout no timeline closes the gate, so it has to
        // be open before each of the eight touches.
        EXPECT_TRUE(opening->isTouchGateOpen());
        touch();
    }
    EXPECT_EQ(opening->getPage(), 8);
    advance(2.1);
    EXPECT_NE(runningMainGame(), nullptr);
}

TEST_F(OpeningSceneTest, LeavingForGoodUnloadsItsSheet) {
    Opening* opening = enterOpening(false);
    ASSERT_NE(opening, nullptr);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    EXPECT_NE(cache->findSpriteFrame("Opening/op_scene01.png"), nullptr);
    for (int page = 1; page <= Opening::kPageCount; ++page) {
        ASSERT_TRUE(waitForGate(opening));
        touch();
    }
    advance(2.2);
    ASSERT_NE(runningMainGame(), nullptr);
    EXPECT_EQ(cache->findSpriteFrame("Opening/op_scene01.png"), nullptr);
}

TEST_F(OpeningSceneTest, SpriteVisibilityByTagShowsOneSceneAndHidesTheRest) {
    Opening* opening = enterOpening(false);
    ASSERT_NE(opening, nullptr);
    // The flag applies to the tagged picture and its opposite to all others. With tags 1 to 4, (2,
    // true) leaves only picture 2 visible, and (2, false) leaves 1, 3 and 4.
    opening->setSpriteVisible(2, true);
    engine::Node* sprites = nullptr;
    for (engine::Node* child : opening->getChildren()) {
        // The pictures' parent is recognised by its four children, so another child of the opening
        // with exactly four would be mistaken for it.
        if (child->getChildrenCount() == 4) sprites = child;
    }
    ASSERT_NE(sprites, nullptr);
    for (engine::Node* picture : sprites->getChildren()) EXPECT_EQ(picture->isVisible(), picture->getTag() == 2);
    opening->setSpriteVisible(2, false);
    for (engine::Node* picture : sprites->getChildren()) EXPECT_EQ(picture->isVisible(), picture->getTag() != 2);
}

}  // namespace
}  // namespace storytest
