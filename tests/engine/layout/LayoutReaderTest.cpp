// The layout reader: node kinds, properties, custom classes, binding and bad input.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/base/ContentFaults.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutTestFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"

namespace engine::testing {
namespace {

using nlohmann::json;

// Each kind is read as a child of a probe root and then found by tag 7, so a kind whose loader did
// not apply the tag would fail here as well.
TEST_F(LayoutTest, EachDefaultKindMakesItsNode) {
    struct Case {
        const char* kind;
        std::function<bool(Node*)> isRightKind;
    };
    // Each check casts to the expected class, with two exceptions. Every entry is a Node, so the
    // plain one is told by its exact description. A LayerColor could pass as a Layer, so the Layer
    // case rules it out.
    const Case cases[] = {
        {"Node", [](Node* n) { return std::string(n->getDescription()) == "Node"; }},
        {"Layer", [](Node* n) { return dynamic_cast<Layer*>(n) && !dynamic_cast<LayerColor*>(n); }},
        {"LayerColor", [](Node* n) { return dynamic_cast<LayerColor*>(n) != nullptr; }},
        {"Sprite", [](Node* n) { return dynamic_cast<Sprite*>(n) != nullptr; }},
        {"Label", [](Node* n) { return dynamic_cast<Label*>(n) != nullptr; }},
        {"ControlButton", [](Node* n) { return dynamic_cast<ControlButton*>(n) != nullptr; }},
        {"Scale9Sprite", [](Node* n) { return dynamic_cast<ui::Scale9Sprite*>(n) != nullptr; }},
        {"ScrollView", [](Node* n) { return dynamic_cast<ui::ScrollView*>(n) != nullptr; }},
        {"Menu", [](Node* n) { return dynamic_cast<Menu*>(n) != nullptr; }},
        {"MenuItem", [](Node* n) { return dynamic_cast<MenuItem*>(n) != nullptr; }},
        {"ParticleSystem", [](Node* n) { return dynamic_cast<ParticleSystem*>(n) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Node* root = read(document(probeRoot({{{"kind", c.kind}, {"properties", {{"tag", 7}}}}})));
        // An assertion that fails here ends the whole test, so the kinds after it are not tried;
        // the trace above names the one that broke.
        ASSERT_NE(root, nullptr);
        Node* child = root->getChildByTag(7);
        ASSERT_NE(child, nullptr);
        EXPECT_TRUE(c.isRightKind(child));
    }
}

// Each case holds only the properties it is about. The loop adds a tag and puts the node into a
// parent of known size, which the percent cases need for their results.
TEST_F(LayoutTest, NodePropertiesAreApplied) {
    struct Case {
        const char* what;
        json properties;
        std::function<void(Node*)> check;
    };
    // Percentages are taken of the 200 × 100 parent. Position 25, 10 is 50 and 10 points, measured
    // inwards from the top right corner: 200 - 50 = 150 and 100 - 10 = 90. Size 50, 30 gives 100 ×
    // 30. With widthUnit alone, the width is relative (100 percent is 200) while the height stays
    // 44 points.
    const Case cases[] = {
        {"position in points", {{"position", {10, 20}}}, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(10, 20)); }},
        {"position as percent from the top right",
         {{"position", {{"x", 25}, {"y", 10}, {"unit", "percent"}, {"corner", "topRight"}}}},
         // The parent is 200 × 100.
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(150, 90)); }},
        {"size as percent of the parent",
         {{"size", {{"width", 50}, {"height", 30}, {"unit", "percent"}}}},
         [](Node* n) { EXPECT_EQ(n->getContentSize(), Size(100, 30)); }},
        {"size with one relative axis",
         {{"size", {{"width", 100}, {"height", 44}, {"widthUnit", "percent"}}}},
         [](Node* n) { EXPECT_EQ(n->getContentSize(), Size(200, 44)); }},
        {"anchor and ignore-anchor",
         {{"anchor", {0.5, 1}}, {"ignoreAnchor", true}},
         [](Node* n) {
             EXPECT_EQ(n->getAnchorPoint(), Vec2(0.5f, 1.0f));
             EXPECT_TRUE(n->isIgnoreAnchorPointForPosition());
         }},
        {"one scale", {{"scale", 2}}, [](Node* n) { EXPECT_EQ(Vec2(n->getScaleX(), n->getScaleY()), Vec2(2, 2)); }},
        {"two scales",
         {{"scale", {0.5, 3}}},
         [](Node* n) { EXPECT_EQ(Vec2(n->getScaleX(), n->getScaleY()), Vec2(0.5f, 3)); }},
        {"rotation", {{"rotation", 45}}, [](Node* n) { EXPECT_EQ(n->getRotation(), 45.0f); }},
        {"opacity and colour",
         {{"opacity", 128}, {"color", {1, 2, 3}}},
         [](Node* n) {
             EXPECT_EQ(n->getOpacity(), 128);
             EXPECT_EQ(n->getColor(), Color3B(1, 2, 3));
         }},
        {"visibility", {{"visible", false}}, [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"z-order and name",
         {{"zOrder", -3}, {"name", "badge"}},
         [](Node* n) {
             EXPECT_EQ(n->getLocalZOrder(), -3);
             EXPECT_EQ(n->getName(), "badge");
         }},
        {"cascading", {{"cascadeOpacity", true}}, [](Node* n) { EXPECT_TRUE(n->isCascadeOpacityEnabled()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json child = {{"kind", "Node"}, {"properties", c.properties}};
        // Added here so that the cases need not carry it; the lookup by tag below depends on it.
        child["properties"]["tag"] = 1;
        // The sized parent stands between the probe root and the tested node, because probeRoot
        // gives its layer no size. The explicit json::array keeps a single child a list.
        json parent = {
            {"kind", "Node"}, {"properties", {{"size", {200, 100}}, {"tag", 9}}}, {"children", json::array({child})}};
        Node* root = read(document(probeRoot({parent})));
        ASSERT_NE(root, nullptr);
        Node* node = root->getChildByTag(9)->getChildByTag(1);
        ASSERT_NE(node, nullptr);
        c.check(node);
    }
}

// A root has no parent to measure against, so its percentages use the size handed to the read,
// which the fixture sets to 640 × 1136. All of 640 is 640 and half of 1136 is 568.
TEST_F(LayoutTest, RootPercentagesAreTakenOfTheGivenSize) {
    Node* root = read(document(
        {{"kind", "Layer"}, {"properties", {{"size", {{"width", 100}, {"height", 50}, {"unit", "percent"}}}}}}));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize(), Size(640, 568));
}

TEST_F(LayoutTest, SpritesShowFramesAndPicturesAndLabelsTheirText) {
    // nlohmann::json keeps object keys sorted, so in the text that is read "frame" comes before
    // "size", whatever order they are written in here.
    json children = {
        {{"kind", "Sprite"}, {"properties", {{"tag", 1}, {"frame", "Common/loading_text.png"}, {"flipX", true}}}},
        {{"kind", "Sprite"}, {"properties", {{"tag", 2}, {"file", "splash.png"}}}},
        // A size given by the layout wins over the frame's.
        {{"kind", "Sprite"}, {"properties", {{"tag", 3}, {"size", {10, 10}}, {"frame", "Common/loading_text.png"}}}},
        {{"kind", "Label"},
         {"properties",
          {{"tag", 4}, {"text", "Hello"}, {"fontSize", 28}, {"font", "fonts/none.otf"}, {"hAlign", "center"}}}},
    };
    Node* root = read(document(probeRoot(children)));
    ASSERT_NE(root, nullptr);
    auto* framed = dynamic_cast<Sprite*>(root->getChildByTag(1));
    ASSERT_NE(framed, nullptr);
    // Compares pointers: the sprite must share the very frame held by the cache, not an equal
    // copy. The frame's sheet is listed under "sheets" by the fixture's document().
    EXPECT_EQ(framed->getSpriteFrame(), SpriteFrameCache::getInstance()->findSpriteFrame("Common/loading_text.png"));
    // No size was given for this sprite, so it takes the frame's; the sprite with a picture file
    // below likewise takes the picture's.
    EXPECT_EQ(framed->getContentSize(), Size(320, 64));
    EXPECT_TRUE(framed->isFlippedX());
    auto* picture = dynamic_cast<Sprite*>(root->getChildByTag(2));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize(), Size(640, 1136));
    EXPECT_EQ(root->getChildByTag(3)->getContentSize(), Size(10, 10));
    auto* label = dynamic_cast<Label*>(root->getChildByTag(4));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getFontSize(), 28.0f);
    EXPECT_TRUE(label->usesTTF());
    EXPECT_EQ(label->getTTFConfig().fontFilePath, "fonts/none.otf");
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::CENTER);
}

