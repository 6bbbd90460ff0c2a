#pragma once
// Integer counters kept in the key-value store under a category id; the point balance is
// the counter "point". Every write is flushed at once.
#include <string>

class CategoryCounters {
public:
    // The counter of `categoryId`, 0 when never written.
    static int getItemCount(const char* categoryId);
    static void setItemCount(const char* categoryId, int count);
    // Adds `amount`; the sum stops at the ends of the 32-bit range instead of wrapping.
    static void addItemCount(const char* categoryId, int amount);

    // The store key of a category id.
    static std::string keyFor(const char* categoryId);
};
