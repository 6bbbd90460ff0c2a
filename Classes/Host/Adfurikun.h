#pragma once
// Adfurikun advertising (banner, interstitial, icon), carried out by the host activity.

namespace Ads {

class Adfurikun {
public:
    static void showIntersAd();
    // The position is not passed to the host.
    static void loadBanner(float x, float y);
    static void showBanner();
    static void hideBanner();
    static void loadIcon(float x, float y);
    static void showIcon();
    static void hideIcon();
};

}  // namespace Ads

extern "C" {
void AdfurikunShowIntersAdJni();
void AdfurikunLoadBannerJni(float x, float y);
void AdfurikunShowBannerJni();
void AdfurikunHideBannerJni();
void AdfurikunLoadIconJni(float x, float y);
void AdfurikunShowIconJni();
void AdfurikunHideIconJni();
}
