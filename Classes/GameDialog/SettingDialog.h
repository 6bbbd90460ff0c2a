#pragma once
// The settings: music and effect switches (stored at once), the store's review page, the
// restart dialog in its settings mode, the campaign-code dialog and a credits page that the
// close button leaves again.
#include <span>

#include "Common/DialogCreator.h"
#include "Common/DialogPattern.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ControlButton.h"

class SettingDialog : public common::LayoutDialog<SettingDialog> {
public:
    static constexpr const char* kClassName = "SettingDialog";
    static constexpr const char* kSheet = "ccbResources/SettingDialog/Setting.plist";
    static constexpr const char* kSheetTexture = "ccbResources/SettingDialog/Setting.png";
    static constexpr const char* kOnFrame = "on_bt.png";
    static constexpr const char* kOffFrame = "off_bt.png";
    static constexpr const char* kAdPlacement = "inters_seting";
    // Tags of the two titles under "dialogNames".
    static constexpr int kSettingsTitleTag = 1;
    static constexpr int kCreditsTitleTag = 2;
    // The settings mode of the restart dialog.
    static constexpr int kRestartSettingsMode = 1;

    static std::span<const common::MemberBinding<SettingDialog>> layoutMembers();
    static std::span<const common::HandlerBinding<SettingDialog>> layoutHandlers();
    static std::span<const char* const> unloadedSheets();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // Shows a switch's state on its button, normal and highlighted.
    static void setSoundEnableButton(engine::ControlButton* button, bool on);

    void onBGM(engine::Ref* sender, engine::ControlEvent event);
    void onSE(engine::Ref* sender, engine::ControlEvent event);
    void onReview(engine::Ref* sender, engine::ControlEvent event);
    void onCredit(engine::Ref* sender, engine::ControlEvent event);
    void onRestart(engine::Ref* sender, engine::ControlEvent event);
    void onReservationPrivilege(engine::Ref* sender, engine::ControlEvent event);
    void onClose(engine::Ref* sender, engine::ControlEvent event);
    void onMetaps(engine::Ref* sender, engine::ControlEvent event);

    bool showsCredits() const;

private:
    // Settings page (credits false) or credits page (true).
    void showPage(bool credits);

    engine::RefPtr<engine::ControlButton> metapsBtn_;
    engine::RefPtr<engine::Sprite> dialogBase_;
    engine::RefPtr<engine::Sprite> credits_;
    engine::RefPtr<engine::Node> settings_;
    engine::RefPtr<engine::ControlButton> bgmControl_;
    engine::RefPtr<engine::ControlButton> seControl_;
    engine::RefPtr<engine::ControlButton> reviewControl_;
    engine::RefPtr<engine::ControlButton> creditControl_;
    engine::RefPtr<engine::ControlButton> restartControl_;
    engine::RefPtr<engine::ControlButton> restartSmallControl_;
    engine::RefPtr<engine::ControlButton> reservationPrivilegeControl_;
    engine::RefPtr<engine::Node> dialogNames_;
};

// Registered as "SettingDialog"; makes the dialog for the layout reader.
using SettingDialogLoader = common::DialogLoader<SettingDialog>;

class SettingDialogCreator {
public:
    // The dialog unshown; null (with a log line) when the layout cannot be read.
    static SettingDialog* createLayer();
};
