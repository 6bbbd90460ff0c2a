#pragma once
// A tweet dialog, through the host activity.

namespace Ext {

class AppTweet {
public:
    static void showTweetDialog(const char* text);
};

}  // namespace Ext

extern "C" void showTweetDialogJni(const char* text);
