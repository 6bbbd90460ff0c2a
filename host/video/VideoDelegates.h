#pragma once
// The delegate interfaces of the rewarded-video plugin. A delegate that is destroyed is
// forgotten by the plugin, so no callback reaches a dead object.

namespace host::video {

class InitDelegate {
public:
    virtual ~InitDelegate();
    virtual void initSuccess() = 0;
    virtual void initFailure(const char* message) = 0;
};

class PrepareDelegate {
public:
    virtual ~PrepareDelegate();
    virtual void prepareAdSuccess() = 0;
    virtual void prepareAdFailure(const char* message) = 0;
};

class TriggerDelegate {
public:
    virtual ~TriggerDelegate();
    virtual void triggerSuccess(const char* url, const char* key, const char* cid) = 0;
    virtual void triggerFailure(const char* code, const char* message) = 0;
};

class ClickTriggerDelegate {
public:
    virtual ~ClickTriggerDelegate();
    virtual void conversion(const char* triggerKey, const char* campaignId, const char* userId) = 0;
    virtual void conversionError(const char* message) = 0;
};

class LandingPageDelegate {
public:
    virtual ~LandingPageDelegate();
    virtual void closeVideoLP() = 0;
    virtual void failVideoLP() = 0;
};

}  // namespace host::video
