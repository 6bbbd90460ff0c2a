// The widget loaders: each widget kind built with its properties, control buttons bound to
// resolved handlers through real touch dispatch, and the widgets' bad input.
#include <functional>

#include "engine/events/EventDispatcher.h"
#include "engine/layout/LayoutTestFixture.h"
#include "engine/particles/ParticleSmoke.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"

namespace engine::testing {
namespace {

using nlohmann::json;
using State = Control::State;

// Reads one widget at a time from JSON and compares the built object with the properties it was
// given. readOne puts the widget under a probe root and hands it back by its tag; stageButton also
// stages the root, so that tap can send real touches through the event dispatcher. Handlers
// resolve to the probe, whose calls and last sender show what arrived. For bad input the evidence
// is the captured log, which the table tests clear before each row so that one row's lines do not
// count for the next.
SpriteFrame* cached(const char* name) { return SpriteFrameCache::getInstance()->findSpriteFrame(name); }

// The fixture keeps the probe of the latest read, because touch tests need both the widget and the
// object its handlers report to. Taps reach a widget once its probe has been staged.
class WidgetLoaderTest : public LayoutTest {
protected:
    // Reads a probe root holding one child and answers the child (tag 1).
    template <class T>
    T* readOne(json child) {
        // Works on a copy, so the tables' rows stay unchanged. Indexing creates "properties" where
        // the child has none.
        child["properties"]["tag"] = 1;
        probe = readProbe(document(probeRoot(child)));
        if (!probe) return nullptr;
        // Null also when the node is of another type than T, so the caller's ASSERT_NE checks the
        // kind as well. Reading as Node accepts whatever was built.
        return dynamic_cast<T*>(probe->getChildByTag(1));
    }
    // A probe root on the stage with one button at (320, 500), 100 × 60.
    ControlButton* stageButton(const json& handler) {
        // The button is centred on its position, so it covers x 270 to 370 and y 470 to 530. The
        // handler may be a plain name, an object with events, or a list of such objects.
        json button = {{"kind", "ControlButton"},
                       {"properties", {{"position", {320, 500}}, {"preferredSize", {100, 60}}, {"handler", handler}}}};
        auto* made = readOne<ControlButton>(button);
        if (probe) stage(probe);
        return made;
    }
    void tap(const Vec2& at) {
        EventDispatcher* dispatcher = director()->getEventDispatcher();
        // Both calls share touch id 0, which ties the end to the beginning, and the same point, so
        // the finger never leaves the widget.
        dispatcher->dispatchTouchBegan(0, at);
        dispatcher->dispatchTouchEnded(0, at);
    }