TEST_F(LayoutTest, ChildrenKeepTheirOrderAndZOrder) {
    json children = json::array();
    // Each tag is the child's place in the layout, so the tags read back later show directly how
    // the children were ordered.
    for (int i = 0; i < 4; ++i) children.push_back({{"kind", "Node"}, {"properties", {{"tag", i}}}});
    children[1]["properties"]["zOrder"] = 5;
    Node* root = read(document(probeRoot(children)));
    ASSERT_NE(root, nullptr);
    std::vector<int> tags;
    for (Node* child : root->getChildren()) tags.push_back(child->getTag());
    // The child with z-order 5 moves to the end, while the other three share z-order 0 and keep
    // the layout's order among themselves.
    EXPECT_EQ(tags, (std::vector<int>{0, 2, 3, 1}));
}

TEST_F(LayoutTest, CustomClassesAreMadeByTheirLoaders) {
    // The kind alone would give a plain layer; the class name selects the loader registered by the
    // fixture.
    json child = {{"kind", "Layer"}, {"class", "LayoutProbe"}, {"properties", {{"tag", 3}}}};
    Node* root = read(document({{"kind", "Node"}, {"children", json::array({child})}}));
    ASSERT_NE(root, nullptr);
    EXPECT_NE(dynamic_cast<LayoutProbe*>(root->getChildByTag(3)), nullptr);
    // The class applies only to the node that names it: the root has a kind alone and must not
    // become a probe.
    EXPECT_EQ(dynamic_cast<LayoutProbe*>(root), nullptr);
}

