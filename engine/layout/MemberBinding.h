#pragma once
// The checked cast behind every member binding: a node of the expected kind replaces the
// member (a RefPtr: the old one released, the new one retained); a node of another kind
// empties the member and writes the engine's assertion line naming the member and the class.
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

// Writes the assertion line for a member whose node is of the wrong kind.
inline void reportWrongMemberKind(const char* memberName, const char* className) {
    const std::string message = std::string(className) + ": member \"" + memberName + "\" is not of the expected kind";
    engine::check(false, "member kind", message.c_str());
}

// Only a strong reference may hold a bound member: a raw pointer would need a retain and a
// release by hand, so there is no overload for one.
template <class T>
bool assignLayoutMember(RefPtr<T>& member, Node* node, const char* memberName, const char* className) {
    T* typed = dynamic_cast<T*>(node);
    member.reset(typed);
    if (!typed) {
        reportWrongMemberKind(memberName, className);
        return false;
    }
    return true;
}

}  // namespace engine
