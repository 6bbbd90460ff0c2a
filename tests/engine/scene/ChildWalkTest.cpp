// Changing a node's child list while it is walked writes the assertion line in debug builds and
// otherwise does what it always did; the same change once the walk is over, or during a walk
// over a copy of the list, is quiet.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/EngineTestFixture.h"
#include "engine/render/NodeVisitor.h"
#include "engine/scene/ChildWalk.h"

namespace engine::testing {
namespace {
using ::testing::ElementsAre;

// Runs a hook whenever its displayed opacity or colour is recomputed (a parent's cascade walk).
class CascadeHook : public Node {
public:
    ENGINE_CREATE_FUNC(CascadeHook)
    void updateDisplayedOpacity(uint8_t parentOpacity) override {
        Node::updateDisplayedOpacity(parentOpacity);
        if (hook) hook();
    }
    void updateDisplayedColor(const Color3B& parentColor) override {
        Node::updateDisplayedColor(parentColor);
        if (hook) hook();
    }
    std::function<void()> hook;
};

// "field" holds first (tag 1) and second (tag 2); spare is outside the tree.
struct Tree {
    Node* field = nullptr;
    CascadeHook* first = nullptr;
    Node* second = nullptr;
    Node* spare = nullptr;
};

struct Change {
    const char* what;
    const char* operation;
    std::function<void(Tree&)> apply;
};

const std::vector<Change>& changes() {
    static const std::vector<Change> table = {
        {"add", "Node::addChild", [](Tree& t) { t.field->addChild(t.spare); }},
        {"remove", "Node::removeChild", [](Tree& t) { t.field->removeChild(t.first); }},
        {"remove by tag", "Node::removeChild", [](Tree& t) { t.field->removeChildByTag(2); }},
        {"remove from parent", "Node::removeChild", [](Tree& t) { t.second->removeFromParent(); }},
        {"remove all", "Node::removeAllChildren", [](Tree& t) { t.field->removeAllChildren(); }},
        {"reorder", "Node::setLocalZOrder", [](Tree& t) { t.field->reorderChild(t.first, 3); }},
        {"z-order", "Node::setLocalZOrder", [](Tree& t) { t.second->setLocalZOrder(-1); }},
    };
    return table;
}

class ChildWalkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
#ifdef NDEBUG
        GTEST_SKIP() << "the check is made in debug builds only";
#endif
    }
    Tree makeTree() {
        Tree t{Node::create(), CascadeHook::create(), Node::create(), Node::create()};
        t.field->setName("field");
        t.field->addChild(t.first, 0, 1);
        t.field->addChild(t.second, 0, 2);
        t.spare->setTag(9);
        return t;
    }
    static std::vector<int> tags(const Node* node) {
        std::vector<int> out;
        for (const Node* child : node->getChildren()) out.push_back(child->getTag());
        return out;
    }
    static std::vector<std::string> assertLines() {
        std::vector<std::string> out;
        for (const std::string& line : Log::captured())
            if (line.find("Assert failed") != std::string::npos) out.push_back(line);
        return out;
    }
    static std::string caughtLine(const std::string& operation) {
        return "Assert failed: " + operation +
               ": the children of Node \"field\" are being walked; defer the change until the walk is over";
    }
};

TEST_F(ChildWalkTest, AChangeDuringAWalkIsCaughtAndTheSameChangeAfterItIsQuiet) {
    for (const Change& change : changes()) {
        restart();
        Tree during = makeTree();
        {
            const ChildWalk walk(*during.field);
            change.apply(during);
        }
        const std::vector<std::string> lines = assertLines();
        ASSERT_EQ(lines.size(), 1u) << change.what;
        EXPECT_THAT(lines[0], ::testing::StartsWith(caughtLine(change.operation))) << change.what;

        Log::clearCaptured();
        Tree after = makeTree();
        { const ChildWalk walk(*after.field); }
        change.apply(after);
        EXPECT_THAT(assertLines(), ElementsAre()) << change.what;
        // The check only speaks: the change is made either way.
        EXPECT_EQ(tags(during.field), tags(after.field)) << change.what;
    }
}

TEST_F(ChildWalkTest, WalksNestAndEachWalkReportsItsFirstChangeOnly) {
    Tree t = makeTree();
    {
        const ChildWalk outer(*t.field);
        { const ChildWalk inner(*t.field); }
        t.field->removeChild(t.first);  // the outer walk still goes on
        t.field->addChild(t.spare);     // the same fault again: said once
        {
            const ChildWalk inner(*t.field);
            t.field->removeChild(t.spare);  // a walk that began after the line has its own
        }
    }
    t.field->addChild(t.spare);
    EXPECT_THAT(assertLines(), ElementsAre(::testing::StartsWith(caughtLine("Node::removeChild")),
                                           ::testing::StartsWith(caughtLine("Node::removeChild"))));
}

// The engine's own walks over children that run other code while they walk.
TEST_F(ChildWalkTest, TheEnginesWalksAreMarked) {
    struct EngineWalk {
        const char* what;
        const char* operation;
        std::function<void(Tree&)> walkAndChange;
    };
    const std::vector<EngineWalk> walks = {
        {"drawing", "Node::addChild",
         [](Tree& t) {
             walkInDrawingOrder(t.field, [&](const DrawItem& item) {
                 if (item.node == t.first) t.field->addChild(t.spare);
             });
         }},
        {"opacity cascade", "Node::removeChild",
         [](Tree& t) {
             t.field->setCascadeOpacityEnabled(true);
             t.first->hook = [&t] { t.field->removeChild(t.second); };
             t.field->setOpacity(128);
         }},
        {"colour cascade", "Node::setLocalZOrder",
         [](Tree& t) {
             t.field->setCascadeColorEnabled(true);
             t.first->hook = [&t] { t.second->setLocalZOrder(-1); };
             t.field->setColor(Color3B(10, 20, 30));
         }},
    };
    for (const EngineWalk& walk : walks) {
        restart();
        Tree t = makeTree();
        walk.walkAndChange(t);
        t.first->hook = nullptr;
        EXPECT_THAT(assertLines(), ElementsAre(::testing::StartsWith(caughtLine(walk.operation)))) << walk.what;
    }
}

// The stage hooks walk a copy of the children on purpose: changes from inside them are allowed.
TEST_F(ChildWalkTest, HooksRunOverACopyMayChangeTheList) {
    Scene* scene = runScene();
    Node* field = Node::create();
    HookNode* first = HookNode::create("first", &events);
    HookNode* second = HookNode::create("second", &events);
    Node* spare = Node::create();
    field->addChild(first);
    field->addChild(second);
    first->afterEnter = [&](HookNode*) { field->addChild(spare); };
    first->beforeExit = [&](HookNode*) { field->removeChild(second); };
    scene->addChild(field);
    EXPECT_TRUE(spare->isRunning());
    field->removeFromParent();
    EXPECT_THAT(assertLines(), ElementsAre());
    EXPECT_EQ(field->getChildrenCount(), 2u);  // first and spare
}

}  // namespace
}  // namespace engine::testing
