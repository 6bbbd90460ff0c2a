#pragma once
// Opens a link outside the game, through the host activity.

namespace Ext {

class OpenUrl {
public:
    static void show(const char* url);
};

}  // namespace Ext

extern "C" void showOpenUrlJni(const char* url);
