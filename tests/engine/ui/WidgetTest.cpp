/*
 * Checks buttons and scroll views by sending touches and comparing the events that the buttons
 * report. Each button made by the fixture writes its label and the event's name into one shared
 * list, so a single comparison shows who heard what and in which order. The scroll view tests
 * build on the same fixture and also watch the inner container's y position, which tells how far
 * the content has moved.
 */
#include <gmock/gmock.h>

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using TouchType = ui::Widget::TouchEventType;

// Every known event type returns from the switch; the question mark is reached only for a value
// outside the enumeration and keeps the function from ending without a result.
const char* name(TouchType t) {
    switch (t) {
        case TouchType::BEGAN:
            return "began";
        case TouchType::MOVED:
            return "moved";
        case TouchType::ENDED:
            return "ended";
        case TouchType::CANCELED:
            return "cancelled";
    }
    return "?";
}

class WidgetTest : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        // Registered by name because the buttons look their pictures up in the frame cache. This
        // follows the base set-up, which starts the engine for the test.
        SpriteFrameCache::getInstance()->addSpriteFrame(frame("row.png", 100, 40), "row.png");
        SpriteFrameCache::getInstance()->addSpriteFrame(frame("row_off.png", 100, 40), "row_off.png");
    }
    ui::Button* makeButton(const std::string& label) {
        ui::Button* button = ui::Button::create("row.png", "", "", ui::Widget::TextureResType::PLIST);
        // The label is captured by value, since the listener outlives this call.
        button->addTouchEventListener([this, label](Ref*, TouchType t) { heard.push_back(label + "." + name(t)); });
        return button;
    }
    std::vector<std::string> heard;
};

TEST_F(WidgetTest, ButtonTakesItsSizeFromThePictureAndActsOnRelease) {
    ui::Button* button = makeButton("b");
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
    button->setPosition(200, 200);
    scene->addChild(button);

    // The button covers x 150 to 250 and y 180 to 220, so this point is inside it and (400, 400)
    // below is not.
    tap(Vec2(210, 205));
    EXPECT_THAT(heard, ElementsAre("b.began", "b.ended"));
    heard.clear();
    down(Vec2(210, 205));
    move(Vec2(400, 400));
    up(Vec2(400, 400));
    EXPECT_THAT(heard, ElementsAre("b.began", "b.moved", "b.cancelled")) << "let go elsewhere: no tap";
}

TEST_F(WidgetTest, DisabledOrHiddenButtonsIgnoreTouchesWhichGoOnBelow) {
    addCatcher();
    Node* holder = Node::create();
    scene->addChild(holder);
    ui::Button* button = makeButton("b");
    button->loadTextureDisabled("row_off.png", ui::Widget::TextureResType::PLIST);
    button->setPosition(200, 200);
    holder->addChild(button);

    button->setEnabled(false);
    EXPECT_EQ(button->getDisplayedFrame(), button->getDisabledFrame());
    tap(Vec2(200, 200));
    button->setEnabled(true);
    // Only the parent is hidden; the button itself stays visible and enabled, yet must not react.
    holder->setVisible(false);
    tap(Vec2(200, 200));
    EXPECT_THAT(heard, IsEmpty());
    // One tap came through while the button was disabled and one while its parent was hidden.
    EXPECT_EQ(caught, 2);
    holder->setVisible(true);
    tap(Vec2(200, 200));
    EXPECT_THAT(heard, ElementsAre("b.began", "b.ended"));
    EXPECT_EQ(caught, 2) << "a taken touch is swallowed";
}

TEST_F(WidgetTest, AMissingPictureLeavesAnEmptyButton) {
    ui::Button* button = ui::Button::create("nope.png", "", "", ui::Widget::TextureResType::PLIST);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getDisplayedFrame(), nullptr);
    EXPECT_EQ(button->getContentSize(), Size::ZERO);
    EXPECT_TRUE(Log::capturedContains("no sprite frame \"nope.png\""));
}

// A 300 × 200 view at (100, 100)..(400, 300) over a 300 × 1000 container, as the dialogs
// build them: anchor (0, 1) at the view's top-left.
class ScrollViewTest : public WidgetTest {
public:
    void SetUp() override {
        WidgetTest::SetUp();
        view = ui::ScrollView::create();
        view->setContentSize(Size(300, 200));
        view->setAnchorPoint(Vec2(0, 1));
        // With the anchor at the top-left, y 300 is the view's upper edge and 100 its lower one.
        view->setPosition(100, 300);
        view->setDirection(ui::ScrollView::Direction::VERTICAL);
        view->setInnerContainerSize(Size(300, 1000));
        scene->addChild(view);
        // Near the top of the container, so shown at first: world y = 300 - 200 + 150 = 250.
        row = makeButton("row");
        row->setPosition(150, 950);
        view->addChild(row);
    }
    float containerY() const { return view->getInnerContainerPosition().y; }

    ui::ScrollView* view = nullptr;
    ui::Button* row = nullptr;
};

