// The one way a layout is read into its owner: a read that gives no owner says why, and the
// "mAnimationManager" member binds the same way in every class that lists it.
#include <functional>
#include <string>

#include "GameItems/HelpArrow.h"
#include "GameItems/MenuButtonLayer.h"
#include "GameItems/MenuLayer.h"
#include "GameItems/SubMessage.h"
#include "GameTest/TestScene001.h"
#include "engine/base/Log.h"
#include "engine/layout/TimelineManager.h"
#include "game/dialogs/DialogFixture.h"
#include "support/ContentOverlay.h"

namespace layouttest {
namespace {

class LayoutReadingTest : public dialogtest::DialogFixture {};

TEST_F(LayoutReadingTest, AnOwnerWhoseLayoutGivesNoOwnerSaysWhy) {
    // One owner class: the layout file it reads, its creator, and the class name expected at the
    // start of the log line.
    struct Creator {
        const char* layout;
        std::function<engine::Node*()> create;
        const char* className;  // its layout's root class
    };
    const Creator creators[] = {
        {SubMessage::kLayoutFile, [] { return SubMessageCreator::createUi(); }, SubMessage::kClassName},
        {MenuLayer::kLayoutFile, [] { return MenuLayerCreator::createUi(); }, MenuLayer::kClassName},
        // The menu's layout names its root class "MenuLayer", as the status header's does.
        {MenuButtonLayer::kLayoutFile, [] { return MenuButtonLayerCreator::createUi(); }, MenuButtonLayer::kClassName},
    };
    struct Content {
        const char* layout;  // null: no file
        const char* why;
    };
    // Each row makes the read fail in its own way. A missing file and a text that is no layout
    // share one reason. The third is a well-formed layout whose root is a plain Layer that names
    // no class, so it can be read but gives no owner.
    const Content contents[] = {
        {nullptr, "the layout could not be read"},
        {"plain text", "the layout could not be read"},
        {R"({"format": "rg-layout", "version": 1, "root": {"kind": "Layer"}})", "its root is of another class"},
    };
    for (const Creator& creator : creators) {
        for (const Content& content : contents) {
            SCOPED_TRACE(std::string(creator.className) + ", " + content.why);
            // Each pass gets an overlay of its own, so a file written for one case cannot be found
            // by the next.
            testsupport::ContentOverlay pack;
            pack.use();
            if (content.layout) pack.write(creator.layout, std::string(content.layout));
            engine::Log::clearCaptured();
            EXPECT_EQ(creator.create(), nullptr);
            // The line has to name the class, the file and the reason together, since the null
            // result is the same in all three cases.
            EXPECT_TRUE(logged(std::string(creator.className) + ": " + creator.layout + ": " + content.why));
        }
    }
}

TEST_F(LayoutReadingTest, TheAnimationManagerMemberTakesTheManagerOfTheNodeItNames) {
    struct Owner {
        const char* source;
        std::function<engine::Node*()> create;
        // Whether a node of the wrong kind still counts as bound.
        bool wrongKindBound;
    };
    // The two classes differ only in what they return for a node of the wrong kind:
    // LayoutHelpArrow says not bound, TestScene001 says bound. Both log the mismatch.
    const Owner owners[] = {
        {"Classes/GameItems/HelpArrow", [] { return LayoutHelpArrow::create(); }, false},
        {"Classes/GameTest/TestScene001", [] { return ::Test::TestScene001::create(); }, true},
    };
    for (const Owner& owner : owners) {
        SCOPED_TRACE(owner.source);
        engine::Node* node = owner.create();
        ASSERT_NE(node, nullptr);
        auto* assigner = dynamic_cast<engine::MemberAssigner*>(node);
        ASSERT_NE(assigner, nullptr);
        // The owners are handled as plain nodes, so the getter has to be reached through a cast to
        // each class. A new row in the table needs a branch here, or the comparison gets null.
        const auto managerOf = [node]() -> engine::TimelineManager* {
            if (auto* arrow = dynamic_cast<LayoutHelpArrow*>(node)) return arrow->getAnimationManager();
            if (auto* testNode = dynamic_cast<::Test::TestScene001*>(node)) return testNode->getAnimationManager();
            return nullptr;
        };

        engine::Node* readRoot = engine::Node::create();
        engine::TimelineManager* manager = engine::TimelineManager::create();
        // The manager travels as the user object of the node that was read; the member takes it
        // from there and not the node itself.
        readRoot->setUserObject(manager);
        EXPECT_TRUE(assigner->onAssignMember(node, "mAnimationManager", readRoot));
        EXPECT_EQ(managerOf(), manager);

        engine::Log::clearCaptured();
        // The new node has no user object, so there is no manager to take. The one bound before
        // has to stay.
        EXPECT_EQ(assigner->onAssignMember(node, "mAnimationManager", engine::Node::create()), owner.wrongKindBound);
        EXPECT_TRUE(logged(std::string(owner.source) + ": member \"mAnimationManager\" is not of the expected kind"));
        EXPECT_EQ(managerOf(), manager) << "a node without a manager leaves the one kept";
    }
}

}  // namespace
}  // namespace layouttest
