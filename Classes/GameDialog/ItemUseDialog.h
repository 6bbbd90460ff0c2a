#pragma once
// Confirms the use of one of the five items and applies it. The confirm view shows the item's
// picture and text with a use button that is greyed while the item cannot be used; the result
// view (after the enemy-appear item) shows the balance before and after and closes on a touch
// once its opening has finished.
#include <span>

#include "Common/DialogCreator.h"
#include "Common/DialogPattern.h"
#include "engine/base/Value.h"
#include "engine/render/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"

// The usable items, in the order of the item dialog's pages.
enum ItemType {
    ItemTypeEnemyAppear = 0,
    ItemTypeEnemyAdventTimeMinus = 1,
    ItemTypeExpItemDouble = 2,
    ItemTypeEnemyAdventMaxUp = 3,
    ItemTypeAdDeleted = 4,
};

class ItemUseDialog : public common::LayoutDialog<ItemUseDialog> {
public:
    static constexpr const char* kClassName = "ItemUseDialog";
    static constexpr const char* kItemSheet = "ccbResources/ItemDialog/ItemDialog.plist";
    static constexpr const char* kItemTexture = "ccbResources/ItemDialog/ItemDialog.png";
    static constexpr const char* kItemInfosFile = "gameInfo/ItemInfos.plist";
    static constexpr const char* kUsedSound = "Sounds/magical-watch.mp3";
    // The enemy-appear item is refused while the next wave is this close anyway.
    static constexpr int kPointlessWaveSeconds = 3;

    static std::span<const common::MemberBinding<ItemUseDialog>> layoutMembers();
    static std::span<const common::HandlerBinding<ItemUseDialog>> layoutHandlers();
    static std::span<const char* const> unloadedSheets();

    // Whether the item may be used now; any other type may not.
    static bool canUseItem(int type);
    // The analytics label of an item; empty for any other type.
    static const char* analyticsLabel(int type);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void onUse(engine::Ref* sender, engine::ControlEvent event);
    void onCancel(engine::Ref* sender, engine::ControlEvent event);

    // Set by the creator before the dialog is shown.
    void setItem(int itemType, int afterView) {
        itemType_ = itemType;
        afterView_ = afterView;
    }

    int getItemType() const { return itemType_; }
    bool isResultView() const { return afterView_ != 0; }
    bool isClosable() const { return closable_; }
    engine::Node* getBeforeUses() const { return beforeUses_.get(); }
    engine::Node* getAfterUses() const { return afterUses_.get(); }
    engine::Node* getItemPosition() const { return beforeItemPosition_.get(); }
    engine::Label* getDescriptionLabel() const { return descriptionLabel_.get(); }
    engine::Label* getAfterDescriptionLabel() const { return afterDescriptionLabel_.get(); }
    engine::Label* getBeforePointLabel() const { return beforePointLabel_.get(); }
    engine::Label* getAfterPointLabel() const { return afterPointLabel_.get(); }
    engine::ControlButton* getUseControl() const { return useControl_.get(); }

private:
    void showResultView(const engine::ValueMap* entry);
    void showConfirmView(const engine::ValueMap* entry);
    void setFonts();
    // Applies the item's effect; false when it is refused and the dialog stays.
    bool applyItem();
    bool callWaveNow();
    // The seconds to the next wave on the main screen's status header, when there is one.
    bool waveSecondsLeft(int& seconds) const;
    void showFollowUp();

    engine::RefPtr<engine::Sprite> frame_;
    engine::RefPtr<engine::Node> beforeUses_;
    engine::RefPtr<engine::Node> beforeItemPosition_;
    engine::RefPtr<engine::Label> descriptionLabel_;
    engine::RefPtr<engine::ControlButton> useControl_;
    engine::RefPtr<engine::Node> afterUses_;
    engine::RefPtr<engine::Label> afterDescriptionLabel_;
    engine::RefPtr<engine::Label> beforePointLabel_;
    engine::RefPtr<engine::Label> afterPointLabel_;
    int itemType_ = 0;
    int afterView_ = 0;
    bool closable_ = false;
};

using ItemUseDialogLoader = common::DialogLoader<ItemUseDialog>;

class ItemUseDialogCreator {
public:
    // afterView 0 is the confirm view, anything else the result view. Null (with a log line)
    // when the layout cannot be read.
    static ItemUseDialog* createLayer(int itemType, int afterView);
};
