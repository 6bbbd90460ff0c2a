/*
 * Fills one page of the picture book from a record and leads back to the list. The creator stores
 * the tab and the number, onEnter finds the matching record, and setCharacterInfo turns it into
 * pictures, text, stars and a completion rate. It also keeps the record and the picture path,
 * which the share buttons use later. The tab and close buttons wait for ready_ and both leave
 * through showList, which builds the list before giving up the page.
 */
#include "GameDialog/PicBook/PicBookDetailDialog.h"

#include <cstdio>

#include "Common/CommFunc.h"
#include "Common/SimFunc.h"
#include "Common/Sounds.h"
#include "GameDialog/PicBook/PicBookListDialog.h"
#include "GameDialog/PicBook/PicBookTabs.h"
#include "GameNotifications.h"
#include "Host/Metaps.h"
#include "Host/SnsShare.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"

using common::Sounds;
using picbook::field;

namespace {

constexpr float kTextFontSize = 16;
constexpr float kTextLineHeight = 18;

// A picture of the page; a missing one is logged and left out.
engine::Sprite* pagePicture(const std::string& path) {
    // An empty path skips the load and is reported like a file that cannot be read. Callers have
    // to expect null.
    engine::Sprite* picture = path.empty() ? nullptr : engine::Sprite::create(path);
    if (!picture) engine::log("PicBookDetailDialog: no picture %s", path.c_str());
    return picture;
}

}  // namespace

// Ties node names in the layout to members. The code that fills the page checks the nodes it
// touches for null, so a layout lacking one loses that part of the page and the rest is still
// filled.
std::span<const common::MemberBinding<PicBookDetailDialog>> PicBookDetailDialog::layoutMembers() {
    static constexpr common::MemberBinding<PicBookDetailDialog> members[] = {
        common::bindMember<&PicBookDetailDialog::metapsBtn_>("metapsBtn"),
        common::bindMember<&PicBookDetailDialog::dialogBase_>("dialogBase"),
        common::bindMember<&PicBookDetailDialog::frames_>("frames"),
        common::bindMember<&PicBookDetailDialog::mainCharaFrame_>("mainCharaFrame"),
        common::bindMember<&PicBookDetailDialog::enemyFrame_>("enemyFrame"),
        common::bindMember<&PicBookDetailDialog::charaNameBase_>("charaNameBase"),
        common::bindMember<&PicBookDetailDialog::charaPosition_>("charaPosition"),
        common::bindMember<&PicBookDetailDialog::enemyInfo_>("enemyInfo"),
        common::bindMember<&PicBookDetailDialog::mainCharaInfo_>("mainCharaInfo"),
        common::bindMember<&PicBookDetailDialog::stars_>("stars"),
        common::bindMember<&PicBookDetailDialog::completeLabel_>("completeLabel"),
        common::bindMember<&PicBookDetailDialog::charaText_>("charaText"),
    };
    return members;
}

std::span<const common::HandlerBinding<PicBookDetailDialog>> PicBookDetailDialog::layoutHandlers() {
    // Static for the sake of the returned span, which refers to this array after the call ends.
    static constexpr common::HandlerBinding<PicBookDetailDialog> handlers[] = {
        {"onTab", &PicBookDetailDialog::onTab},
        {"onClose", &PicBookDetailDialog::onClose},
        {"onMetaps", &PicBookDetailDialog::onMetaps},
        {"onSNS", &PicBookDetailDialog::onSNS},
    };
    return handlers;
}

