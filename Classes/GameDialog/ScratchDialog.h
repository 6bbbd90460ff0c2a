#pragma once
// The scratch mini game: six covers hide the layout's prizes, placed under covers at random
// when the dialog enters the stage (the bread may turn into one EXP item). Scratching one
// cover fades it away and shows its prize; closing pays it (1 point for the bread, 1 or 10
// EXP items dropped on the main screen) and shows an interstitial by chance.
#include <span>

#include "Common/DialogCreator.h"
#include "Common/DialogPattern.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"

class ScratchDialog : public common::LayoutDialog<ScratchDialog> {
public:
    static constexpr const char* kClassName = "ScratchDialog";
    static constexpr const char* kSheet = "ccbResources/Scratch/Scratch.plist";
    static constexpr const char* kSheetTexture = "ccbResources/Scratch/Scratch.png";
    static constexpr const char* kMusic = "Sounds/scratch.mp3";
    // Prize codes: the tags of the prize pictures and of the covers' controls.
    static constexpr int kBread = 0;
    static constexpr int kOneItem = 1;
    static constexpr int kTenItems = 10;
    static constexpr int kCoverCount = 6;
    // A cover's control, and each scratch's loss of opacity.
    static constexpr int kCoverControlTag = 1;
    static constexpr int kScratchStep = 20;
    static constexpr int kDecidedOpacity = 239;

    ~ScratchDialog() override;

    static std::span<const common::MemberBinding<ScratchDialog>> layoutMembers();
    static std::span<const common::HandlerBinding<ScratchDialog>> layoutHandlers();
    static std::span<const char* const> unloadedSheets();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // The interstitial chance, then the base's hide().
    void hide() override;
    using ModalLayer::hide;

    void onCover(engine::Ref* sender, engine::ControlEvent event);
    void onClose(engine::Ref* sender, engine::ControlEvent event);
    void onMetaps(engine::Ref* sender, engine::ControlEvent event);

    int getPrize() const { return prize_; }
    int getScratchedCover() const { return scratchedCover_; }
    bool isScratchEnabled() const { return scratchEnabled_; }
    engine::Node* getCovers() const { return covers_.get(); }
    engine::Node* getItemSprites() const { return itemSprites_.get(); }
    engine::Node* getResults() const { return results_.get(); }
    engine::Node* getScratchs() const { return scratchs_.get(); }

private:
    void placePrizes();
    void showResult();
    void setMenuButtonsVisible(bool visible);

    engine::RefPtr<engine::ControlButton> metapsBtn_;
    engine::RefPtr<engine::Sprite> frame_;
    engine::RefPtr<engine::Node> scratchs_;
    engine::RefPtr<engine::Node> itemSprites_;
    engine::RefPtr<engine::Node> covers_;
    engine::RefPtr<engine::Node> results_;
    engine::RefPtr<engine::Sprite> present0_;
    engine::RefPtr<engine::Sprite> present1_;
    engine::RefPtr<engine::Sprite> present10_;
    bool scratchEnabled_ = true;
    int scratchedCover_ = 0;
    int prize_ = kBread;
};

// Registered as "ScratchDialog".
using ScratchDialogLoader = common::DialogLoader<ScratchDialog>;

class ScratchDialogCreator {
public:
    // The dialog, unshown; null (logged) when the layout cannot be read.
    static ScratchDialog* createLayer();
};
