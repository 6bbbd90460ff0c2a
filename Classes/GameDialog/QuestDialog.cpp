/*
 * Builds one button row for each quest dictionary in the quest file and turns taps on those rows
 * into received presents. On entering, setScrollContents reads the file and has
 * __createQuestButton make the rows; each row also leaves a record of its present in presents_
 * under the quest's id. The id is the row's node name as well, which is how onButton gets from a
 * tapped row back to its record. Whether a quest is cleared is worked out once, while its row is
 * built, whereas the received flag is kept by DataManager.
 */
#include "GameDialog/QuestDialog.h"

#include "BoundedFormat.h"
#include "Common/CommFunc.h"
#include "Common/DataManager.h"
#include "Common/PointManager.h"
#include "Common/SimFunc.h"
#include "Common/Sounds.h"
#include "GameDialog/GeneralDialog.h"
#include "Host/Metaps.h"
#include "MainScreen.h"
#include "engine/base/ContentFaults.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"

namespace {
// The two kinds of present that onButton can hand over. For any other item a tap plays the sound
// and does nothing more.
constexpr const char* kExpItem = "ExpItem";
constexpr const char* kPoints = "ItemNo0";
// __createQuestButton writes this key into its copy of the present, replacing any value already
// there, and onButton reads it back.
constexpr const char* kClearedKey = "cleared";
constexpr const char* kNotClearedText = "quest_not_clear";
constexpr const char* kPresentedText = "quest_item_present";
constexpr const char* kPresentRunningText = "アイテム受け取り中";
constexpr float kTextSize = 22.0f;
constexpr float kTextWidth = 280.0f;
constexpr float kTextLineHeight = 24.0f;
constexpr float kTextX = 90.0f;
constexpr float kPictureY = 40.0f;
constexpr float kDigitY = 8.0f;
const engine::Size kScrollViewSize(550.0f, 465.0f);
constexpr float kInnerWidth = 500.0f;

// The result is a reference into `map`, so `map` must outlive it. A missing key or a value that is
// not a dictionary gives one shared empty map, so callers can go on to read its fields without a
// check of their own.
const engine::ValueMap& mapField(const engine::ValueMap& map, const char* key) {
    static const engine::ValueMap kEmpty;
    auto it = map.find(key);
    return it != map.end() && it->second.getType() == engine::Value::Type::MAP ? it->second.mapRef() : kEmpty;
}

// Returns a copy, so unlike mapField the result stays usable once the map is gone.
engine::Value valueField(const engine::ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it != map.end() ? it->second : engine::Value();
}

// Adds a sprite of the sheet's frame to `parent`; a missing frame is logged and left out.
engine::Sprite* addFrameSprite(engine::Node* parent, const char* frame, const engine::Vec2& anchor,
                               const engine::Vec2& position) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) {
        engine::logContentFault(frame, "QuestDialog: no frame %s", frame);
        return nullptr;
    }
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent->addChild(sprite);
    return sprite;
}

// Divides by ten until nothing is left: 120 goes to 12, 1 and 0, which gives 3. A negative count
// never enters the loop and gives 1, matching the single 0 that is drawn for it.
int decimalDigits(int count) {
    int digits = 1;  // a count of 0 still shows its one digit
    for (int rest = count / 10; rest > 0; rest /= 10) ++digits;
    return digits;
}

// Takes a creator's result as it comes, so a dialog that could not be made just means no message.
void showMessage(GeneralDialog* dialog) {
    if (dialog) dialog->show();
}
}  // namespace

// The array is static, so the span stays valid after the return. Code that uses the bound members
// still checks metapsBtn_ and scrollPosition_ for null.
std::span<const common::MemberBinding<QuestDialog>> QuestDialog::layoutMembers() {
    static constexpr common::MemberBinding<QuestDialog> members[] = {
        common::bindMember<&QuestDialog::metapsBtn_>("metapsBtn"),
        common::bindMember<&QuestDialog::frame_>("dialogBase"),
        common::bindMember<&QuestDialog::scrollPosition_>("scrollPosition"),
    };
    return members;
}

std::span<const common::HandlerBinding<QuestDialog>> QuestDialog::layoutHandlers() {
    static constexpr common::HandlerBinding<QuestDialog> handlers[] = {
        {"onClose", &QuestDialog::onClose},
        {"onMetaps", &QuestDialog::onMetaps},
    };
    return handlers;
}

std::span<const char* const> QuestDialog::unloadedSheets() {
    static constexpr const char* sheets[] = {kSheet};
    return sheets;
}

void QuestDialog::onEnter() {
    LayoutDialog::onEnter();
    if (metapsBtn_) metapsBtn_->setVisible(false);
    // The rows are made before the cascade is set, so those lying under the frame already exist
    // when it is applied.
    setScrollContents();
    common::CommFunc::setCascadeOpacity(frame_.get());
}

void QuestDialog::onEnterTransitionDidFinish() {
    LayoutDialog::onEnterTransitionDidFinish();
    runOpening(frame_.get(), createFadeInShowAdAction("inters_quest"));
}

