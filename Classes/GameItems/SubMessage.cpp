#include "GameItems/SubMessage.h"

#include "engine/base/Log.h"

SubMessage* SubMessageCreator::createUi() { return SubMessage::create(); }

bool SubMessage::init() {
    if (!engine::Layer::init()) return false;
    engine::log("SubMessage::init");
    return true;
}

void SubMessage::setText() { engine::log("SubMessage::setText: the balloon's messages are not built yet"); }

void SubMessage::setText(const char* messageKey) {
    engine::log("SubMessage::setText(%s): the balloon's messages are not built yet", messageKey ? messageKey : "");
}