TEST_F(LayoutTest, TheRootBindsItsMembersAndUnboundNamesAreLogged) {
    // A member may be a bare name or an object with a target; the bare form goes to the root too.
    // The probe refuses the third name, and this reader has no separate assigner to ask next,
    // which is what leads to the log line.
    json children = {
        {{"kind", "Label"}, {"member", "title"}, {"properties", {{"text", "T"}}}},
        {{"kind", "Sprite"}, {"member", {{"name", "picture"}, {"target", "root"}}}},
        {{"kind", "Node"}, {"member", "nobodyKnowsMe"}},
    };
    LayoutProbe* probe = readProbe(document(probeRoot(children)));
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(probe->title, nullptr);
    EXPECT_EQ(probe->title->getString(), "T");
    EXPECT_NE(probe->picture.get(), nullptr);
    EXPECT_TRUE(Log::capturedContains("member \"nobodyKnowsMe\" was not bound"));
    EXPECT_FALSE(Log::capturedContains("member \"title\" was not bound"));
}

// The probe knows the name "title" but holds a Label there. Offering it a sprite must leave the
// member null and log the line, while the read still returns its root.
TEST_F(LayoutTest, AMemberOfTheWrongKindStaysEmptyWithAnAssertionLine) {
    json children = {{{"kind", "Sprite"}, {"member", "title"}}};
    LayoutProbe* probe = readProbe(document(probeRoot(children)));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->title, nullptr);
    EXPECT_TRUE(Log::capturedContains("Assert failed: LayoutProbe: member \"title\" is not of the expected kind"));
}

TEST_F(LayoutTest, OwnerTargetedMembersGoToTheOwner) {
    // The owner has the same class as the root and would accept "title" just as well, so only the
    // target in the layout decides which of the two gets the label. The RefPtr keeps the owner
    // alive across the read.
    RefPtr<LayoutProbe> owner(LayoutProbe::create());
    json children = {{{"kind", "Label"}, {"member", {{"name", "title"}, {"target", "owner"}}}}};
    LayoutProbe* probe = readProbe(document(probeRoot(children)), owner.get());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->title, nullptr);
    EXPECT_NE(owner->title, nullptr);

    // Without an owner the binding is refused, and said so.
    Log::clearCaptured();
    probe = readProbe(document(probeRoot(children)));
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(Log::capturedContains("names the owner, but the read has none"));
}

