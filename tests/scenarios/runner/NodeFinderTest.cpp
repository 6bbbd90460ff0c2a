// What a script's "press" finds: a node's name, then its layout member, then what it shows,
// then its layout handler; only nodes a tap could reach (drawn, inside the frame and inside the
// boxes that clip them), the topmost of several.
#include <gtest/gtest.h>

#include "desktop/core/script/NodeFinder.h"
#include "engine/render/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"

namespace {

const engine::Rect kFrame(0.0f, 0.0f, 640.0f, 1136.0f);

engine::Node* child(engine::Node* parent, const std::string& member, std::vector<std::string> handlers,
                    const std::string& name = "") {
    engine::Node* node = engine::Node::create();
    node->setName(name);
    node->setLayoutNames({member, std::move(handlers)});
    node->setContentSize(engine::Size(40.0f, 40.0f));
    node->setPosition(300.0f, 500.0f);
    parent->addChild(node);
    return node;
}

TEST(NodeFinderTest, NamesMembersTextsThenHandlersOfDrawnNodes) {
    engine::Scene* scene = engine::Scene::create();
    engine::Node* named = child(scene, "", {}, "shared");
    child(scene, "shared", {"onShare"});
    engine::Node* close = child(scene, "closeBtn", {"onClose"});
    engine::Node* topShare = child(scene, "", {"onShare"});
    child(scene, "hiddenBtn", {"onHidden"})->setVisible(false);
    engine::Label* text = engine::Label::createWithTTF(engine::TTFConfig("fonts/none.otf", 20.0f), "onClose");
    text->setPosition(320.0f, 568.0f);
    scene->addChild(text);

    const struct {
        const char* press;
        engine::Node* found;
    } cases[] = {
        {"shared", named},       // a node's name before a layout member
        {"closeBtn", close},     // a layout member
        {"onShare", topShare},   // of two buttons with one handler, the one on top
        {"onClose", text},       // a shown text before a handler
        {"hiddenBtn", nullptr},  // not drawn
        {"onHidden", nullptr},  {"nothing", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        const desktop::PressTarget target = desktop::findPressTarget(scene, c.press, kFrame);
        EXPECT_EQ(target.node, c.found);
        EXPECT_EQ(target.refusal, "") << "nothing that matched was out of reach";
    }
    EXPECT_EQ(desktop::findPressTarget(scene, "closeBtn", kFrame).at, engine::Vec2(320.0f, 520.0f)) << "its centre";
}

// A list in a scroll view whose box is 200 × 200 at (100, 100): a row inside the box, one
// scrolled below it (still inside the frame), and buttons beyond the frame's edges.
TEST(NodeFinderTest, NodesOutsideTheFrameOrClippedOutOfTheirScrollViewAreNoTarget) {
    engine::Scene* scene = engine::Scene::create();
    engine::ui::ScrollView* list = engine::ui::ScrollView::create();
    list->setContentSize(engine::Size(200.0f, 200.0f));
    list->setInnerContainerSize(engine::Size(200.0f, 600.0f));
    list->setPosition(100.0f, 100.0f);
    scene->addChild(list);
    const auto row = [&](const std::string& name, float y) {
        engine::Node* node = child(list->getInnerContainer(), "", {}, name);
        node->setPosition(80.0f, y);
        return node;
    };
    engine::Node* shownRow = row("shownRow", 500.0f);
    row("clippedRow", 330.0f);  // at y 50: below the box, inside the frame
    engine::Node* belowFrame = child(scene, "", {"onBelow"}, "belowFrame");
    belowFrame->setPosition(300.0f, -200.0f);
    child(scene, "", {}, "leftOfFrame")->setPosition(-100.0f, 500.0f);
    // A name that is out of reach gives way to a text of the same words that is in view.
    child(scene, "", {}, "Invite")->setPosition(300.0f, 1300.0f);
    engine::Label* invite = engine::Label::createWithTTF(engine::TTFConfig("fonts/none.otf", 20.0f), "Invite");
    invite->setPosition(320.0f, 700.0f);
    scene->addChild(invite);
    const engine::Vec2 listAt = list->getInnerContainer()->convertToWorldSpace(engine::Vec2::ZERO);
    ASSERT_GT(listAt.y + 500.0f, 100.0f) << "the fixture's shown row lies inside the box";

    const struct {
        const char* press;
        engine::Node* found;
        const char* refusal;
    } cases[] = {
        {"shownRow", shownRow, ""},
        {"clippedRow", nullptr, "clipped out of view by its engine::ui::ScrollView"},
        {"belowFrame", nullptr, "outside the frame, at (320, -180)"},
        {"onBelow", nullptr, "outside the frame"},
        {"leftOfFrame", nullptr, "outside the frame"},
        {"Invite", invite, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        const desktop::PressTarget target = desktop::findPressTarget(scene, c.press, kFrame);
        EXPECT_EQ(target.node, c.found);
        EXPECT_NE(target.refusal.find(c.refusal), std::string::npos) << target.refusal;
        EXPECT_EQ(target.refusal.empty(), std::string(c.refusal).empty()) << target.refusal;
    }
    list->setClippingEnabled(false);
    EXPECT_NE(desktop::findPressTarget(scene, "clippedRow", kFrame).node, nullptr) << "a list that does not clip";
}

}  // namespace
