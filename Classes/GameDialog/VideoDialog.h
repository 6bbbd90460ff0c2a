#pragma once
// The rewarded-video offer the main screen opens after the video plugin answered a trigger
// request. This is the least the main screen needs until the dialog is built: the dialog
// with the three texts of the plugin's answer, shown into the dialog container.
#include <string>

#include "Common/ModalLayer.h"

class VideoDialog : public ModalLayer {
public:
    ENGINE_CREATE_FUNC(VideoDialog)
    bool init() override;

    void setTrigger(const std::string& url, const std::string& key, const std::string& cid);
    const std::string& getTriggerUrl() const { return triggerUrl; }
    const std::string& getTriggerKey() const { return triggerKey; }
    const std::string& getCampaignId() const { return campaignId; }

private:
    std::string triggerUrl;
    std::string triggerKey;
    std::string campaignId;
};

class VideoDialogCreator {
public:
    static VideoDialog* createLayer(const char* url, const char* key, const char* cid);
};