TEST_F(LayoutTest, ASeparateAssignerIsAskedWhenTheTargetSaysNo) {
    struct Fallback : MemberAssigner {
        std::vector<std::string> names;
        bool onAssignMember(Ref*, const char* name, Node*) override {
            names.push_back(name);
            return true;
        }
    } fallback;
    // Replaces the fixture's reader, which was made without a separate assigner.
    reader = LayoutReader::create(library.get(), &fallback);
    json children = {{{"kind", "Label"}, {"member", "title"}}, {{"kind", "Node"}, {"member", "extra"}}};
    LayoutProbe* probe = readProbe(document(probeRoot(children)));
    ASSERT_NE(probe, nullptr);
    EXPECT_NE(probe->title, nullptr);
    // "title" is missing from this list because the probe took it; the fallback hears only of
    // names the target has refused. Its true counts as bound, so nothing is logged.
    EXPECT_EQ(fallback.names, std::vector<std::string>{"extra"});
    EXPECT_FALSE(Log::capturedContains("was not bound"));
}

// A button-like node whose loader keeps what the reader resolved for its handlers.
struct HandlerRecord {
    std::vector<LayoutReader::ResolvedControlHandler> controls;
    std::vector<LayoutReader::ResolvedMenuHandler> menus;
};
// The reader calls the loader, so the test cannot hand its local record over as an argument. This
// pointer must be set before a layout with "control" or "menu" on such a node is read, and is null
// outside that time.
HandlerRecord* gHandlers = nullptr;

// Makes plain nodes and takes over just two property names, resolving their values through the
// reader found in the context. Other names go on to the base loader, so common properties still
// work on these nodes.
class HandlerProbeLoader : public NodeLoader {
public:
    ENGINE_LAYOUT_LOADER(HandlerProbeLoader, Node)
    bool applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                       const LayoutPropertyContext& context) override {
        if (name == "control")
            gHandlers->controls.push_back(context.reader->resolveControlHandler(value));
        else if (name == "menu")
            gHandlers->menus.push_back(context.reader->resolveMenuHandler(value));
        else
            return NodeLoader::applyProperty(node, name, value, context);
        return true;
    }
};

TEST_F(LayoutTest, HandlersResolveThroughTheTargetAndUnknownNamesStayInert) {
    HandlerRecord record;
    gHandlers = &record;
    library->registerNodeLoader("HandlerProbe", HandlerProbeLoader::loader());
    // The first node uses the full form for both handlers. The second uses a bare name for the
    // control and a selector the probe does not know for the menu.
    json children = {{{"kind", "Node"},
                      {"class", "HandlerProbe"},
                      {"properties",
                       {{"control", {{"selector", "onTap"}, {"events", {"touchDown", "touchUpInside"}}}},
                        {"menu", {{"selector", "onMenu"}}}}}},
                     {{"kind", "Node"},
                      {"class", "HandlerProbe"},
                      {"properties", {{"control", "onTap"}, {"menu", {{"selector", "onNothing"}}}}}}};
    LayoutProbe* probe = readProbe(document(probeRoot(children)));
    // The record is a local of this test, so the pointer is dropped as soon as the read no longer
    // needs it.
    gHandlers = nullptr;
    ASSERT_NE(probe, nullptr);
    // The entries are indexed below, so both sizes are asserted first. An unknown selector still
    // yields an entry, one with an empty handler, which is why two menus are expected.
    ASSERT_EQ(record.controls.size(), 2u);
    ASSERT_EQ(record.menus.size(), 2u);

    const auto& tap = record.controls[0];
    ASSERT_NE(tap.handler, nullptr);
    EXPECT_EQ(tap.handler.target(), probe);
    // The listed event names are joined into one mask.
    EXPECT_EQ(tap.events, ControlEvent::TOUCH_DOWN | ControlEvent::TOUCH_UP_INSIDE);
    // Calls the resolved method directly, with no touch involved. The handler receives the single
    // event passed here, not the mask it was bound with, hence the 32 in the log.
    tap.handler.call(probe, ControlEvent::TOUCH_UP_INSIDE);
    EXPECT_EQ(probe->calls.back(), "onTap:32");
    // A bare name binds touch-up-inside.
    EXPECT_EQ(record.controls[1].events, ControlEvent::TOUCH_UP_INSIDE);

    const auto& menu = record.menus[0];
    ASSERT_NE(menu.handler, nullptr);
    menu.handler.call(probe);
    EXPECT_EQ(probe->calls.back(), "onMenu");

    // The probe answered with an empty method, so neither a method nor a target may be left in the
    // handler.
    EXPECT_EQ(record.menus[1].handler, nullptr);
    EXPECT_EQ(record.menus[1].handler.target(), nullptr);
    EXPECT_TRUE(Log::capturedContains("handler \"onNothing\" resolved to nothing; it stays inert"));
}

