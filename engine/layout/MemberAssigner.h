#pragma once
// Implemented by a class whose layout names members: the reader asks it to keep the node
// of each named member. See MemberBinding.h for the checked cast every binding uses.
#include "engine/base/Ref.h"

namespace engine {

class Node;

class MemberAssigner {
public:
    virtual ~MemberAssigner() = default;
    // `target` is the document root or the owner, as the layout says. True when bound;
    // the reader logs every name that nobody bound.
    virtual bool onAssignMember(Ref* target, const char* memberName, Node* node) = 0;
};

}  // namespace engine
