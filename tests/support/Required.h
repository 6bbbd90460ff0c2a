#pragma once
// For test helpers that look a node up: the pointer, or the test fails (a thrown error gtest
// reports) instead of going on with null.
#include <stdexcept>
#include <string>

namespace testsupport {

template <class T>
T* required(T* found, const std::string& what) {
    if (!found) throw std::runtime_error("missing: " + what);
    return found;
}

}  // namespace testsupport
