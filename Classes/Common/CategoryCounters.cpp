/*
 * Maps a category id to a prefixed key in UserDefault and reads or writes an integer there;
 * counters already saved are found only while the prefix stays the same.
 */
#include "Common/CategoryCounters.h"

#include <cstdint>
#include <limits>

#include "engine/base/UserDefault.h"

namespace {

constexpr const char* kKeyPrefix = "vorra-IAP-category_id-";

}  // namespace

std::string CategoryCounters::keyFor(const char* categoryId) {
    return std::string(kKeyPrefix) + (categoryId ? categoryId : "");
}

int CategoryCounters::getItemCount(const char* categoryId) {
    return engine::UserDefault::getInstance()->getIntegerForKey(keyFor(categoryId), 0);
}

void CategoryCounters::setItemCount(const char* categoryId, int count) {
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(keyFor(categoryId), count);
    store->flush();
}

void CategoryCounters::addItemCount(const char* categoryId, int amount) {
    // Summed in 64 bits so that the overflow can be seen: 2147483640 + 10 is stored as 2147483647.
    const int64_t sum = int64_t{getItemCount(categoryId)} + amount;
    const int64_t lo = std::numeric_limits<int>::min();
    const int64_t hi = std::numeric_limits<int>::max();
    setItemCount(categoryId, static_cast<int>(sum < lo ? lo : (sum > hi ? hi : sum)));
}
