/*
 * Runs a one-shot prize draw. onEnter deals the prize pictures out under random covers and writes
 * each prize's code into the tag of its cover's control, so the touch handler needs only that tag.
 * onCover locks play to one cover, stores prize_ once that cover is faded enough, and starts the
 * fade that ends in showResult(). After that prize_ steers everything: the picture shown, the
 * payment in onClose() and the advertisement rate in hide().
 */
#include "GameDialog/ScratchDialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Common/CommFunc.h"
#include "Common/PointManager.h"
#include "Common/Sounds.h"
#include "GameItems/MenuButtonLayer.h"
#include "Host/AdManager.h"
#include "Host/GoogleAnalytics.h"
#include "Host/Metaps.h"
#include "MainScreen.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Seams.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrameCache.h"

namespace {
constexpr const char* kPlacement = "inters_scratch";
constexpr int kBreadRate = 100;
constexpr float kCoverFadeSeconds = 1.0f;
constexpr float kResultPauseSeconds = 0.3f;
constexpr int kAllScreenShowTag = 30;

// One row per prize code. presentedItems is both the amount and the switch between the two ways of
// paying in onClose(), so a row with 0 pays a point, not nothing.
struct PrizePayment {
    int prize;
    int presentedItems;  // 0: one point instead
    const char* label;
};
constexpr PrizePayment kPayments[] = {
    {ScratchDialog::kBread, 0, "EnemyAdventItem"},
    {ScratchDialog::kOneItem, 1, "ExpItem1count"},
    {ScratchDialog::kTenItems, 10, "ExpItem10count"},
};

void postTagged(const char* name, int tag) {
    engine::Node* object = engine::Node::create();
    object->setTag(tag);
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}
}  // namespace

ScratchDialog::~ScratchDialog() { engine::log("ScratchDialog::~ScratchDialog"); }

std::span<const common::MemberBinding<ScratchDialog>> ScratchDialog::layoutMembers() {
    // Static, because the returned span only points at the array and would dangle if the array
    // were an ordinary local.
    static constexpr common::MemberBinding<ScratchDialog> members[] = {
        common::bindMember<&ScratchDialog::metapsBtn_>("metapsBtn"),
        common::bindMember<&ScratchDialog::frame_>("dialogBase"),
        common::bindMember<&ScratchDialog::scratchs_>("scratchs"),
        common::bindMember<&ScratchDialog::itemSprites_>("itemSprites"),
        common::bindMember<&ScratchDialog::covers_>("covers"),
        common::bindMember<&ScratchDialog::results_>("results"),
        common::bindMember<&ScratchDialog::present0_>("present0"),
        common::bindMember<&ScratchDialog::present1_>("present1"),
        common::bindMember<&ScratchDialog::present10_>("present10"),
    };
    return members;
}

std::span<const common::HandlerBinding<ScratchDialog>> ScratchDialog::layoutHandlers() {
    static constexpr common::HandlerBinding<ScratchDialog> handlers[] = {
        {"onCover", &ScratchDialog::onCover},
        {"onClose", &ScratchDialog::onClose},
        {"onMetaps", &ScratchDialog::onMetaps},
    };
    return handlers;
}

std::span<const char* const> ScratchDialog::unloadedSheets() {
    static constexpr const char* sheets[] = {kSheet};
    return sheets;
}

void ScratchDialog::onEnter() {
    LayoutDialog::onEnter();
    if (metapsBtn_) metapsBtn_->setVisible(false);
    placePrizes();
    common::CommFunc::setCascadeOpacity(frame_.get());
}

// Deals out up to kCoverCount prizes, each under a cover of its own. It needs a freshly read
// layout, because it overwrites the control tags it searches by.
void ScratchDialog::placePrizes() {
    if (!itemSprites_ || !covers_) {
        engine::log("ScratchDialog: the layout lacks itemSprites or covers; no prizes placed");
        return;
    }
    std::vector<int> usedCovers;
    const std::vector<engine::Node*> prizes = itemSprites_->getChildren();
    for (engine::Node* prizeNode : prizes) {
        if (usedCovers.size() >= static_cast<size_t>(kCoverCount)) {
            // No free cover is left for it: hidden, and it draws nothing.
            engine::log("ScratchDialog: more than %d prizes in the layout; prize %d left out", kCoverCount,
                        prizeNode->getTag());
            prizeNode->setVisible(false);
            continue;
        }
        // Cover tags run from 1 to 6, which keeps 0 free for "none" in scratchedCover_: a draw of
        // 14 gives 14 % 6 + 1 = 3. Taken numbers are drawn again; the size check above guarantees
        // that a free one is left.
        int cover = 0;
        do {
            cover = static_cast<int>(engine::Random::draw32() % kCoverCount) + 1;
        } while (std::find(usedCovers.begin(), usedCovers.end(), cover) != usedCovers.end());
        usedCovers.push_back(cover);

        // Drawn for each placed prize, though only a bread sprite acts on it.
        const int change = static_cast<int>(engine::Random::draw32() & 1u);
        engine::log("%d : 1なら変更", change);
        auto* sprite = dynamic_cast<engine::Sprite*>(prizeNode);
        const bool breadTurns = sprite && prizeNode->getTag() == kBread && change == 1;
        if (breadTurns) {
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kSheetTexture);
            sprite->setSpriteFrame("scratch_item00.png");
            // Must come before the control takes over the tag below: the turned bread then counts
            // as 1 in onCover(), showResult() and onClose(), and pays an EXP item instead of a
            // point.
            sprite->setTag(kOneItem);
        }

        engine::Node* coverNode = covers_->getChildByTag(cover);
        engine::Node* control = coverNode ? coverNode->getChildByTag(kCoverControlTag) : nullptr;
        if (!control) {
            engine::log("ScratchDialog: cover %d or its control is missing from the layout", cover);
        } else {
            // Replaces kCoverControlTag with the prize code, which onCover() reads back.
            control->setTag(prizeNode->getTag());
            prizeNode->setPosition(coverNode->getPosition());
        }

        // Measured after the frame change, so the mark fits the new picture: at 100 by 50 it sits
        // at (50, 14). As a child of the sprite it moves along with it.
        if (breadTurns) {
            if (engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("scratch_1.png")) {
                const engine::Size size = sprite->getContentSize();
                mark->setPosition(engine::Vec2(size.width / 2.0f, size.height * 0.28f));
                sprite->addChild(mark);
            }
        }
    }
}