bool QuestDialog::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    const engine::Vec2 at = touch ? touch->getLocation() : engine::Vec2();
    engine::log("x:%f, y:%f ", static_cast<double>(at.x), static_cast<double>(at.y));
    return LayoutDialog::onTouchBegan(touch, event);
}

bool QuestDialog::__clearedQuest(const engine::ValueMap& quest) { return common::SimFunc::clearedQuest(quest); }

void QuestDialog::setScrollContents() {
    if (!scrollPosition_) {
        engine::log("QuestDialog: no scrollPosition in the layout; no quests shown");
        return;
    }
    scrollView_ = engine::ui::ScrollView::create();
    scrollView_->setContentSize(kScrollViewSize);
    scrollView_->setPosition(engine::Vec2(0.0f, 0.0f));
    // Anchored by its top left corner, the view hangs down from scrollPosition_ instead of rising
    // from it.
    scrollView_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    scrollView_->setBounceEnabled(true);
    scrollView_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scrollPosition_->addChild(scrollView_);

    const engine::ValueVector quests = engine::FileUtils::getValueVectorFromFile(common::SimFunc::kQuestFile);
    const int n = static_cast<int>(quests.size());
    scrollView_->setInnerContainerSize(engine::Size(kInnerWidth, static_cast<float>(n + 1) * kRowPitch));

    // Rows are placed from the top down while y grows upwards, so the row number counts down. With
    // 3 quests the container is 4 * 95 = 380 high and the row tops lie at 345, 250 and 155, that
    // is row * 95 - 35. An entry left out does not use up a number, so it makes no hole between
    // rows; as n still counts it, the spare space ends up at the bottom.
    int row = n + 1;
    for (const engine::Value& quest : quests) {
        if (quest.getType() != engine::Value::Type::MAP) {
            engine::log("QuestDialog: a quest that is not a dictionary is left out");
            continue;
        }
        engine::ui::Button* button = __createQuestButton(quest.asValueMap());
        button->addTouchEventListener(this, &QuestDialog::onButton);
        const engine::Size size = button->getContentSize();
        button->setPosition(
            engine::Vec2(size.width / 2.0f, static_cast<float>(row) * kRowPitch - size.height / 2.0f - kFirstRowGap));
        scrollView_->addChild(button);
        --row;
    }
}

