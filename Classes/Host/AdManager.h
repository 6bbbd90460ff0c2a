#pragma once
// Decides whether and through which network an advertisement is shown. Placements map to a
// display percentage and a network id from the advertising configuration, with compiled-in
// defaults where it has no value. Once the player removed advertising, every operation but
// hideBanner does nothing. Network ids: 0 none, 5 nend, anything else Adfurikun.
#include <string>

#include "engine/scene/Types.h"

namespace Ads {

class AdManager {
public:
    static constexpr int kNetworkNone = 0;
    static constexpr int kNetworkAdfurikun = 1;
    static constexpr int kNetworkNend = 5;

    // Display percentage of a placement; 100 for one the table has no percentage for.
    static int getFrequency(const std::string& placement);
    // Network of a placement; 0 for one the table has no network for.
    static int getDeliveryAspId(const std::string& placement);

    // The position is not used: each network places its banner at the bottom itself.
    static void loadBanner(const engine::Vec2& position);
    static void showBanner();
    static void hideBanner();

    static void loadAllScreen();
    static void showAllScreenImage();
    static void showAllScreenImage(const std::string& placement);
    static void showAllScreenImageProbability(int rate);
    static void showAllScreenImageProbability(int rate, const std::string& placement);
    // The rate less the first-playthrough reduction (level - 5 below level 5 before any clear).
    static int getIntersCustomRate(int rate);
    static void showAllScreenText();

    // The banner is shown and hidden through the network that loaded it, even when the
    // configuration arrived or changed later. -1 until a banner was loaded.
    static int getLoadedBannerNetwork();
    static void forgetLoadedBanner();  // tests
};

}  // namespace Ads
