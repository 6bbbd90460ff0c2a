/*
 * Follows the message dialog from its creator to its end: which text the label shows, when a touch
 * closes it, who gets a touch first, what it logs and unloads, and how it copes with layouts that
 * are moved, broken or wrongly filled. Tests with files of their own set up a content overlay
 * before the creator runs, and the others read the sample content. The opening takes 0.2 seconds,
 * so a test that closes the dialog by a tap first lets more time than that pass.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "GameDialog/GeneralDialog.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/dialogs/DialogFixture.h"
#include "game/dialogs/ProbeDialog.h"
#include "support/ContentOverlay.h"

namespace dialogtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kLayoutText = "…";  // the label's text in the sample layout
// Serves both as the file to copy into the test's own content and as the key the texture cache is
// asked for.
constexpr const char* kFramePicture = "ccbResources/Dialog/dialog_back_img.png";

class GeneralDialogTest : public DialogFixture {
protected:
    // A content folder with the sample layout and picture, and the text file only when given.
    void useOwnContent(const std::optional<engine::ValueMap>& texts) {
        content_.copySample({"ccbItems/GeneralDialog.ccbi", kFramePicture});
        std::error_code ignored;
        // The overlay is shared by all rows of a table, so the text file of the row before has to
        // go first. The error code keeps a file that is not there, as on the first row, from
        // mattering.
        std::filesystem::remove(content_.file(GeneralDialog::kTextFile), ignored);
        if (texts) content_.write(GeneralDialog::kTextFile, engine::Value(*texts));
    }

    // Shows the dialog and lets its opening finish.
    GeneralDialog* showOpened(GeneralDialog* dialog) {
        dialog->show();
        // 0.25 seconds are 15 frames, three more than the 12 of the opening.
        advance(0.25);
        return dialog;
    }

    testsupport::ContentOverlay content_;
};

TEST_F(GeneralDialogTest, TheLabelShowsTheKeysTextOrTheGivenTextOrKeepsItsOwn) {
    using Texts = std::optional<engine::ValueMap>;
    // `texts` is the text file to write: nullopt means no file at all, an empty map a file without
    // entries. `create` is a function and not a finished dialog because the content must be in
    // place before the creator runs.
    struct Case {
        const char* what;
        Texts texts;
        std::function<GeneralDialog*()> create;
        const char* shown;
    };
    // The rows spell out an order of precedence: a text from the file beats the given text, and
    // the given text beats the layout's own. In the third row the creator is handed "Given", yet
    // the label reads "From the file". With the flag false the given text is ignored and the label
    // keeps its "…".
    const Case cases[] = {
        {"key present", engine::ValueMap{{"quest_item_present", engine::Value("Granted")}},
         [] { return GeneralDialogCreator::createLayer("quest_item_present"); }, "Granted"},
        {"key absent, given text", engine::ValueMap{{"quest_item_present", engine::Value("Granted")}},
         [] { return GeneralDialogCreator::createLayer(true, "アイテム受け取り中"); }, "アイテム受け取り中"},
        {"the file's value for the given-text key wins",
         engine::ValueMap{{GeneralDialog::kGivenTextKey, engine::Value("From the file")}},
         [] { return GeneralDialogCreator::createLayer(true, "Given"); }, "From the file"},
        {"neither", engine::ValueMap{}, [] { return GeneralDialogCreator::createLayer("no_such_key"); }, kLayoutText},
        {"given text not asked for", engine::ValueMap{},
         [] { return GeneralDialogCreator::createLayer(false, "Given"); }, kLayoutText},
        {"no text file", std::nullopt, [] { return GeneralDialogCreator::createLayer("quest_item_present"); },
         kLayoutText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useOwnContent(c.texts);
        startMainScreen();
        GeneralDialog* dialog = c.create();
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getLabel(), nullptr);
        dialog->show();
        EXPECT_EQ(dialog->getLabel()->getString(), c.shown);
        // Checked in every row, so the font must be right even where the text is left as the
        // layout has it.
        const engine::TTFConfig& font = dialog->getLabel()->getTTFConfig();
        EXPECT_EQ(font.fontFilePath, "fonts/UDTypos515Std-Regular.otf");
        EXPECT_EQ(font.fontSize, 26);  // the layout's size
        engine::Director::reset();
    }
}

TEST_F(GeneralDialogTest, OnlyATouchEndedAfterTheOpeningClosesIt) {
    startMainScreen();
    GeneralDialog* dialog = GeneralDialogCreator::createLayer("tutorial_now");
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    // The opening starts from a slightly shrunken, fully transparent frame, and the later check
    // finds it opaque.
    EXPECT_EQ(dialog->getFrame()->getScale(), 0.9f);
    EXPECT_EQ(dialog->getFrame()->getOpacity(), 0);

    // Six frames, halfway through the opening. The 0.15 seconds further down add nine more, which
    // makes 15 and puts the next touch after its end.
    advance(0.1);
    tap(center());  // during the 0.2-second opening
    EXPECT_EQ(container->getChildrenCount(), 1u);
    EXPECT_FALSE(dialog->isClosable());

    advance(0.15);
    EXPECT_TRUE(dialog->isClosable());
    EXPECT_EQ(dialog->getFrame()->getOpacity(), 255);
    touchBegan(engine::Vec2(2, 2));                // far outside the frame
    EXPECT_EQ(container->getChildrenCount(), 1u);  // not on touch began
    touchEnded(engine::Vec2(2, 2));
    EXPECT_EQ(container->getChildrenCount(), 0u);
    EXPECT_THAT(postNames(), IsEmpty());  // its own opening posts nothing
}

TEST_F(GeneralDialogTest, OverTheWholeSceneItTakesTheTouchesFirst) {
    startMainScreen();
    std::vector<std::string> heard;
    ProbeDialog::make("below", &heard)->show();
    GeneralDialog* message = GeneralDialogCreator::createLayer("enemy_summoned");
    ASSERT_NE(message, nullptr);
    // The message goes into the scene itself and not into the container, which is why the scene's
    // child count tells below whether it has gone.
    message->showPriority();
    advance(0.25);
    tap(center());  // closes the message
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_EQ(scene->getChildrenCount(), 1u);  // only the main screen is left
    // Shows that the probe dialog was listening all along, so its silence during the first tap was
    // the message's doing.
    tap(center());
    EXPECT_THAT(heard, ElementsAre("below.began", "below.ended"));
}

TEST_F(GeneralDialogTest, ItsFramePictureLeavesTheCacheWithIt) {
    startMainScreen();
    GeneralDialog* dialog = GeneralDialogCreator::createLayer("quest_not_clear");
    ASSERT_NE(dialog, nullptr);
    // The picture is in the cache as soon as the dialog is created. Without this check the null at
    // the end could also mean that it was never loaded.
    EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(kFramePicture), nullptr);
    showOpened(dialog);
    tap(center());
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureForKey(kFramePicture), nullptr);
}

TEST_F(GeneralDialogTest, EachStepOfItsLifeWritesItsLogLineInOrder) {
    startMainScreen();
    // Has to come before the creator, because creating the dialog already writes the first of the
    // expected lines.
    engine::Log::clearCaptured();
    GeneralDialog* dialog = GeneralDialogCreator::createLayer("tutorial_now");
    ASSERT_NE(dialog, nullptr);
    showOpened(dialog);
    tap(center());
    std::vector<std::string> lines;
    for (const std::string& line : engine::Log::captured()) {
        // rfind() with position 0 matches only at the start of the line, so a line that merely
        // mentions one of the names further on is left out.
        if (line.rfind("ModalLayer", 0) == 0 || line.rfind("GeneralDialog", 0) == 0) lines.push_back(line);
    }
    // Order and number both count: one extra line with either prefix fails the test.
    EXPECT_THAT(
        lines, ElementsAre("ModalLayer::init", "GeneralDialog::init", "GeneralDialog::onAssignMember dialogBase",
                           "GeneralDialog::onAssignMember label", "GeneralDialog::onNodeLoadedのーどろーでっd",
                           "ModalLayer:: Dialog on enter", "GeneralDialog::onTouchBegan", "GeneralDialog::onTouchEnded",
                           "ModalLayer:: Dialog on exit"));
}

TEST_F(GeneralDialogTest, TheCreatorStepsReadAnotherLayoutWhenAsked) {
    testsupport::ContentOverlay pack;
    const std::string elsewhere = "ccbi/GeneralDialog.ccbi";
    // Same bytes as the sample layout, under another path, so only the place differs.
    pack.write(elsewhere, testsupport::readBytes(std::string(RG_TEST_CONTENT) + "/ccbItems/GeneralDialog.ccbi"));
    startMainScreen();
    GeneralDialog* dialog = common::DialogCreator<GeneralDialog>::createDialog(elsewhere);
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->getLabel(), nullptr);
    EXPECT_NE(dialog->getAnimationManager(), nullptr);
    // Skipping the hand-over still gives a complete dialog, only without the animation manager
    // that the default call above provides.
    GeneralDialog* withoutTimeline =
        common::DialogCreator<GeneralDialog>::createDialog(elsewhere, common::TimelineHandOver::Skip);
    ASSERT_NE(withoutTimeline, nullptr);
    EXPECT_EQ(withoutTimeline->getAnimationManager(), nullptr);
    // The sample content does have a layout at the usual place, so a null here also shows that the
    // overlay is read instead of it.
    EXPECT_EQ(common::DialogCreator<GeneralDialog>::createDialog(), nullptr);  // not at the usual place
}

TEST_F(GeneralDialogTest, ACreatorThatCannotReadItsLayoutGivesNothing) {
    struct Case {
        const char* what;
        const char* layout;  // null: no layout file
    };
    // The rows fail at different stages: the file is not there, its text is no layout, or it reads
    // well but its root does not name the dialog's class.
    const Case cases[] = {
        {"no layout file", nullptr},
        {"not a layout", "plain text"},
        {"a root of another class", R"({"format": "rg-layout", "version": 1, "root": {"kind": "Layer"}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh overlay each round, so that a layout written for one row cannot be found by the
        // next.
        testsupport::ContentOverlay pack;
        // The first row writes no file, so the overlay has to be put in use explicitly.
        pack.use();
        if (c.layout) pack.write("ccbItems/GeneralDialog.ccbi", std::string(c.layout));
        startMainScreen();
        engine::Log::clearCaptured();
        EXPECT_EQ(GeneralDialogCreator::createLayer("quest_not_clear"), nullptr);
        EXPECT_EQ(GeneralDialogCreator::createLayer(true, "text"), nullptr);
        EXPECT_TRUE(logged("GeneralDialog: ccbItems/GeneralDialog.ccbi:"));
        engine::Director::reset();
    }
}

TEST_F(GeneralDialogTest, AMemberOfTheWrongKindStaysEmptyAndTheDialogStillCloses) {
    testsupport::ContentOverlay pack;
    // The label is a sprite here and the frame a plain node, so neither is bound, and the last
    // child names a member the dialog does not have. None of this may stop the creator from
    // returning a dialog.
    pack.write("ccbItems/GeneralDialog.ccbi", std::string(R"({"format": "rg-layout", "version": 1, "root": {
        "kind": "Layer", "class": "GeneralDialog", "children": [
            {"kind": "Node", "member": "dialogBase"},
            {"kind": "Sprite", "member": "label"},
            {"kind": "Sprite", "member": "unknownMember"}]}})"));
    startMainScreen();
    GeneralDialog* dialog = GeneralDialogCreator::createLayer("quest_not_clear");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getFrame(), nullptr);
    EXPECT_EQ(dialog->getLabel(), nullptr);
    EXPECT_TRUE(logged("GeneralDialog: member \"label\" is not of the expected kind"));
    EXPECT_TRUE(logged("member \"unknownMember\" was not bound"));
    // With both members null, showing, opening and closing must all manage without them.
    dialog->show();
    advance(0.25);
    tap(center());
    EXPECT_EQ(container->getChildrenCount(), 0u);
}

TEST_F(GeneralDialogTest, TheSamplePackHasEveryMessageAndLeavesTheGivenTextsAlone) {
    const engine::ValueMap texts = engine::FileUtils::getValueMapFromFile(GeneralDialog::kTextFile);
    for (const char* key :
         {"enemy_summoned", "quest_not_clear", "quest_item_present", "after_story_clear", "tutorial_now"}) {
        // Must be an assertion that ends the test, since at() on the next line throws for a
        // missing key.
        ASSERT_TRUE(texts.count(key)) << key;
        EXPECT_FALSE(texts.at(key).asString().empty()) << key;
    }
    // The file's value for this key wins over a given text, so an entry here would replace the
    // texts that callers hand to the creator.
    EXPECT_FALSE(texts.count(GeneralDialog::kGivenTextKey));
    startMainScreen();
    GeneralDialog* dialog = GeneralDialogCreator::createLayer("quest_not_clear");
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->getFrame(), nullptr);
    EXPECT_NE(dialog->getLabel(), nullptr);
    EXPECT_NE(dialog->getAnimationManager(), nullptr);
    EXPECT_FALSE(logged("LayoutReader"));  // the layout reads without a complaint
}

}  // namespace
}  // namespace dialogtest