TEST_F(ScrollViewTest, StartsWithTheTopShownAndKeepsChildrenInTheContainer) {
    // Showing the top of a 1000 high container in a 200 high view puts its origin at 200 - 1000 =
    // -800.
    EXPECT_FLOAT_EQ(containerY(), -800.0f);
    EXPECT_EQ(row->getParent(), view->getInnerContainer());
    // The view answers for its container here: the row counts as the view's child although its
    // parent is the container.
    EXPECT_EQ(view->getChildrenCount(), 1u);
    EXPECT_EQ(view->getChildByTag(row->getTag()), row);
    tap(Vec2(250, 250));
    EXPECT_THAT(heard, ElementsAre("row.began", "row.ended"));
}

TEST_F(ScrollViewTest, ADragMovesTheContainerAndDoesNotTapTheChild) {
    drag(Vec2(250, 250), Vec2(250, 290));  // started on the row: it hears no tap
    // The ten moves are 4 points each. The row hears those at 4 and 8 points; the one at 12
    // crosses the threshold and turns into the cancel.
    EXPECT_THAT(heard, ElementsAre("row.began", "row.moved", "row.moved", "row.cancelled"))
        << "moves within the threshold are the row's; then the view takes over";
    // The full 40 points count, including those moved before the view took over.
    EXPECT_FLOAT_EQ(containerY(), -760.0f) << "the content follows the finger up";
    heard.clear();
    // Following the finger down 80 points would give -840, so the container is held at -800.
    drag(Vec2(250, 200), Vec2(250, 120));  // on the view itself, downwards
    EXPECT_FLOAT_EQ(containerY(), -800.0f) << "no further than the top";
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(ScrollViewTest, ASmallWobbleStillTaps) {
    down(Vec2(250, 250));
    // About 5.4 points from the start, which stays under the threshold.
    move(Vec2(252, 255));
    up(Vec2(252, 255));
    EXPECT_THAT(heard, ElementsAre("row.began", "row.moved", "row.ended"));
    EXPECT_FLOAT_EQ(containerY(), -800.0f);
}

TEST_F(ScrollViewTest, WithoutBounceTheContainerStopsAtItsEdges) {
    drag(Vec2(250, 250), Vec2(250, 190));  // content down: past the top edge
    EXPECT_FLOAT_EQ(containerY(), -800.0f);
    // Each drag moves the content up 170 points; five make 850, more than the 800 available, so
    // the last one has to stop at 0.
    drag(Vec2(250, 120), Vec2(250, 290), 20);
    drag(Vec2(250, 120), Vec2(250, 290), 20);
    drag(Vec2(250, 120), Vec2(250, 290), 20);
    drag(Vec2(250, 120), Vec2(250, 290), 20);
    drag(Vec2(250, 120), Vec2(250, 290), 20);
    EXPECT_FLOAT_EQ(containerY(), 0.0f) << "the bottom edge";
}

TEST_F(ScrollViewTest, WithBounceItStretchesPastAnEdgeAndSpringsBack) {
    view->setBounceEnabled(true);
    down(Vec2(250, 250));
    for (int i = 1; i <= 10; ++i) move(Vec2(250, 250.0f - 8.0f * static_cast<float>(i)));
    EXPECT_LT(containerY(), -800.0f) << "pulled past the top edge";
    // The finger went 80 points past the edge, which at full speed would give exactly -880.
    EXPECT_GT(containerY(), -880.0f) << "at half speed";
    up(Vec2(250, 170));
    EXPECT_TRUE(view->isBouncing());
    // The duration is turned into frames at 60 a second, with two spare so that rounding cannot
    // leave the spring unfinished.
    step(static_cast<int>(ui::ScrollView::BOUNCE_SECONDS * 60.0f) + 2);
    EXPECT_FLOAT_EQ(containerY(), -800.0f);
    EXPECT_FALSE(view->isBouncing());
}

TEST_F(ScrollViewTest, ADisabledViewLetsNothingInsideReact) {
    addCatcher();
    view->setEnabled(false);
    tap(Vec2(250, 250));
    drag(Vec2(250, 250), Vec2(250, 290));
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_FLOAT_EQ(containerY(), -800.0f);
    // The tap and the drag each count once, at their first contact.
    EXPECT_EQ(caught, 2) << "the touches go to what lies below";
}

TEST_F(ScrollViewTest, ChildrenScrolledOutOfTheViewCannotBeTapped) {
    ui::Button* low = makeButton("low");
    low->setPosition(150, 500);  // container y 500: world y -300, far below the view
    view->addChild(low);
    ui::Button* below = makeButton("below");
    below->setPosition(150, 770);  // world y 70: under the view's bottom edge (100)
    view->addChild(below);
    // The point lies within the button's own area, y 50 to 90, but outside the view, so only the
    // view's bounds can refuse it.
    tap(Vec2(250, 70));
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(ScrollViewTest, ChildrenOfAButtonSitInItsOwnCoordinates) {
    Sprite* face = Sprite::createWithSpriteFrame(frame("face", 20, 20));
    face->setPosition(row->getContentSize().width / 2, row->getContentSize().height / 2);
    row->addChild(face);
    // The face sits at (50, 20), the middle of the 100 by 40 row, and so lands on the row's centre
    // in the world.
    EXPECT_EQ(row->convertToWorldSpace(face->getPosition()), Vec2(250, 250));
}

}  // namespace
}  // namespace engine::uitest