    // Not an owning pointer: the next readOne overwrites it, and it is null after a failed read.
    LayoutProbe* probe = nullptr;
};

TEST_F(WidgetLoaderTest, ControlButtonsTakeTheirPropertiesPerState) {
    // Several values differ from what a button has by default, such as zoom switched off and
    // enabled set to false, so a property that was ignored would show up.
    auto* button = readOne<ControlButton>(
        {{"kind", "ControlButton"},
         {"properties",
          {{"titles", {{"normal", "OK"}, {"highlighted", "Go"}}},
           {"titleFont", "fonts/none.otf"},
           {"titleFontSize", {{"normal", 24}, {"disabled", 18}}},
           {"titleColors", {{"normal", {10, 20, 30}}, {"highlighted", {200, 0, 0}}}},
           {"backgrounds", {{"normal", "Common/button_base.png"}, {"highlighted", "Common/button_base_on.png"}}},
           {"preferredSize", {200, 80}},
           {"zoomOnTouchDown", false},
           {"labelAnchor", {0, 0.5}},
           {"color", {128, 128, 128}},
           {"enabled", false}}}});
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleForState(State::NORMAL), "OK");
    EXPECT_EQ(button->getTitleForState(State::HIGHLIGHTED), "Go");
    EXPECT_EQ(button->getTitleTTFForState(State::NORMAL), "fonts/none.otf");
    // Sizes given as an object go to the states named in it: 24 to the normal one, 18 to the
    // disabled one.
    EXPECT_EQ(button->getTitleTTFSizeForState(State::NORMAL), 24.0f);
    EXPECT_EQ(button->getTitleTTFSizeForState(State::DISABLED), 18.0f);
    EXPECT_EQ(button->getTitleColorForState(State::HIGHLIGHTED), Color3B(200, 0, 0));
    EXPECT_EQ(button->getTitleColorForState(State::NORMAL), Color3B(10, 20, 30));
    ASSERT_NE(button->getBackgroundSpriteForState(State::NORMAL), nullptr);
    EXPECT_EQ(button->getBackgroundSpriteForState(State::NORMAL)->getSpriteFrame(), cached("Common/button_base.png"));
    ASSERT_NE(button->getBackgroundSpriteForState(State::HIGHLIGHTED), nullptr);
    EXPECT_EQ(button->getBackgroundSpriteForState(State::HIGHLIGHTED)->getSpriteFrame(),
              cached("Common/button_base_on.png"));
    EXPECT_EQ(button->getPreferredSize(), Size(200, 80));
    // The preferred size decides the button's own size, not just that of its background.
    EXPECT_EQ(button->getContentSize(), Size(200, 80));
    EXPECT_FALSE(button->getZoomOnTouchDown());
    EXPECT_EQ(button->getLabelAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(button->getColor(), Color3B(128, 128, 128));
    EXPECT_FALSE(button->isEnabled());
    // Disabled, it shows the disabled state's title size and the normal title and picture.
    ASSERT_NE(button->getTitleLabel(), nullptr);
    EXPECT_EQ(button->getTitleLabel()->getString(), "OK");
    // The same sprite object, not an equal one: a state with no background of its own borrows the
    // normal one.
    EXPECT_EQ(button->getBackgroundSprite(), button->getBackgroundSpriteForState(State::NORMAL));
}

TEST_F(WidgetLoaderTest, WidgetKindsAreBuiltWithTheirProperties) {
    struct Case {
        const char* what;
        json child;
        std::function<void(Node*)> check;
    };
    // Rows are read but not staged, so the checks see the widgets as the loader leaves them,
    // before any frame or touch.
    const Case cases[] = {
        {"button with one title and size",
         {{"kind", "ControlButton"}, {"properties", {{"title", "Close"}, {"titleFontSize", 30}}}},
         [](Node* n) {
             auto* button = dynamic_cast<ControlButton*>(n);
             ASSERT_NE(button, nullptr);
             EXPECT_EQ(button->getCurrentTitle(), "Close");
             // A single number instead of an object per state holds for the other states too, here
             // looked up for the highlighted one.
             EXPECT_EQ(button->getTitleTTFSizeForState(State::HIGHLIGHTED), 30.0f);
             // The row does not mention zooming, so this is the default, which the test above
             // turns off.
             EXPECT_TRUE(button->getZoomOnTouchDown());
         }},
        {"button over a nine-slice picture",
         {{"kind", "ControlButton"},
          {"properties",
           {{"backgrounds", {{"normal", {{"file", "ccbResources/spacer.png"}, {"insets", {2, 2, 4, 4}}}}}},
            {"size", {40, 30}}}}},
         [](Node* n) {
             auto* button = dynamic_cast<ControlButton*>(n);
             ASSERT_NE(button, nullptr);
             ui::Scale9Sprite* background = button->getBackgroundSprite();
             ASSERT_NE(background, nullptr);
             // Insets are x, y, width and height of the stretching middle. In a picture of 8 by 8,
             // a middle of 4 starting at 2 leaves a fixed border of 2 on each side: 2 + 4 + 2 = 8.
             EXPECT_EQ(background->getOriginalSize(), Size(8, 8));
             EXPECT_EQ(background->getCapInsets(), Rect(2, 2, 4, 4));
             // The size given to the button stretches its picture.
             EXPECT_EQ(background->getPreferredSize(), Size(40, 30));
         }},
        {"nine-slice sprite from a frame",
         {{"kind", "Scale9Sprite"},
          {"properties",
           {{"frame", "Common/button_base.png"}, {"insets", {20, 10, 200, 68}}, {"preferredSize", {300, 100}}}}},
         [](Node* n) {
             auto* sprite = dynamic_cast<ui::Scale9Sprite*>(n);
             ASSERT_NE(sprite, nullptr);
             EXPECT_EQ(sprite->getSpriteFrame(), cached("Common/button_base.png"));
             // The frame is 240 by 88, so the middle leaves 20 at the left and right (20 + 200 +
             // 20) and 10 at the top and bottom (10 + 68 + 10).
             EXPECT_EQ(sprite->getCapInsets(), Rect(20, 10, 200, 68));
             EXPECT_EQ(sprite->getContentSize(), Size(300, 100));
         }},
        {"nine-slice sprite from a picture keeps the picture's size",
         {{"kind", "Scale9Sprite"}, {"properties", {{"file", "ccbResources/spacer.png"}}}},
         [](Node* n) {
             auto* sprite = dynamic_cast<ui::Scale9Sprite*>(n);
             ASSERT_NE(sprite, nullptr);
             ASSERT_NE(sprite->getSpriteFrame(), nullptr);
             // Without a preferred size the sprite takes the 8 by 8 of its picture.
             EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
         }},
        {"scroll view with its children in the container",
         {{"kind", "ScrollView"},
          {"properties",
           {{"viewSize", {550, 465}},
            {"containerSize", {550, 1000}},
            {"direction", "horizontal"},
            {"bounces", true},
            {"clipsToBounds", false},
            {"enabled", false}}},
          {"children",
           {{{"kind", "Node"},
             {"properties",
              {{"tag", 5}, {"position", {{"x", 50}, {"y", 10}, {"unit", "percent"}, {"corner", "topLeft"}}}}}}}}},
         [](Node* n) {
             auto* view = dynamic_cast<ui::ScrollView*>(n);
             ASSERT_NE(view, nullptr);
             // The view's own size and the container's are separate: the first is the window, the
             // second the area that scrolls behind it.
             EXPECT_EQ(view->getContentSize(), Size(550, 465));
             EXPECT_EQ(view->getInnerContainerSize(), Size(550, 1000));
             EXPECT_EQ(view->getDirection(), ui::ScrollView::Direction::HORIZONTAL);
             EXPECT_TRUE(view->isBounceEnabled());
             EXPECT_FALSE(view->isClippingEnabled());
             EXPECT_FALSE(view->isEnabled());
             // The container's top shows first.
             EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 465 - 1000));
             // Looked up in the inner container: a child attached to the view itself would not
             // scroll.
             Node* child = view->getInnerContainer()->getChildByTag(5);
             ASSERT_NE(child, nullptr);
             // Percentages of the container, from its top-left corner.
             EXPECT_EQ(child->getPosition(), Vec2(275, 900));
         }},
        {"menu where the layout puts it",
         {{"kind", "Menu"}, {"properties", {{"enabled", false}}}},
         [](Node* n) {
             auto* menu = dynamic_cast<Menu*>(n);
             ASSERT_NE(menu, nullptr);
             // The row gives no position, so the menu must be at its parent's origin and not at a
             // place of its own choosing; its items' positions then add up as the layout says.
             EXPECT_EQ(menu->getPosition(), Vec2::ZERO);
             EXPECT_FALSE(menu->isEnabled());
         }},
        {"text menu item",
         {{"kind", "MenuItem"},
          {"properties",
           {{"text", "Story 3"},
            {"fontSize", 30},
            {"color", {255, 0, 0}},
            {"disabledColor", {90, 90, 90}},
            {"enabled", false}}}},
         [](Node* n) {
             auto* item = dynamic_cast<MenuItemLabel*>(n);
             ASSERT_NE(item, nullptr);
             EXPECT_EQ(item->getString(), "Story 3");
             auto* label = dynamic_cast<Label*>(item->getLabel());
             ASSERT_NE(label, nullptr);
             EXPECT_EQ(label->getFontSize(), 30.0f);
             // The item's size is what a touch is tested against, so it has to follow the label
             // after text and font size are set.
             EXPECT_EQ(item->getContentSize(), label->getContentSize());
             EXPECT_FALSE(item->isEnabled());
             EXPECT_EQ(item->getDisabledColor(), Color3B(90, 90, 90));
             // Disabled from the start, the item shows the disabled colour and not the red given
             // as "color".
             EXPECT_EQ(item->getColor(), Color3B(90, 90, 90));
         }},
        {"picture menu item",
         {{"kind", "MenuItem"},
          {"properties", {{"normal", "Common/loading_seed1.png"}, {"selected", "Common/loading_seed2.png"}}}},
         [](Node* n) {
             auto* item = dynamic_cast<MenuItemImage*>(n);
             ASSERT_NE(item, nullptr);
             auto* normal = dynamic_cast<Sprite*>(item->getNormalImage());
             auto* selected = dynamic_cast<Sprite*>(item->getSelectedImage());
             ASSERT_NE(normal, nullptr);
             ASSERT_NE(selected, nullptr);
             EXPECT_EQ(normal->getSpriteFrame(), cached("Common/loading_seed1.png"));
             EXPECT_EQ(selected->getSpriteFrame(), cached("Common/loading_seed2.png"));
             // A picture that was not named stays null and is not filled with the normal one.
             EXPECT_EQ(item->getDisabledImage(), nullptr);
             // The normal picture sets the item's size.
             EXPECT_EQ(item->getContentSize(), normal->getContentSize());
         }},
        {"ready-made smoke",
         {{"kind", "ParticleSystem"},
          {"properties",
           {{"preset", "smoke"},
            {"positionType", "grouped"},
            {"autoRemove", true},
            {"speed", 40},
            {"duration", 0.5},
            {"startColor", {255, 255, 255, 255}},
            {"endColor", {255, 255, 255, 255}}}}},
         [](Node* n) {
             // The preset gives the concrete type; the properties in the row then override its
             // values.
             auto* smoke = dynamic_cast<ParticleSmoke*>(n);
             ASSERT_NE(smoke, nullptr);
             EXPECT_EQ(smoke->getPositionType(), ParticleSystem::PositionType::GROUPED);
             EXPECT_TRUE(smoke->isAutoRemoveOnFinish());
             EXPECT_EQ(smoke->getSpeed(), 40.0f);
             EXPECT_EQ(smoke->getDuration(), 0.5f);
             // Alpha stays on the scale of 0 to 255 and is not reduced to 0 to 1.
             EXPECT_EQ(smoke->getStartColor().a, 255.0f);
             EXPECT_EQ(smoke->getEndColor().a, 255.0f);
             // Emission is on as soon as the layout has been read, with no start call from the
             // test.
             EXPECT_TRUE(smoke->isActive());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A line left over from an earlier row would fail the check at the end of this one.
        Log::clearCaptured();
        Node* node = readOne<Node>(c.child);
        ASSERT_NE(node, nullptr);
        // A failed ASSERT inside the check leaves just the lambda, so the later rows still run.
        c.check(node);
        // The reader's complaints carry its name, so none may appear for a row in which all values
        // are good.
        EXPECT_FALSE(Log::capturedContains("LayoutReader"));
    }
}

TEST_F(WidgetLoaderTest, AButtonsTouchUpInsideReachesItsResolvedHandler) {
    ControlButton* button = stageButton({{"selector", "onTap"}, {"events", {"touchDown", "touchUpInside"}}});
    ASSERT_NE(button, nullptr);
    // x = 400 lies beyond the button's right edge at 370.
    tap(Vec2(400, 500));  // beside it
    EXPECT_TRUE(probe->calls.empty());
    tap(Vec2(340, 520));
    // One handler bound to two events is called once for each, in touch order. The number after
    // the colon tells them apart: 1 for the touch going down, 32 for its release inside.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"onTap:1", "onTap:32"}));
    EXPECT_EQ(probe->lastSender, button);
}

TEST_F(WidgetLoaderTest, UnresolvedHandlersLeaveTheButtonInert) {
    ControlButton* button = stageButton("onNothing");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Log::capturedContains("handler \"onNothing\" resolved to nothing; it stays inert"));
    // Nothing is bound at all, as opposed to an empty handler being bound. The plain name stands
    // for a release inside, so that is the event to look at.
    EXPECT_EQ(button->handlerCount(ControlEvent::TOUCH_UP_INSIDE), 0u);
    tap(Vec2(320, 500));
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(WidgetLoaderTest, OfSeveralHandlersOnlyTheResolvedOnesAreBound) {
    ControlButton* button =
        stageButton(json::array({{{"selector", "onNothing"}, {"events", {"touchDown"}}}, {{"selector", "onTap"}}}));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->handlerCount(ControlEvent::TOUCH_DOWN), 0u);
    // The tap also sends a touch down, where a wrongly bound first entry would leave a second
    // call.
    tap(Vec2(320, 500));
    EXPECT_EQ(probe->calls, std::vector<std::string>{"onTap:32"});
}

TEST_F(WidgetLoaderTest, AMenuItemsHandlerIsCalledWithTheItemWhenTapped) {
    struct Case {
        const char* handler;
        std::vector<std::string> calls;
    };
    // The unresolved name comes last on purpose of order: its log line is looked for after the
    // loop, so a row added behind it should keep that line in the log.
    const Case cases[] = {{"onMenu", {"onMenu"}}, {"onNothing", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        // The previous row's menu was staged at the same place; without a restart it could take
        // the tap meant for this one.
        restart();
        json item = {
            {"kind", "MenuItem"},
            {"properties",
             {{"tag", 3}, {"text", "Next"}, {"fontSize", 24}, {"position", {50, 20}}, {"handler", c.handler}}}};
        json menu = {{"kind", "Menu"}, {"properties", {{"position", {100, 200}}}}, {"children", {item}}};
        auto* made = readOne<Menu>(menu);
        ASSERT_NE(made, nullptr);
        // Tag 3 belongs to the item, since readOne gives tag 1 to the menu around it.
        Node* tagged = made->getChildByTag(3);
        ASSERT_NE(tagged, nullptr);
        stage(probe);
        // The item's position is relative to the menu: 100 + 50 = 150 and 200 + 20 = 220.
        tap(Vec2(150, 220));
        EXPECT_EQ(probe->calls, c.calls);
        // An unresolved handler leaves no sender to compare.
        if (!c.calls.empty()) {
            EXPECT_EQ(probe->lastSender, tagged);
        }
    }
    EXPECT_TRUE(Log::capturedContains("handler \"onNothing\" resolved to nothing; it stays inert"));
    EXPECT_FALSE(Log::capturedContains("handler \"onMenu\" resolved to nothing"));
}

TEST_F(WidgetLoaderTest, AMissingFrameLeavesTheButtonWithoutThatBackground) {
    auto* button = readOne<ControlButton>(
        {{"kind", "ControlButton"},
         {"properties",
          {{"backgrounds", {{"normal", "Common/button_base.png"}, {"highlighted", "Common/none.png"}}},
           {"handler", "onTap"}}}});
    ASSERT_NE(button, nullptr);
    // The line names the state as well as the frame, so a reader of the log knows which background
    // is absent.
    EXPECT_TRUE(
        Log::capturedContains("sprite frame \"Common/none.png\" not found; the button has no highlighted background"));
    // Pressed, it keeps showing its normal picture.
    EXPECT_EQ(button->getBackgroundSpriteForState(State::HIGHLIGHTED),
              button->getBackgroundSpriteForState(State::NORMAL));
    // No preferred size is given, so the size comes from the normal picture, which did load.
    EXPECT_EQ(button->getContentSize(), Size(240, 88));

    // Without any picture it is still a working button.
    Log::clearCaptured();
    // This read replaces the probe, and button now points into the new tree.
    button = readOne<ControlButton>(
        {{"kind", "ControlButton"}, {"properties", {{"backgrounds", {{"normal", {{"file", "none.png"}}}}}}}});
    ASSERT_NE(button, nullptr);
    // With the normal picture missing there is nothing to fall back on, so the background is null
    // while the button itself exists.
    EXPECT_EQ(button->getBackgroundSprite(), nullptr);
    EXPECT_TRUE(Log::capturedContains("picture \"none.png\" not found; the button has no normal background"));
}

TEST_F(WidgetLoaderTest, BadWidgetValuesAreSkippedWithALine) {
    struct Case {
        const char* what;
        json child;
        const char* logged;
    };
    // Each row pairs one fault with a fragment of the line it must produce. The fragments name the
    // property and often the widget kind, so changing the wording of a message means changing its
    // row. Limits shown here: a font size must be above zero, insets need four numbers, and a
    // colour part of 300 is too large.
    const Case cases[] = {
        {"unknown button state",
         {{"kind", "ControlButton"}, {"properties", {{"titles", {{"normal", "A"}, {"pressed", "B"}}}}}},
         "unknown button state \"pressed\" in \"titles\""},
        {"font size not above zero",
         {{"kind", "ControlButton"}, {"properties", {{"titleFontSize", -3}}}},
         "bad value of property \"titleFontSize\" of a ControlButton"},
        {"background with both a frame and a file",
         {{"kind", "ControlButton"},
          {"properties", {{"backgrounds", {{"normal", {{"frame", "Common/button_base.png"}, {"file", "x.png"}}}}}}}},
         "bad value of property \"backgrounds.normal\""},
        {"handler naming no known event",
         {{"kind", "ControlButton"}, {"properties", {{"handler", {{"selector", "onTap"}, {"events", {"wiggle"}}}}}}},
         "names no control event; not bound"},
        {"short insets",
         {{"kind", "Scale9Sprite"}, {"properties", {{"frame", "Common/button_base.png"}, {"insets", {1, 2}}}}},
         "bad value of property \"insets\" of a Scale9Sprite"},
        {"missing nine-slice frame",
         {{"kind", "Scale9Sprite"}, {"properties", {{"frame", "Common/none.png"}}}},
         "sprite frame \"Common/none.png\" not found; the nine-slice sprite stays empty"},
        {"sideways scroll",
         {{"kind", "ScrollView"}, {"properties", {{"direction", "sideways"}}}},
         "bad value of property \"direction\" of a ScrollView"},
        {"missing menu item picture",
         {{"kind", "MenuItem"},
          {"properties", {{"normal", "Common/loading_seed1.png"}, {"disabled", "Common/none.png"}}}},
         "sprite frame \"Common/none.png\" not found; the item has no disabled picture"},
        {"picture on a text item",
         {{"kind", "MenuItem"}, {"properties", {{"text", "A"}, {"normal", "Common/loading_seed1.png"}}}},
         "property \"normal\" needs a picture item"},
        {"unknown particle preset",
         {{"kind", "ParticleSystem"}, {"properties", {{"preset", "fire"}}}},
         "a particle system needs \"preset\": \"smoke\" or a \"file\""},
        {"particle colour out of range",
         {{"kind", "ParticleSystem"}, {"properties", {{"preset", "smoke"}, {"startColor", {1, 1, 1, 300}}}}},
         "bad value of property \"startColor\" of a ParticleSystem"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed for the opposite reason to the good rows: an old line could let this row pass
        // without its own complaint.
        Log::clearCaptured();
        // Read as Node because the point is that something carrying the tag is still built, even
        // where the particle preset is unknown.
        EXPECT_NE(readOne<Node>(c.child), nullptr);
        EXPECT_TRUE(Log::capturedContains(c.logged));
    }
}

TEST_F(WidgetLoaderTest, ANodesOwnSheetIsLoadedBeforeItsFrame) {
    // The json type keeps its keys sorted, so "frame" comes before "sheet" however they are
    // written. A loader that simply followed key order would look for the frame before its sheet
    // was there.
    json doc = document(probeRoot({
        {{"kind", "Sprite"},
         {"properties", {{"tag", 1}, {"frame", "Common/loading_bg.png"}, {"sheet", "ccbResources/Common.plist"}}}},
        {{"kind", "Scale9Sprite"},
         {"properties", {{"tag", 2}, {"frame", "Common/button_base.png"}, {"sheet", "ccbResources/Common.plist"}}}},
    }));
    // Without the document's own list, the nodes' "sheet" entries are what this layout names as
    // the source of its frames.
    doc.erase("sheets");
    probe = readProbe(doc);
    ASSERT_NE(probe, nullptr);
    auto* sprite = dynamic_cast<Sprite*>(probe->getChildByTag(1));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getSpriteFrame(), cached("Common/loading_bg.png"));
    auto* slices = dynamic_cast<ui::Scale9Sprite*>(probe->getChildByTag(2));
    ASSERT_NE(slices, nullptr);
    EXPECT_EQ(slices->getSpriteFrame(), cached("Common/button_base.png"));
    // The comparisons above would also hold if both sides were null, so the log has to confirm
    // that no lookup failed.
    EXPECT_FALSE(Log::capturedContains("not found"));
}

}  // namespace
}  // namespace engine::testing
