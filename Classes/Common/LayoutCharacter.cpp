/*
 * Ties the part names of a character layout to sprite fields; a part that is absent or not a
 * sprite leaves its getter returning null.
 */
#include "Common/LayoutCharacter.h"

std::span<const common::MemberBinding<LayoutCharacter>> LayoutCharacter::layoutMembers() {
    // Static because the returned span only points at this table.
    static constexpr common::MemberBinding<LayoutCharacter> members[] = {
        common::bindMember<&LayoutCharacter::body_>("body"),   common::bindMember<&LayoutCharacter::me_>("me"),
        common::bindMember<&LayoutCharacter::mayu_>("mayu"),   common::bindMember<&LayoutCharacter::kuchi_>("kuchi"),
        common::bindMember<&LayoutCharacter::etc01_>("etc01"), common::bindMember<&LayoutCharacter::etc02_>("etc02"),
        common::bindMember<&LayoutCharacter::etc03_>("etc03"),
    };
    return members;
}

void LayoutCharacter::completedAnimationSequenceNamed(const char*) {}
