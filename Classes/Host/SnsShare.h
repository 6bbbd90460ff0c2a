#pragma once
// Sharing a text (and a picture) to another app, through the host activity.

namespace Ext {

class SnsShare {
public:
    // To the app "com.twitter".
    static void showTweetDialog(const char* text, const char* imagePath);
    // To the app "com.facebook.katana".
    static void showFbDialog(const char* text, const char* imagePath);
    static void showTweetDialog(const char* text);
    // These take their arguments and call nothing: sharing to LINE does nothing.
    static void showLineDialog(const char* text);
    static void showTweetDialog(const char* text, const char* imagePath, const char* extra);
    static void showFbDialog(const char* text);
    static void showFbDialog(const char* text, const char* imagePath, const char* extra);
};

}  // namespace Ext