// Uses the real button and menu item loaders instead of the recording one, and looks at the
// probe's log to see that both names reached it during the read.
TEST_F(LayoutTest, ButtonAndMenuHandlersAreAskedForWhileReading) {
    json children = {
        {{"kind", "ControlButton"}, {"properties", {{"handler", {{"selector", "onTap"}}}}}},
        {{"kind", "MenuItem"}, {"properties", {{"handler", {{"selector", "onMenu"}}}}}},
    };
    LayoutProbe* probe = readProbe(document(probeRoot(children)));
    ASSERT_NE(probe, nullptr);
    // Searches for the entry instead of comparing the whole list, since asked also holds the other
    // question and the "loaded:" entry.
    EXPECT_NE(std::find(probe->asked.begin(), probe->asked.end(), "control:onTap"), probe->asked.end());
    EXPECT_NE(std::find(probe->asked.begin(), probe->asked.end(), "menu:onMenu"), probe->asked.end());
}

TEST_F(LayoutTest, NodesKeepTheMemberAndHandlerNamesTheLayoutGaveThem) {
    // The probe knows none of "closeBtn", "onClose", "onPress" and "item". The names are therefore
    // expected to come from the layout itself, whether or not anything was bound to them. Both
    // ways of writing a member and three ways of writing handlers are covered.
    json children = {
        {{"kind", "ControlButton"}, {"member", "closeBtn"}, {"properties", {{"handler", "onClose"}}}},
        {{"kind", "ControlButton"},
         {"properties",
          {{"handler", {{{"selector", "onTap"}}, {{"selector", "onPress"}, {"events", {"touchDown"}}}}}}}},
        {{"kind", "MenuItem"},
         {"member", {{"name", "item"}, {"target", "root"}}},
         {"properties", {{"handler", {{"selector", "onMenu"}}}}}},
        {{"kind", "Sprite"}},
    };
    LayoutProbe* probe = readProbe(document(probeRoot(children)));
    ASSERT_NE(probe, nullptr);
    // The children are reached by index below, so a missing one must stop the test here.
    ASSERT_EQ(probe->getChildrenCount(), 4u);
    const struct {
        const char* member;
        // Matches the first three children by position. A node with handlers but no member has an
        // empty member name, and several handlers keep the order of the layout.
        std::vector<std::string> handlers;
    } want[] = {{"closeBtn", {"onClose"}}, {"", {"onTap", "onPress"}}, {"item", {"onMenu"}}};
    for (std::size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        const Node::LayoutNames* names = probe->getChildren()[i]->getLayoutNames();
        ASSERT_NE(names, nullptr);
        EXPECT_EQ(names->member, want[i].member);
        EXPECT_EQ(names->handlers, want[i].handlers);
    }
    // With neither a member nor a handler there is no names object at all, so callers must check
    // for null before reading it.
    EXPECT_EQ(probe->getChildren()[3]->getLayoutNames(), nullptr) << "a node the layout names nothing";
}

