#pragma once
// The base layer of every dialog.
//
// It registers one swallowing touch listener in init, served in drawing order: the dialog
// shown last (or one shown over the whole scene with showPriority()) hears a touch first,
// and a dialog that claims the touch keeps it from everything drawn below. The base's own
// touch-began answers false; dialogs claim every touch (see LayoutDialog).
//
// show() adds the dialog to the main screen's dialog container, showPriority() to the
// running scene above the main screen; hide() removes it, which frees it. The two opening
// builders make the standard openings that end with the "sim_main_menu_dialog_open" notice.
#include <functional>
#include <string>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class FiniteTimeAction;
class Node;
class Touch;
}  // namespace engine

class ModalLayer : public engine::Layer {
public:
    // Where show() puts a dialog: running scene → child kMainGameTag → child kDialogContainerTag.
    static constexpr int kMainGameTag = 1;
    static constexpr int kDialogContainerTag = 88;
    // showPriority() adds the dialog to the scene at this z-order.
    static constexpr int kPriorityZOrder = 10000;
    // Posted by the standard openings once the frame has faded in.
    static constexpr const char* kDialogOpenNotice = "sim_main_menu_dialog_open";
    // Every opening's fade-in: scale and opacity over this many seconds.
    static constexpr float kOpeningSeconds = 0.2f;

    ENGINE_CREATE_FUNC(ModalLayer)
    ~ModalLayer() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    // Adds the dialog as the last child of the main screen's dialog container. Without a
    // main screen on the stage it logs and shows nothing.
    virtual void show();
    // Adds the dialog to the running scene at kPriorityZOrder. Logs and shows nothing
    // without a running scene.
    virtual void showPriority();
    // Removes the dialog from its parent with cleanup; this normally frees it, so it must
    // be the caller's last use of the dialog.
    virtual void hide();
    // hide(), then posts `name` with no object (the name is copied first).
    virtual void hide(const char* name);

    // Opening 1: the fade-in spawn, then the open notice. Built, not run.
    virtual engine::FiniteTimeAction* createFadeInAction();
    // Opening 2: the fade-in spawn, then (when the placement's percent draw says so) a
    // pause and the placement's interstitial, then the open notice. Draws three random
    // numbers and writes two log lines whichever way it goes. Built, not run.
    virtual engine::FiniteTimeAction* createFadeInShowAdAction(const std::string& placement);

    // Opening 3, a dialog's own: the fade-in spawn, then `then` when given; no notice.
    static engine::FiniteTimeAction* createOwnFadeInAction(const std::function<void()>& then = {});
    // The spawn every opening starts with: scale to 1.0 and fade to 255, both 0.2 seconds.
    static engine::FiniteTimeAction* createFadeInSpawn();
    // Prepares the frame for an opening (opacity cascading down its tree, scale 0.9,
    // opacity 0) and runs `opening` on it. Without a frame (a layout that lacks it) it logs
    // and runs the opening on the dialog itself, so that what follows the opening still happens.
    void runOpening(engine::Node* frame, engine::FiniteTimeAction* opening);

    // Called once when the dialog leaves the stage, whichever way it goes (its own buttons, a
    // dialog that takes its place, removeAllDialog, the scene going away), so that whoever
    // opened it and waits on it is never left waiting. One handler; a new one replaces it.
    void setLeaveStageHandler(std::function<void()> handler) { leaveStageHandler_ = std::move(handler); }

    engine::EventListenerTouchOneByOne* getTouchListener() const { return touchListener_.get(); }

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;
    std::function<void()> leaveStageHandler_;
};
