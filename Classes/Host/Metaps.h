#pragma once
// The Metaps offer wall; points earned there come back through the offer-wall receiver.

namespace Ads {

class Metaps {
public:
    static void offerWall();
};

}  // namespace Ads

extern "C" void MetapsShowWallJni();
