#pragma once
// The campaign-code entry: the right code grants the campaign's points once and stores that
// they were received; a wrong one is refused with a shake of the field. The code is the build
// setting RG_CAMPAIGN_CODE and is never written to the log.
#include <span>
#include <string>

#include "Common/DialogCreator.h"
#include "Common/DialogPattern.h"
#include "engine/base/Value.h"
#include "engine/render/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/EditBoxDelegate.h"

class ReservationPrivilegeDialog : public common::LayoutDialog<ReservationPrivilegeDialog>,
                                   public engine::ui::EditBoxDelegate {
public:
    static constexpr const char* kClassName = "ReservationPrivilegeDialog";
    static constexpr const char* kCodeSetting = "RG_CAMPAIGN_CODE";
    static constexpr const char* kCloseNotice = "sim_main_menu_dialog_close";
    static constexpr const char* kGrantedTextKey = "quest_item_present";
    static constexpr const char* kFieldPicture = "ccbResources/form.png";
    static constexpr int kGrantedPoints = 6;
    static constexpr float kShakeOffset = 10.0f;

    static std::span<const common::MemberBinding<ReservationPrivilegeDialog>> layoutMembers();
    static std::span<const common::HandlerBinding<ReservationPrivilegeDialog>> layoutHandlers();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void editBoxEditingDidBegin(engine::ui::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::ui::EditBox* editBox) override;
    void editBoxTextChanged(engine::ui::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox* editBox) override;

    void onCancel(engine::Ref* sender, engine::ControlEvent event);
    void onCheck(engine::Ref* sender, engine::ControlEvent event);

    engine::Sprite* getFrame() const { return frame_.get(); }
    engine::ui::EditBox* getInputField() const { return inputField_.get(); }
    std::string getEnteredText() const { return enteredText_.asString(); }

    // Whether `entry` is the campaign code: the whole text, byte for byte. A code setting that
    // is not 4 lower-case letters and 7 digits matches nothing.
    static bool isCampaignCode(const std::string& entry);

private:
    void createInputField();
    void grant();
    void refuse();
    float frameWidth() const;
    float frameHeight() const;

    engine::RefPtr<engine::Sprite> frame_;
    engine::RefPtr<engine::Label> messageLabel_;
    engine::RefPtr<engine::ui::EditBox> inputField_;
    engine::Value enteredText_{std::string()};
};

// Registered as "ReservationPrivilegeDialog"; makes the dialog for the layout reader.
using ReservationPrivilegeDialogLoader = common::DialogLoader<ReservationPrivilegeDialog>;

class ReservationPrivilegeDialogCreator {
public:
    // The dialog, unshown; null (with a log line) when the layout cannot be read.
    static ReservationPrivilegeDialog* createLayer();
};
