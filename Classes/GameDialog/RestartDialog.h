#pragma once
// Confirms starting the raising over from the first form. After a game clear (mode 0) the
// congratulating confirmation asks first and the plain one second; from the settings (any
// other mode) one press restarts. The main screen restarts on "sim_restart".
#include <span>

#include "Common/DialogCreator.h"
#include "Common/DialogPattern.h"
#include "engine/scene/Sprite.h"

class RestartDialog : public common::LayoutDialog<RestartDialog> {
public:
    static constexpr const char* kClassName = "RestartDialog";
    static constexpr int kAfterGameClear = 0;
    static constexpr int kFromSettings = 1;

    static std::span<const common::MemberBinding<RestartDialog>> layoutMembers();
    static std::span<const common::HandlerBinding<RestartDialog>> layoutHandlers();
    static std::span<const char* const> unloadedSheets();
    static std::span<const char* const> unloadedTextures();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    void onRestart(engine::Ref* sender, engine::ControlEvent event);
    void onCancel(engine::Ref* sender, engine::ControlEvent event);

    void setMode(int mode) { mode_ = mode; }
    int getMode() const { return mode_; }
    engine::Sprite* getClearedConfirmText() const { return clearedConfirmText_.get(); }
    engine::Sprite* getConfirmText() const { return confirmText_.get(); }
    engine::Sprite* getFrame() const { return frame_.get(); }

private:
    engine::RefPtr<engine::Sprite> frame_;
    engine::RefPtr<engine::Sprite> clearedConfirmText_;
    engine::RefPtr<engine::Sprite> confirmText_;
    int mode_ = kAfterGameClear;
};

using RestartDialogLoader = common::DialogLoader<RestartDialog>;

class RestartDialogCreator {
public:
    static RestartDialog* createLayer(int mode);
};
