/*
 * Sends text, picture path and target package to the host activity in one static call. The
 * text-only tweet goes through showTweetDialogJni instead, and four methods are empty.
 */
#include "Host/SnsShare.h"

#include "Host/AppTweet.h"
#include "Host/HostClasses.h"
#include "engine/jni/JniCall.h"

namespace {
void post(const char* text, const char* imagePath, const char* packageName) {
    // The three strings are told apart by position alone, so the arguments have to stay in the
    // order text, picture, package.
    engine::jni::callStaticVoid(Host::activityClass(), "snsPost",
                                "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                {text, imagePath, packageName});
}
}  // namespace

namespace Ext {

void SnsShare::showTweetDialog(const char* text, const char* imagePath) { post(text, imagePath, "com.twitter"); }

void SnsShare::showFbDialog(const char* text, const char* imagePath) { post(text, imagePath, "com.facebook.katana"); }

// The same host method as the app tweet.
void SnsShare::showTweetDialog(const char* text) { showTweetDialogJni(text); }

void SnsShare::showLineDialog(const char*) {}
void SnsShare::showTweetDialog(const char*, const char*, const char*) {}
void SnsShare::showFbDialog(const char*) {}
void SnsShare::showFbDialog(const char*, const char*, const char*) {}

}  // namespace Ext
