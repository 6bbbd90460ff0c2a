// A layout member held by a raw pointer: it would need a retain and a release by hand.
#include "compile_fail/Classes.h"
#include "engine/layout/MemberBinding.h"

void misuse(engine::Node* node) {
    compilefail::Ticker* member = nullptr;
    engine::assignLayoutMember(member, node, "ticker", "Owner");
}