TEST_F(LayoutTest, NodeLoadedComesOnceAfterTheWholeTree) {
    // A probe inside a probe, with one child of its own, shows which of the two is told and how
    // complete its children are at that time.
    json inner = {
        {"kind", "Layer"}, {"class", "LayoutProbe"}, {"properties", {{"tag", 5}}}, {"children", {{{"kind", "Node"}}}}};
    LayoutProbe* probe = readProbe(document(probeRoot({{{"kind", "Node"}}, inner})));
    ASSERT_NE(probe, nullptr);
    // Comparing the whole list proves three things: the root was told once, both its children were
    // already attached, and it heard nothing of the inner probe, which would have added
    // "loaded:1".
    EXPECT_EQ(probe->asked, std::vector<std::string>{"loaded:2"});
    auto* child = dynamic_cast<LayoutProbe*>(probe->getChildByTag(5));
    ASSERT_NE(child, nullptr);
    // The inner probe is told about itself, with its own single child in place.
    EXPECT_EQ(child->asked, std::vector<std::string>{"loaded:1"});

    // The reader's own listener hears about the root, unless the root is that listener.
    struct Listener : NodeLoadedListener {
        int told = 0;
        void onNodeLoaded(Node*, NodeLoader*) override { ++told; }
    } listener;
    // The listener is the fourth argument; the two nulls before it leave the other helpers out.
    reader = LayoutReader::create(library.get(), nullptr, nullptr, &listener);
    // A plain Node without children is read, so the single call counted below can only be about
    // the root.
    ASSERT_NE(read(document({{"kind", "Node"}})), nullptr);
    EXPECT_EQ(listener.told, 1);
}

