/*
 * Checks two services of the common layout dialog: dropping the sheets and pictures a dialog names
 * once it is freed, and greying out a button that may no longer be pressed. A minimal dialog names
 * one sheet and one picture through static lists and adds one more of each while it is shown. The
 * test fills the caches itself before the dialog exists, then compares them before and after the
 * dialog goes.
 */
#include <gmock/gmock.h>

#include <span>
#include <string>

#include "Common/DialogPattern.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ControlButton.h"
#include "game/dialogs/DialogFixture.h"

namespace dialogtest {
namespace {

// These paths are also the cache keys: the test loads by them and looks up by them, so both sides
// must share one spelling.
constexpr const char* kListedSheet = "ccbResources/MainGame/Status.plist";
constexpr const char* kLearnedSheet = "ccbResources/MainGame/Menus.plist";
constexpr const char* kListedTexture = "ccbResources/MainGame/wall.png";
constexpr const char* kLearnedTexture = "ccbResources/MainGame/bg_main.png";

// Lists one sheet and one picture, and learns one of each while it lives, as a dialog does
// whose pictures depend on a tab or a record.
class UnloadingDialog : public common::LayoutDialog<UnloadingDialog> {
public:
    static constexpr const char* kClassName = "UnloadingDialog";
    static std::span<const char* const> unloadedSheets() {
        // A span only points at its elements, so the array needs static storage to outlive the
        // call. The same holds for the textures below.
        static constexpr const char* sheets[] = {kListedSheet};
        return sheets;
    }
    static std::span<const char* const> unloadedTextures() {
        static constexpr const char* textures[] = {kListedTexture};
        return textures;
    }
    void showRecord() {
        // Only notes the names for later; the sheet and the picture stay cached until the dialog
        // is freed.
        unloadSheetWhenFreed(kLearnedSheet);
        unloadTextureWhenFreed(kLearnedTexture);
    }
};

class DialogPatternTest : public DialogFixture {};

TEST_F(DialogPatternTest, TheListedAndTheLearnedSheetsAndPicturesLeaveTheCachesWithTheDialog) {
    auto* frames = engine::SpriteFrameCache::getInstance();
    auto* textures = engine::TextureCache::getInstance();
    for (const char* sheet : {kListedSheet, kLearnedSheet}) frames->addSpriteFramesWithFile(sheet);
    for (const char* texture : {kListedTexture, kLearnedTexture}) textures->addImage(texture);
    // Had the sheets never loaded, the checks for their absence at the end would pass without
    // proving anything.
    ASSERT_TRUE(frames->isSpriteFramesWithFileLoaded(kListedSheet));
    ASSERT_TRUE(frames->isSpriteFramesWithFileLoaded(kLearnedSheet));

    startMainScreen();
    UnloadingDialog* dialog = UnloadingDialog::create();
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    dialog->showRecord();
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded(kLearnedSheet));  // kept while it lives
    EXPECT_NE(textures->getTextureForKey(kLearnedTexture), nullptr);
    dialog->hide();
    // References left in the pool would keep the dialog alive, so they go before the caches are
    // looked at.
    engine::AutoreleasePool::drain();

    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded(kListedSheet));
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded(kLearnedSheet));
    EXPECT_EQ(textures->getTextureForKey(kListedTexture), nullptr);
    EXPECT_EQ(textures->getTextureForKey(kLearnedTexture), nullptr);
}

TEST_F(DialogPatternTest, AButtonThatMayNoLongerBePressedIsDisabledAndGreyed) {
    startMainScreen();
    auto* button = engine::ControlButton::create();
    // Called through the class, so no dialog has to exist.
    UnloadingDialog::disableButton(button);
    EXPECT_FALSE(button->isEnabled());
    const engine::Color3B tint = button->getColor();
    EXPECT_EQ(tint.r, 140);
    EXPECT_EQ(tint.g, 140);
    EXPECT_EQ(tint.b, 140);
    // Null must simply be accepted; returning from the call is the whole proof, so no check
    // follows.
    UnloadingDialog::disableButton(nullptr);  // a member missing from the layout
}

}  // namespace
}  // namespace dialogtest
