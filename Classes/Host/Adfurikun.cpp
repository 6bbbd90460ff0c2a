/*
 * Passes each advertisement call through a function with C linkage to a static method of the host
 * activity. Nothing comes back, so callers cannot tell whether an advertisement appeared.
 */
#include "Host/Adfurikun.h"

#include "Host/HostClasses.h"
#include "engine/jni/JniCall.h"

namespace {
// The signature means no arguments and no result, so each name given here must belong to a static
// Java method of that shape.
void callActivity(const char* method) { engine::jni::callStaticVoid(Host::activityClass(), method, "()V"); }
}  // namespace

namespace Ads {

void Adfurikun::showIntersAd() { AdfurikunShowIntersAdJni(); }
void Adfurikun::loadBanner(float x, float y) { AdfurikunLoadBannerJni(x, y); }
void Adfurikun::showBanner() { AdfurikunShowBannerJni(); }
void Adfurikun::hideBanner() { AdfurikunHideBannerJni(); }
void Adfurikun::loadIcon(float x, float y) { AdfurikunLoadIconJni(x, y); }
void Adfurikun::showIcon() { AdfurikunShowIconJni(); }
void Adfurikun::hideIcon() { AdfurikunHideIconJni(); }

}  // namespace Ads

extern "C" {
void AdfurikunShowIntersAdJni() { callActivity("showAdfurikunIntersAd"); }
// Both coordinates end here, as the Java method takes none.
void AdfurikunLoadBannerJni(float, float) { callActivity("adfurikunLoadBanner"); }
void AdfurikunShowBannerJni() { callActivity("showAdfurikunBanner"); }
void AdfurikunHideBannerJni() { callActivity("hideAdfurikunBanner"); }
void AdfurikunLoadIconJni(float, float) { callActivity("adfurikunLoadIcon"); }
void AdfurikunShowIconJni() { callActivity("showAdfurikunIcon"); }
void AdfurikunHideIconJni() { callActivity("hideAdfurikunIcon"); }
}
