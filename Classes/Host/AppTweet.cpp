/*
 * Hands the tweet text through a C-linkage function to a static host activity method taking one
 * Java string.
 */
#include "Host/AppTweet.h"

#include "Host/HostClasses.h"
#include "engine/jni/JniCall.h"

namespace Ext {
void AppTweet::showTweetDialog(const char* text) { showTweetDialogJni(text); }
}  // namespace Ext

extern "C" void showTweetDialogJni(const char* text) {
    engine::jni::callStaticVoid(Host::activityClass(), "showTweetDialog", "(Ljava/lang/String;)V", {text});
}
