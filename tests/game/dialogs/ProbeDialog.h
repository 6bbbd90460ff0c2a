#pragma once
// A dialog made without a layout for the base's tests: it records the touches it hears as
// "<name>.began" / "<name>.ended", and its one handler "onPress" as "<name>.pressed", into a
// list the test owns.
#include <new>
#include <span>
#include <string>
#include <vector>

#include "Common/DialogPattern.h"

namespace dialogtest {

class ProbeDialog : public common::LayoutDialog<ProbeDialog> {
public:
    static constexpr const char* kClassName = "ProbeDialog";

    static std::span<const common::HandlerBinding<ProbeDialog>> layoutHandlers() {
        static constexpr common::HandlerBinding<ProbeDialog> handlers[] = {{"onPress", &ProbeDialog::onPress}};
        return handlers;
    }
    void onPress(engine::Ref*, engine::ControlEvent) { record("pressed"); }

    static ProbeDialog* make(const std::string& name, std::vector<std::string>* heard) {
        ProbeDialog* dialog = create();
        if (!dialog) throw std::bad_alloc();
        dialog->setName(name);
        dialog->heard_ = heard;
        return dialog;
    }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override {
        record("began");
        return LayoutDialog::onTouchBegan(touch, event);
    }
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override {
        record("ended");
        LayoutDialog::onTouchEnded(touch, event);
    }

private:
    void record(const char* phase) {
        if (heard_) heard_->push_back(getName() + "." + phase);
    }
    std::vector<std::string>* heard_ = nullptr;
};

}  // namespace dialogtest
