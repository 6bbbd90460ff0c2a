#pragma once
// The GameFeat game wall.

namespace Ads {

class GameFeat {
public:
    static void show();
};

}  // namespace Ads

extern "C" void GameFeatShowJni();
