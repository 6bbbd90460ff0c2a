#include "desktop/core/record/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace desktop {

std::string classNameOf(const engine::Ref& object) {
    // Waiting for a class looks at every node each frame: demangle each type once.
    static std::unordered_map<std::type_index, std::string> known;
    const std::type_index type(typeid(object));
    if (const auto it = known.find(type); it != known.end()) return it->second;
    const char* mangled = typeid(object).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return known.emplace(type, status == 0 && readable ? std::string(readable.get()) : std::string(mangled))
        .first->second;
}

}  // namespace desktop