void ScratchDialog::onEnterTransitionDidFinish() {
    LayoutDialog::onEnterTransitionDidFinish();
    common::Sounds::playBgm(kMusic, true);
    if (itemSprites_) itemSprites_->setVisible(true);
    // Only the scale is reset; the frame keeps its opacity.
    if (frame_) {
        frame_->setScale(0.9f);
        frame_->runAction(createFadeInSpawn());
    }
}

bool ScratchDialog::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    const engine::Vec2 at = touch ? touch->getLocation() : engine::Vec2();
    engine::log("x:%f, y:%f ", static_cast<double>(at.x), static_cast<double>(at.y));
    return LayoutDialog::onTouchBegan(touch, event);
}

// Each accepted event takes kScratchStep off the cover's opacity. A fully opaque cover goes from
// 255 to 235, already below kDecidedOpacity, so its first scratch decides the game.
void ScratchDialog::onCover(engine::Ref* sender, engine::ControlEvent) {
    if (!scratchEnabled_) return;
    auto* control = dynamic_cast<engine::Node*>(sender);
    engine::Node* cover = control ? control->getParent() : nullptr;
    if (!cover) return;
    // Only the first cover touched can be scratched.
    if (scratchedCover_ > 0 && scratchedCover_ != cover->getTag()) return;
    const int prizeUnder = control->getTag();
    // The mask keeps the result within a byte: 10 - 20 = -10 becomes 246, which lies above
    // kDecidedOpacity and decides nothing.
    const int opacity = (static_cast<int>(cover->getOpacity()) - kScratchStep) & 255;
    cover->setOpacity(static_cast<uint8_t>(opacity));
    if (opacity != 255) scratchedCover_ = cover->getTag();
    if (opacity > kDecidedOpacity) return;

    // Blocks scratches during the fade and afterwards, as nothing here sets the flag back. prize_
    // must be stored now because showResult() reads it 1.3 seconds later, after the fade and the
    // pause.
    scratchEnabled_ = false;
    prize_ = prizeUnder;
    cover->runAction(engine::Sequence::create(engine::FadeTo::create(kCoverFadeSeconds, 0),
                                              engine::DelayTime::create(kResultPauseSeconds),
                                              engine::CallFunc::create([this] { showResult(); })));
}

void ScratchDialog::showResult() {
    common::Sounds::playSE("Sounds/trumpet.mp3");
    if (results_) results_->setVisible(true);
    engine::Sprite* picture = prize_ == kOneItem    ? present1_.get()
                              : prize_ == kTenItems ? present10_.get()
                              : prize_ == kBread    ? present0_.get()
                                                    : nullptr;
    if (picture) picture->setVisible(true);
    if (scratchs_) scratchs_->setVisible(false);
    setMenuButtonsVisible(false);
}

// showResult() hides the buttons and onClose() brings them back; without a MainScreen above the
// dialog both calls do nothing.
void ScratchDialog::setMenuButtonsVisible(bool visible) {
    if (MainScreen* screen = MainScreen::above(this)) screen->setMenuButtonsVisible(visible);
}

void ScratchDialog::onClose(engine::Ref*, engine::ControlEvent) {
    engine::log("ScratchDialog::onClose");
    common::Sounds::playSE(kCloseSound);
    setMenuButtonsVisible(true);
    const char* label = "";
    // The codes in kPayments are distinct, so at most one row pays: prize_ 10 posts 10 items,
    // prize_ 0 adds one point. An unlisted code pays nothing, but the event is still tracked and
    // the dialog hidden.
    for (const PrizePayment& payment : kPayments) {
        if (payment.prize != prize_) continue;
        label = payment.label;
        if (payment.presentedItems == 0) {
            common::PointManager::setAddPoint(1);
        } else {
            postTagged("sim_exp_item_present", payment.presentedItems);
        }
    }
    Ext::GoogleAnalytics::trackEvent("Scratch", "PresentItem", label, 0);
    hide();
}

void ScratchDialog::hide() {
    engine::log("ScratchDialog::hide");
    int rate = Ads::AdManager::getFrequency(kPlacement);
    if (prize_ == kBread) {
        engine::log("焼きたてパンをプレゼントしたので100％広告を表示");
        rate = kBreadRate;
    }
    Ads::AdManager::showAllScreenImageProbability(rate);
    LayoutDialog::hide();
}

void ScratchDialog::onMetaps(engine::Ref*, engine::ControlEvent) {
    engine::log("ScratchDialog::onMetaps");
    common::Sounds::playSE(kForwardSound);
    Ads::Metaps::offerWall();
}

// The music is switched back here and not in onClose(), so it happens however the dialog leaves
// the stage.
void ScratchDialog::onExit() {
    postTagged("main_game_all_screen_show", kAllScreenShowTag);
    common::Sounds::playBgm();
    LayoutDialog::onExit();
}

ScratchDialog* ScratchDialogCreator::createLayer() { return common::DialogCreator<ScratchDialog>::createDialog(); }
