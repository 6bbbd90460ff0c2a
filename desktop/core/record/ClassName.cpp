/*
 * Names an object by its dynamic type, falling back to the raw typeid name when demangling fails.
 */
#include "desktop/core/record/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/base/Ref.h"

namespace desktop {

std::string classNameOf(const engine::Ref& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    // The demangler allocates with malloc, so the buffer must go to free.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

}  // namespace desktop