engine::ui::Button* QuestDialog::__createQuestButton(const engine::ValueMap& quest) {
    // The sheet has to be in the cache first: the row's own picture and the sprites from
    // addFrameSprite are all looked up there by frame name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kSheetTexture);
    const engine::ValueMap& present = mapField(quest, "present_item");
    const std::string id = common::SimFunc::questId(quest);

    engine::ui::Button* row = engine::ui::Button::create();
    row->setName(id);
    row->setTag(0);
    row->loadTextureNormal("quest_waku.png", engine::ui::Widget::TextureResType::PLIST);
    // Read after the picture is loaded, since the marks, the present and the digits are placed
    // from this size.
    const engine::Size size = row->getContentSize();
    const float w = size.width;
    const float h = size.height;

    if (common::CommFunc::mapKeyExists(quest, "text")) {
        engine::Label* text =
            engine::Label::createWithTTF(valueField(quest, "text").asString(), common::CommFunc::kMainFont, kTextSize,
                                         engine::Size::ZERO, engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
        if (text) {
            text->setColor(engine::Color3B::BLACK);
            // A fixed width with a height of 0 wraps the text and lets the label grow with its
            // lines; the anchor at half height keeps it centred on the same spot.
            text->setDimensions(kTextWidth, 0.0f);
            text->setLineHeight(kTextLineHeight);
            text->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            text->setPosition(engine::Vec2(kTextX, h * 0.45f));
            row->addChild(text);
        }
    }

    const bool cleared = __clearedQuest(quest);
    // The mark's top edge stands kFirstRowGap above the row. On the first of 3 rows that is 345 +
    // 35 = 380, just the top of the container, so the gap must not become smaller than this
    // offset.
    if (cleared) addFrameSprite(row, "clear.png", engine::Vec2(0.0f, 1.0f), engine::Vec2(0.0f, h + kFirstRowGap));

    // onButton does not look at the received flag itself, so a received row depends on being
    // disabled here.
    if (common::DataManager::getInstance()->isQuestItemReceived(id.c_str())) {
        addFrameSprite(row, "item_ok.png", engine::Vec2(0.5f, 0.5f), engine::Vec2(w - kPresentInset, h / 2.0f));
        row->setEnabled(false);
    } else {
        row->setEnabled(true);
        const bool points = valueField(present, "item").asString() == kPoints;
        addFrameSprite(row, points ? "quest_item2.png" : "quest_item.png", engine::Vec2(0.5f, 0.0f),
                       engine::Vec2(w - kPresentInset, kPictureY));

        const int count = valueField(present, "count").asInt();
        const int digits = decimalDigits(count);
        // The strip reaches from the centre of the first digit to the centre of the last, hence
        // one pitch less than there are digits. Its middle anchor keeps the number centred under
        // the picture, whatever its length.
        const float stripWidth = static_cast<float>(digits - 1) * kDigitPitch;
        engine::Node* strip = engine::Node::create();
        strip->setContentSize(engine::Size(stripWidth, 1.0f));
        strip->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        strip->setPosition(engine::Vec2(w - kPresentInset, 0.0f));
        row->addChild(strip);
        int rest = count < 0 ? 0 : count;
        // Draws from the units leftwards. For 120 the strip is 48 wide and the digits 0, 2 and 1
        // go to x = 48, 24 and 0.
        for (int j = 1; j <= digits; ++j, rest /= 10) {
            const std::string frame = boundedFormat(50, "QuestNum/quest%d.png", rest % 10);
            addFrameSprite(strip, frame.c_str(), engine::Vec2(0.5f, 0.0f),
                           engine::Vec2(stripWidth - static_cast<float>(j - 1) * kDigitPitch, kDigitY));
        }
    }

    // The quest itself is not kept, so the record must hold all that onButton needs. Ids have to
    // differ: a second quest with the same id would replace the first one's record, and both rows
    // would then give the later present.
    engine::ValueMap record = present;
    record[kClearedKey] = engine::Value(cleared);
    presents_[id] = engine::Value(record);
    return row;
}

void QuestDialog::onButton(engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
    // The listener is called at each stage of a touch; acting on ENDED alone gives one response
    // per tap.
    if (event != engine::ui::Widget::TouchEventType::ENDED) return;
    engine::log("QuestDialog::onButton");
    common::Sounds::playSE(kForwardSound);

    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const std::string id = button->getName();
    auto found = presents_.find(id);
    if (found == presents_.end() || found->second.getType() != engine::Value::Type::MAP) return;
    // A copy, so the receiving methods do not work on a reference into presents_.
    const engine::ValueMap present = found->second.asValueMap();
    const std::string item = valueField(present, "item").asString();
    const bool cleared = valueField(present, kClearedKey).asBool();

    if (item == kExpItem) {
        if (!cleared) {
            showMessage(GeneralDialogCreator::createLayer(kNotClearedText));
            // Played on top of the forward sound, which has already started for every finished
            // tap.
            common::Sounds::playSE(kRefusedSound);
        } else if (isMainScreenPresentRunning()) {
            showMessage(GeneralDialogCreator::createLayer(true, kPresentRunningText));
        } else {
            receiveExpItems(id, present);
        }
    } else if (item == kPoints) {
        if (cleared) {
            receivePoints(sender, id, present);
        } else {
            showMessage(GeneralDialogCreator::createLayer(kNotClearedText));
        }
    }
}

// The flag is stored before the items are announced. The count travels as the tag of a plain node,
// because the notification's argument is an object and not a number. The two close notices follow
// the items, and hiding this dialog comes last.
void QuestDialog::receiveExpItems(const std::string& questId, const engine::ValueMap& present) {
    common::DataManager::getInstance()->setQuestItemReceived(questId.c_str(), true);
    engine::Node* items = engine::Node::create();
    items->setTag(valueField(present, "count").asInt());
    auto* center = engine::NotificationCenter::getInstance();
    center->postNotification("sim_exp_item_present", items);
    center->postNotification("sim_main_menu_dialog_close");
    center->postNotification("sim_menu_close");
    hide();
}

// The row is dimmed and disabled in place, not rebuilt, so the received mark takes the place of
// the picture and count only when the rows are next made. The points are credited even if `sender`
// is not a widget.
void QuestDialog::receivePoints(engine::Ref* sender, const std::string& questId, const engine::ValueMap& present) {
    common::DataManager::getInstance()->setQuestItemReceived(questId.c_str(), true);
    common::PointManager::setAddPoint(valueField(present, "count").asInt());
    if (auto* row = dynamic_cast<engine::ui::Widget*>(sender)) {
        row->setEnabled(false);
        row->setColor(engine::Color3B(180, 180, 180));
    }
    showMessage(GeneralDialogCreator::createLayer(kPresentedText));
}

// With no MainScreen found for this dialog the answer is false, so an EXP present is then not held
// back.
bool QuestDialog::isMainScreenPresentRunning() const {
    const MainScreen* screen = MainScreen::above(this);
    return screen && screen->isPresentRunning();
}

void QuestDialog::onClose(engine::Ref*, engine::ControlEvent) {
    engine::log("QuestDialog::onClose");
    common::Sounds::playSE(kCloseSound);
    engine::NotificationCenter::getInstance()->postNotification("sim_main_menu_dialog_close");
    // Belongs to the close button alone: receiveExpItems also posts the close notice and hides the
    // dialog, but leaves this check out.
    common::SimFunc::checkDailyBonus();
    hide();
}

void QuestDialog::onMetaps(engine::Ref*, engine::ControlEvent) {
    engine::log("QuestDialog::onMetaps");
    common::Sounds::playSE(kCloseSound);
    Ads::Metaps::offerWall();
}

QuestDialog* QuestDialogCreator::createLayer() { return common::DialogCreator<QuestDialog>::createDialog(); }
