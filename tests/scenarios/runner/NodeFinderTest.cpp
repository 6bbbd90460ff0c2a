// What a script's "press" finds: a node's name, then its layout member, then what it shows,
// then its layout handler; only drawn nodes, the topmost of several.
#include <gtest/gtest.h>

#include "desktop/core/script/NodeFinder.h"
#include "engine/render/Label.h"
#include "engine/scene/Scene.h"

namespace {

engine::Node* child(engine::Node* parent, const std::string& member, std::vector<std::string> handlers,
                    const std::string& name = "") {
    engine::Node* node = engine::Node::create();
    node->setName(name);
    node->setLayoutNames({member, std::move(handlers)});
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
        EXPECT_EQ(desktop::findPressTarget(scene, c.press), c.found);
    }
}

}  // namespace
