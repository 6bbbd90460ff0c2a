#include "GameDialog/EvolutionDialog.h"

#include "BoundedFormat.h"
#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/SimFunc.h"
#include "Common/Sounds.h"
#include "GameDialog/AfterEvolutionRoad.h"
#include "GameDialog/ReviewDialog.h"
#include "GameNotifications.h"
#include "Host/GoogleAnalytics.h"
#include "Host/Metaps.h"
#include "Host/SnsShare.h"
#include "engine/events/NotificationCenter.h"

namespace {

constexpr std::size_t kPathLimit = 255;
constexpr std::size_t kEventLimit = 200;
constexpr std::size_t kShareTextLimit = 300;
// The level a character has right after its first evolution; reviewIsDue compares against it.
constexpr int kFirstEvolutionLevel = 2;

// A missing field reads as an empty string, so an incomplete record still gives usable event
// names.
std::string textOf(const engine::ValueMap& record, const char* key) {
    const auto it = record.find(key);
    return it == record.end() ? std::string() : it->second.asString();
}

}  // namespace

std::span<const common::MemberBinding<EvolutionDialog>> EvolutionDialog::layoutMembers() {
    static constexpr common::MemberBinding<EvolutionDialog> members[] = {
        common::bindMember<&EvolutionDialog::metapsBtn_>("metapsBtn"),
        common::bindMember<&EvolutionDialog::frame_>("dialogBase"),
        common::bindMember<&EvolutionDialog::charaNameBase_>("charaNameBase"),
        common::bindMember<&EvolutionDialog::charaPosition_>("charaPosition"),
        common::bindMember<&EvolutionDialog::presentItemCounts_>("presentItemCounts"),
        common::bindMember<&EvolutionDialog::twitterBtn_>("twitterBtn"),
        common::bindMember<&EvolutionDialog::fbBtn_>("fbBtn"),
    };
    return members;
}

std::span<const common::HandlerBinding<EvolutionDialog>> EvolutionDialog::layoutHandlers() {
    static constexpr common::HandlerBinding<EvolutionDialog> handlers[] = {
        {"onClose", &EvolutionDialog::onClose},
        {"onMetaps", &EvolutionDialog::onMetaps},
        {"onSNS", &EvolutionDialog::onSNS},
    };
    return handlers;
}

void EvolutionDialog::onEnter() {
    LayoutDialog::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(this, &EvolutionDialog::sharedCallback,
                                                           GameNotification::kSnsShareLevelUp);
    if (metapsBtn_) metapsBtn_->setVisible(false);
    common::CommFunc::setCascadeOpacity(frame_.get());
    const std::string key = characterKey_.asString();
    setCharacterInfo(common::SimFunc::getMainCharacterPicBookInfo(key.c_str()));
    if (charaNameBase_) charaNameBase_->setVisible(false);
    common::Sounds::playSE("Sounds/levelup.mp3");
    const std::string action = boundedFormat(kEventLimit, "Level_%s", textOf(record_, "level").c_str());
    const std::string label =
        boundedFormat(kEventLimit, "%s_%s", textOf(record_, "name").c_str(), textOf(record_, "key").c_str());
    Ext::GoogleAnalytics::trackEvent("LevelUp", action.c_str(), label.c_str(), 0);
}

void EvolutionDialog::onExit() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // The base class runs last, mirroring onEnter, where it runs first.
    LayoutDialog::onExit();
}

void EvolutionDialog::setCharacterInfo(const engine::ValueMap& record) {
    const auto no = record.find("no");
    const int number = no == record.end() ? 0 : no->second.asInt();
    namePicturePath_ = boundedFormat(kPathLimit, "ccbResources/PicBookDialog/MainCharaDetail/Name/no%02d.png", number);
    characterPicturePath_ =
        boundedFormat(kPathLimit, "ccbResources/PicBookDialog/MainCharaDetail/Character/chara%02d.png", number);
    record_ = record;
    unloadTextureWhenFreed(characterPicturePath_);
    unloadTextureWhenFreed(namePicturePath_);

    if (charaNameBase_) {
        if (engine::Sprite* name = engine::Sprite::create(namePicturePath_)) {
            const engine::Size plate = charaNameBase_->getContentSize();
            name->setPosition(plate.width / 2, plate.height / 2);
            charaNameBase_->addChild(name);
        }
    }
    if (charaPosition_) {
        if (engine::Sprite* picture = engine::Sprite::create(characterPicturePath_)) charaPosition_->addChild(picture);
    }
    if (presentItemCounts_) {
        const auto present = record.find("level_up_present_count");
        const int count = present == record.end() ? -1 : present->second.asInt();
        for (engine::Node* child : presentItemCounts_->getChildren()) child->setVisible(child->getTag() == count);
    }
}