// Needs setPage to have run: tab_ decides where the record is looked up and no_ which one it is.
void PicBookDetailDialog::onEnter() {
    LayoutDialog::onEnter();
    if (metapsBtn_) metapsBtn_->setVisible(false);
    const bool main = picbook::isMainCharaTab(tab_);
    picbook::raiseTabFrame(mainCharaFrame_.get(), enemyFrame_.get(), tab_);
    // The two info nodes exclude each other. They are set here as well as in setCharacterInfo, so
    // they are right even when no record is found.
    if (enemyInfo_) enemyInfo_->setVisible(!main);
    if (mainCharaInfo_) mainCharaInfo_->setVisible(main);
    common::CommFunc::setCascadeOpacity(dialogBase_.get());
    if (main) {
        setCharacterInfo(common::SimFunc::getMainCharacterPicBookInfo(no_));
        return;
    }
    // Prey have no lookup by number here, so the file's entries are scanned and the first match
    // wins. Entries that are not maps are passed over before their "no" is read.
    for (const engine::Value& entry : engine::FileUtils::getValueVectorFromFile(common::SimFunc::kEnemiesFile)) {
        if (entry.getType() == engine::Value::Type::MAP && field(entry.asValueMap(), "no").asInt() == no_) {
            setCharacterInfo(entry.asValueMap());
            return;
        }
    }
    engine::log("PicBookDetailDialog: no prey of number %d; the page stays as laid out", no_);
}

void PicBookDetailDialog::onEnterTransitionDidFinish() {
    LayoutDialog::onEnterTransitionDidFinish();
    // Until this delay has run, onTab and onClose return at once, which keeps a press during the
    // opening from leaving the page half shown. Sharing does not wait for it.
    picbook::runReadyDelay(this, [this] { ready_ = true; });
}

// Handles both kinds of record; tab_, not the record, decides which picture folders and which
// completion rate apply. The pictures are added as children and earlier ones are not removed, so
// it is meant to run once per page.
void PicBookDetailDialog::setCharacterInfo(const engine::ValueMap& record) {
    const bool main = picbook::isMainCharaTab(tab_);
    const int no = field(record, "no").asInt();
    char namePath[255];
    char picturePath[255];
    if (main) {
        // Forms pad the number in both paths: number 3 gives "no03.png" and "zukan_chara03.png".
        std::snprintf(namePath, sizeof namePath, "ccbResources/PicBookDialog/MainCharaDetail/Name/no%02d.png", no);
        std::snprintf(picturePath, sizeof picturePath,
                      "ccbResources/PicBookDialog/MainCharaDetail/Character/zukan_chara%02d.png", no);
    } else {
        // Prey pad it in the large picture alone and put the rarity in front: a "rare" record with
        // number 3 gives "name_no3.png" and "rare_no03.png".
        std::snprintf(namePath, sizeof namePath, "ccbResources/PicBookDialog/EnemyDetail/Name/name_no%d.png", no);
        std::snprintf(picturePath, sizeof picturePath, "ccbResources/PicBookDialog/EnemyDetail/Character/%s_no%02d.png",
                      field(record, "rarity").asString().c_str(), no);
    }

    if (mainCharaInfo_) mainCharaInfo_->setVisible(main);
    if (enemyInfo_) enemyInfo_->setVisible(!main);
    // The full-width percent sign takes three bytes in UTF-8 and is plain text to snprintf. Even
    // the longest int, at 11 characters, fits with it and the terminator in 15 bytes.
    char rate[20];
    std::snprintf(
        rate, sizeof rate, "%d％",
        main ? common::SimFunc::getMainCharacterCompleteRate() : common::SimFunc::getEnemyCharacterCompleteRate());
    if (completeLabel_) completeLabel_->setString(rate);

    nameImagePath_ = namePath;
    characterImagePath_ = picturePath;
    // A copy, because the caller's record may belong to the file contents read in onEnter, which
    // are gone by the time onSNS needs the name.
    record_ = record;
    // Both paths are registered whether or not their pictures load below.
    unloadTextureWhenFreed(characterImagePath_);
    unloadTextureWhenFreed(nameImagePath_);

    if (engine::Sprite* name = pagePicture(nameImagePath_); name && charaNameBase_) {
        // Anchored at the middle of its left edge, so names of different widths start at the same
        // point and grow to the right.
        name->setAnchorPoint(engine::Vec2(0, 0.5f));
        charaNameBase_->addChild(name);
    }
    if (engine::Sprite* picture = pagePicture(characterImagePath_); picture && charaPosition_) {
        // The tag lets the picture be found again among the children of charaPosition_.
        charaPosition_->addChild(picture, 0, kCharacterPictureTag);
    }

    if (charaText_) {
        if (common::CommFunc::mapKeyExists(record, "description")) {
            charaText_->setString(field(record, "description").asString());
        }
        // Set even without a description, so text left from the layout gets the same font.
        charaText_->setTTFConfig(common::CommFunc::getMainFontConfig(common::CommFunc::kMainFont, kTextFontSize));
        charaText_->setLineHeight(kTextLineHeight);
    }

    if (common::CommFunc::mapKeyExists(record, "star") && stars_) {
        // Slots are numbered by tag. With "star" at 3, slots 1 to 3 have their lit star shown and
        // slot 4 is passed over. Stars are switched on but not off, so the layout has to start
        // with them hidden.
        const int lit = field(record, "star").asInt();
        for (engine::Node* slot : stars_->getChildren()) {
            if (slot->getTag() > lit) continue;
            if (engine::Node* star = slot->getChildByTag(kLitStarTag)) star->setVisible(true);
        }
    }
}

