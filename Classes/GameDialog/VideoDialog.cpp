#include "GameDialog/VideoDialog.h"

#include "engine/base/Log.h"

VideoDialog* VideoDialogCreator::createLayer(const char* url, const char* key, const char* cid) {
    VideoDialog* dialog = VideoDialog::create();
    if (dialog) dialog->setTrigger(url ? url : "", key ? key : "", cid ? cid : "");
    return dialog;
}

bool VideoDialog::init() {
    if (!ModalLayer::init()) return false;
    engine::log("VideoDialog::init: the offer itself is not built yet");
    return true;
}

void VideoDialog::setTrigger(const std::string& url, const std::string& key, const std::string& cid) {
    triggerUrl = url;
    triggerKey = key;
    campaignId = cid;
}