TEST_F(LayoutTest, BadDocumentsReadAsNothingWithOneLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    // The cases run from text that does not parse, through a wrong format or version, to a root
    // that cannot be made. The version must be exactly 1. A root that is an array is reported with
    // the same line as an absent one.
    const Case cases[] = {
        {"not JSON", "\x89PNG binary", "is not a layout of this project (not JSON)"},
        {"truncated JSON", R"({"format": "rg-layout", "version": 1, "root": {"kind": )", "not JSON"},
        {"JSON of another kind", R"({"frames": {}})", "no \"format\": \"rg-layout\""},
        {"another version", R"({"format": "rg-layout", "version": 2, "root": {"kind": "Node"}})", "version 2 is not 1"},
        {"no root", R"({"format": "rg-layout", "version": 1})", "has no \"root\" node"},
        {"unknown root kind", R"({"format": "rg-layout", "version": 1, "root": {"kind": "Teapot"}})",
         "no loader for kind \"Teapot\""},
        {"unknown root class", R"({"format": "rg-layout", "version": 1, "root": {"kind": "Layer", "class": "Nope"}})",
         "no loader for class \"Nope\""},
        {"root not an object", R"({"format": "rg-layout", "version": 1, "root": [1, 2]})", "has no \"root\" node"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Captured lines pile up over the loop. The first two cases both expect "not JSON", so
        // without clearing, the second could pass on the first one's line.
        Log::clearCaptured();
        ContentFaults::reset();  // each case is another file of that name
        EXPECT_EQ(reader->readNodeGraphFromString(c.text, nullptr, Size(640, 1136), "bad.ccbi"), nullptr);
        // A read that fails must not leave an animation manager for callers to pick up.
        EXPECT_EQ(reader->getAnimationManager(), nullptr);
        EXPECT_TRUE(Log::capturedContains(c.logged));
    }
}

TEST_F(LayoutTest, AMissingFileReadsAsNothing) {
    // Both failures in this test return null, so the log line is what tells a missing file from
    // one with foreign content.
    EXPECT_EQ(reader->readNodeGraphFromFile("ccbItems/Missing.ccbi"), nullptr);
    EXPECT_TRUE(Log::capturedContains("layout \"ccbItems/Missing.ccbi\" not found"));
    // A file of another format under a layout's name is refused, not misread.
    EXPECT_EQ(reader->readNodeGraphFromFile("ccbResources/Common.plist"), nullptr);
    EXPECT_TRUE(Log::capturedContains("\"ccbResources/Common.plist\" is not a layout of this project"));
}

// In contrast to a bad root, a bad child or property must not make the read fail: the part is
// dropped, a line is logged and the root is still returned.
TEST_F(LayoutTest, BadPartsAreLeftOutAndTheRestIsRead) {
    struct Case {
        const char* what;
        json child;
        const char* logged;
        std::function<void(Node* root)> check;
    };
    // Builds a check for a given number of children. The inner lambda copies n, because it runs
    // long after this call has returned.
    auto childCount = [](std::size_t n) { return [n](Node* root) { EXPECT_EQ(root->getChildrenCount(), n); }; };
    // The loop puts a good node before the child of each case. A count of 1 therefore means the
    // child was dropped, and 2 means the child stayed and lost only the bad property.
    const Case cases[] = {
        {"unknown kind", {{"kind", "Teapot"}}, "no loader for kind \"Teapot\"", childCount(1)},
        {"unknown class", {{"kind", "Layer"}, {"class", "Nope"}}, "no loader for class \"Nope\"", childCount(1)},
        {"node without kind", {{"properties", {}}}, "a node without a kind", childCount(1)},
        {"missing frame",
         {{"kind", "Sprite"}, {"properties", {{"tag", 1}, {"frame", "nope.png"}}}},
         "sprite frame \"nope.png\" not found; the sprite stays empty",
         [](Node* root) {
             auto* sprite = dynamic_cast<Sprite*>(root->getChildByTag(1));
             ASSERT_NE(sprite, nullptr);
             // The sprite itself is kept, only without a frame, so its tag and place in the tree
             // still hold.
             EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
         }},
        {"missing picture",
         {{"kind", "Sprite"}, {"properties", {{"tag", 1}, {"file", "nope.png"}}}},
         "picture \"nope.png\" not found",
         [](Node* root) {
             auto* sprite = dynamic_cast<Sprite*>(root->getChildByTag(1));
             ASSERT_NE(sprite, nullptr);
             EXPECT_EQ(sprite->getTexture(), nullptr);
             EXPECT_FALSE(Log::capturedContains("Texture2D: picture \"nope.png\""));  // one line, the reader's
         }},
        {"bad value",
         {{"kind", "Node"}, {"properties", {{"tag", 1}, {"opacity", 300}, {"position", "left"}, {"scale", 1e300}}}},
         "bad value of property \"opacity\"",
         [](Node* root) {
             // 300 lies outside the 0 to 255 of an opacity, and 1e300 is far beyond what a float
             // can hold. Neither is clamped: the node keeps its defaults, 255 and 1.
             EXPECT_EQ(root->getChildByTag(1)->getOpacity(), 255);
             EXPECT_EQ(root->getChildByTag(1)->getScaleX(), 1.0f);
         }},
        {"unknown property",
         {{"kind", "Node"}, {"properties", {{"tag", 1}, {"wobble", 3}}}},
         "unknown property \"wobble\" of a Node",
         childCount(2)},
        {"frame on a plain node",
         {{"kind", "Node"}, {"properties", {{"tag", 1}, {"frame", "Common/loading_text.png"}}}},
         "unknown property \"frame\" of a Node",
         childCount(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Needed in each round, because the cases with a missing picture and a missing frame also
        // check or share parts of the log.
        Log::clearCaptured();
        Node* root = read(document(probeRoot({{{"kind", "Node"}}, c.child})));
        ASSERT_NE(root, nullptr);
        EXPECT_TRUE(Log::capturedContains(c.logged));
        c.check(root);
    }
}

TEST_F(LayoutTest, DeepTreesAreCutAtTheLimit) {
    json node = {{"kind", "Node"}};
    // Wraps the tree from the inside out: 200 rounds around the first node give a chain of 201
    // nodes, or 200 steps from the root to the deepest one.
    for (int i = 0; i < 200; ++i) node = {{"kind", "Node"}, {"children", json::array({node})}};
    Node* root = read(document(node));
    // A tree that goes too deep is cut short, not refused, so a root is still expected.
    ASSERT_NE(root, nullptr);
    int depth = 0;
    // Walks down the first children and counts steps, not nodes: a root without children has depth
    // 0.
    for (Node* n = root; !n->getChildren().empty(); n = n->getChildren().front()) ++depth;
    // The limit counts levels below the root. The chain has to stay longer than kMaxDepth for
    // anything to be cut, so if the limit ever reaches 200 the loop above must grow with it.
    EXPECT_EQ(depth, LayoutDocument::kMaxDepth);
    EXPECT_TRUE(Log::capturedContains("too deep or too large"));
}

}  // namespace
}  // namespace engine::testing