void PicBookDetailDialog::onSNS(engine::Ref* sender, engine::ControlEvent) {
    engine::log("PicBookDetailDialog::onSNS");
    Sounds::playSE(kForwardSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node counts as network 0, which matches no case, so nothing is
    // shared.
    const int network = button ? button->getTag() : 0;
    std::string text;
    // record_ is empty when onEnter found no record; the share text then stays empty.
    if (common::CommFunc::mapKeyExists(record_, "name")) {
        text = common::CommFunc::getShareText(field(record_, "name").asString().c_str()).asString();
    }
    // Copied: a share may end with this page gone.
    const std::string picture = characterImagePath_;
    switch (network) {
        case kShareTwitter:
            Ext::SnsShare::showTweetDialog(text.c_str(), picture.c_str());
            engine::NotificationCenter::getInstance()->postNotification(GameNotification::kSnsSharePicBook);
            break;
        case kShareFacebook:
            Ext::SnsShare::showFbDialog(text.c_str(), picture.c_str());
            engine::NotificationCenter::getInstance()->postNotification(GameNotification::kSnsSharePicBook);
            break;
        // LINE receives the text without the picture, and this case posts no share notification,
        // unlike the other two.
        case kShareLine:
            Ext::SnsShare::showLineDialog(text.c_str());
            break;
        default:
            break;
    }
}

void PicBookDetailDialog::onTab(engine::Ref* sender, engine::ControlEvent) {
    if (!ready_) return;
    engine::log("PicBookDetailDialog::onTab");
    Sounds::playSE(kForwardSound);
    auto* button = dynamic_cast<engine::Node*>(sender);
    // Pressing the tab already open plays the sound and does nothing more.
    if (!button || button->getTag() == tab_) return;
    showList(button->getTag(), button);
}

void PicBookDetailDialog::onClose(engine::Ref*, engine::ControlEvent) {
    if (!ready_) return;
    engine::log("PicBookDetailDialog::onClose");
    Sounds::playSE(kCloseSound);
    // Goes back to the list of the same tab instead of leaving the book. No tab button was
    // pressed, so none is hidden.
    showList(tab_);
}

void PicBookDetailDialog::showList(int tab, engine::Node* pressedTab) {
    // The reference keeps the new list alive while this page hides, before show hands it on. It is
    // made first so that a failure leaves the page untouched.
    engine::RefPtr<PicBookListDialog> list(PicBookListDialogCreator::createLayer(tab));
    if (!list) {
        engine::log("PicBookDetailDialog: no list of tab %d; the page stays", tab);
        return;
    }
    // Hidden only once the list exists; otherwise a failed switch would leave the page without its
    // button.
    if (pressedTab) pressedTab->setVisible(false);
    hide();
    list->show();
}

void PicBookDetailDialog::onMetaps(engine::Ref*, engine::ControlEvent) {
    engine::log("PicBookDetailDialog::onMetaps");
    Sounds::playSE(kForwardSound);
    Ads::Metaps::offerWall();
}

PicBookDetailDialog* PicBookDetailDialogCreator::createLayer(int tab, int no) {
    PicBookDetailDialog* dialog = common::DialogCreator<PicBookDetailDialog>::createDialog();
    // The number is not checked here. An unknown one shows up in onEnter, which logs it and leaves
    // the page as laid out.
    if (dialog) dialog->setPage(tab, no);
    return dialog;
}
