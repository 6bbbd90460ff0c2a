#pragma once
// The store's review prompt, through the host activity.

namespace Ext {

class Review {
public:
    static void popupShow();
};

}  // namespace Ext

extern "C" void ReviewGoogleReviewJni();