void EvolutionDialog::onSNS(engine::Ref* sender, engine::ControlEvent /*event*/) {
    engine::log("EvolutionDialog::onSNS");
    std::string text;
    if (common::CommFunc::mapKeyExists(record_, "name")) {
        text = common::CommFunc::getShareText(record_.at("name").asString().c_str()).asString();
        // The limit counts bytes and leaves one for a terminator, so at most 299 bytes remain.
        if (text.size() >= kShareTextLimit) {
            // The share buffer's length, without splitting a character.
            std::size_t end = kShareTextLimit - 1;
            while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
            text.resize(end);
        }
    }
    auto* button = dynamic_cast<engine::Node*>(sender);
    // The tag selects the network; a sender that is not a node gives 0.
    const int network = button ? button->getTag() : 0;
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    if (network == kShareTwitter) {
        Ext::SnsShare::showTweetDialog(text.c_str(), characterPicturePath_.c_str());
        // The flag is tested before it is set, so only a first share is announced. This dialog
        // observes the notification too, so sharedCallback runs during the post.
        if (!shared_) center->postNotification(GameNotification::kSnsShareLevelUp);
    } else if (network == kShareFacebook) {
        Ext::SnsShare::showFbDialog(text.c_str(), characterPicturePath_.c_str());
        if (!shared_) center->postNotification(GameNotification::kSnsShareLevelUp);
    } else if (network == kShareLine) {
        Ext::SnsShare::showLineDialog(text.c_str());
    }
    // Set after any press, whichever network was chosen, so later presses still open the share
    // dialog but announce nothing.
    shared_ = true;
}

void EvolutionDialog::onMetaps(engine::Ref* /*sender*/, engine::ControlEvent /*event*/) {
    engine::log("EvolutionDialog::onMetaps");
    common::Sounds::playSE(kForwardSound);
    Ads::Metaps::offerWall();
}

// No request is due during app review or once the player has reviewed. Otherwise it is held back
// only for the first evolution of a first playthrough: 0 clears at level 2 gives false, while 0
// clears at level 3, or 1 clear at level 2, gives true.
bool EvolutionDialog::reviewIsDue() {
    common::DataManager* data = common::DataManager::getInstance();
    if (data->isAppStatusInReview() || data->isReviewed()) return false;
    return data->getTotalGameClear() != 0 || data->getMainCharacterLevel() != kFirstEvolutionLevel;
}

void EvolutionDialog::onClose(engine::Ref* /*sender*/, engine::ControlEvent /*event*/) {
    engine::log("EvolutionDialog::onClose");
    common::Sounds::playSE(kCloseSound);
    // A review dialog that cannot be created is treated like one that is not due, so the evolution
    // still reaches its end.
    ReviewDialog* review = reviewIsDue() ? ReviewDialogCreator::createLayer() : nullptr;
    if (review) {
        review->show();
    } else {
        // The grandparent is the main screen that will hold the conversation. It is looked up
        // before hide(), while the parent chain is still intact; a missing parent passes null,
        // which ends the road at once.
        AfterEvolutionRoad::run(getParent() ? getParent()->getParent() : nullptr);
    }
    hide();
}

// Sets the flag on any post of the share notification, including one sent from outside this
// dialog, so the share is not announced again from here.
void EvolutionDialog::sharedCallback(engine::Ref* /*object*/) {
    engine::log("シェアしたので、これ以上ポイントを付与しません");
    shared_ = true;
}

// Ends the evolution directly, without the closing message or the search for a conversation that
// AfterEvolutionRoad::run performs.
void EvolutionDialog::__textBoxClose(engine::Ref* /*object*/) { AfterEvolutionRoad::postTalkEnd(); }

EvolutionDialog* EvolutionDialogCreator::createLayer(const char* characterKey) {
    EvolutionDialog* dialog = common::DialogCreator<EvolutionDialog>::createDialog();
    // The key is handed over before the caller can show the dialog, which is what onEnter relies
    // on. A failed creation returns null.
    if (dialog) dialog->setCharacterKey(characterKey);
    return dialog;
}
