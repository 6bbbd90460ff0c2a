// Property-list reader: any bytes give a value or a clean refusal, and whatever the writer
// makes of a value reads back to a document that writes out the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/PropertyList.h"

namespace {
[[noreturn]] void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "plist_fuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Value root;
    std::string error;
    if (!engine::PropertyList::parse(reinterpret_cast<const char*>(data), size, root, error)) {
        if (!root.isNull()) fail("a refused document left a value", root.description());
        if (error.empty()) fail("a refused document gave no reason", "");
        return 0;
    }
    const std::string written = engine::PropertyList::toXml(root);
    engine::Value again;
    if (!engine::PropertyList::parse(written.data(), written.size(), again, error))
        fail("the writer's document does not read back", error + "\n" + written);
    const std::string rewritten = engine::PropertyList::toXml(again);
    if (rewritten != written)
        fail("a written document changes when read and written again", written + "\n---\n" + rewritten);
    return 0;
}
