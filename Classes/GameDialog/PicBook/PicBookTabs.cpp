/*
 * Restacks the two tab frames, delays a page's ready callback through an engine action, and reads
 * record fields with a fallback.
 */
#include "GameDialog/PicBook/PicBookTabs.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"

namespace picbook {

void raiseTabFrame(engine::Node* mainCharaFrame, engine::Node* enemyFrame, int tab) {
    const bool main = isMainCharaTab(tab);
    // Both orders are set on each call, so a switch undoes the last one: tab 2 gives 0 and 1.
    if (mainCharaFrame) mainCharaFrame->setLocalZOrder(main ? 1 : 0);
    if (enemyFrame) enemyFrame->setLocalZOrder(main ? 0 : 1);
}

void runReadyDelay(engine::Node* page, const std::function<void()>& setReady) {
    page->runAction(
        engine::Sequence::create(engine::DelayTime::create(kReadyDelay), engine::CallFunc::create(setReady)));
}

engine::Value field(const engine::ValueMap& record, const char* key) {
    const auto found = record.find(key);
    return found == record.end() ? engine::Value() : found->second;
}

}  // namespace picbook
