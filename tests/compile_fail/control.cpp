// Compiles: every use the other snippets get wrong, spelled right.
#include "engine/ui/Control.h"

#include "compile_fail/Classes.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Ref.h"
#include "engine/layout/MemberBinding.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/MenuItem.h"

namespace compilefail {

void rightUses(engine::Scheduler& scheduler, Ticker* ticker, engine::MenuItem* item, engine::Control* control) {
    scheduler.schedule(&Ticker::tick, ticker, 0.0f, false);
    ticker->schedule(&Ticker::tick, 1.0f);
    item->setTarget(ticker, &Ticker::onMenu);
    control->addTargetWithActionForControlEvents(ticker, &Ticker::onTap, engine::ControlEvent::TOUCH_UP_INSIDE);
    engine::CallFunc::create(ticker, &Ticker::done);
    // adoptRef takes over the reference the new object starts with; a plain RefPtr would add
    // another and leak the first.
    const engine::RefPtr<Ticker> adopted = engine::adoptRef(new Ticker);
    // Needs the parentheses: a raw pointer does not convert to a RefPtr implicitly.
    const engine::RefPtr<Ticker> retained(ticker);
    // The target keeps its type, which shows it to be a Ref; a void* is refused.
    scheduler.schedule([](float) {}, ticker, 0.0f, false, "key");
    engine::RefPtr<Ticker> member;
    engine::assignLayoutMember(member, ticker, "ticker", "Owner");
}

}  // namespace compilefail
