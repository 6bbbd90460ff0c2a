/*
 * Asks the host activity for the prompt through a static method without arguments or result.
 */
#include "Host/Review.h"

#include "Host/HostClasses.h"
#include "engine/jni/JniCall.h"

namespace Ext {
void Review::popupShow() { ReviewGoogleReviewJni(); }
}  // namespace Ext

extern "C" void ReviewGoogleReviewJni() {
    engine::jni::callStaticVoid(Host::activityClass(), "ReviewGoogleReview", "()V");
}
