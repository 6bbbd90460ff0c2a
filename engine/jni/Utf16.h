#pragma once
// UTF-8 <-> UTF-16 for Java strings (JNI's own "modified UTF-8" mangles characters outside
// the basic plane and embedded NULs).
#include <string>
#include <string_view>

namespace engine::jni {

// Invalid or truncated UTF-8 sequences become U+FFFD.
std::u16string utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace engine::jni
