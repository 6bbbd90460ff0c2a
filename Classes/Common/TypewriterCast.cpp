/*
 * Places the characters and name plates of a conversation in the box's three slots and changes
 * them line by line. build() runs first and adds everything as children tagged by character type;
 * later calls find them again through those tags. For each line, beginLine() hides all and clears
 * the slot records, applyEntry() shows and dresses a character and notes its actions, and
 * runStartActions() and runEndActions() play what was noted. Actions started by
 * setCharacterAction() are kept separately per slot so that they can be stopped later.
 */
#include "Common/TypewriterCast.h"

#include <algorithm>

#include "Common/Character.h"
#include "Common/CharacterName.h"
#include "Common/LayoutTypewriter.h"
#include "Common/TypewriterCharacterAction.h"
#include "Common/TypewriterTypes.h"
#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"

namespace Typewriter {

TypewriterCast::TypewriterCast(LayoutTypewriter* box) : box_(box) {}

TypewriterCast::~TypewriterCast() = default;

// Keeps the slots between 0 and 190 above the bottom. A window height of 1136 gives 236, cut to
// 190; 1000 gives 100; 900 gives 0, which stands; 800 gives -100, which becomes 60 and not 0.
float TypewriterCast::slotHeightFor(float windowHeight) {
    float y = windowHeight - 900.0f;
    if (y > 190.0f) {
        y = 190.0f;
    } else if (y < 0.0f) {
        y = 60.0f;
    }
    return y;
}

// Translates a script position into a slot index. The result -1 must be checked before it is used
// on the per-slot arrays; slot() itself accepts it and returns null.
int TypewriterCast::slotIndexOf(int position) {
    switch (position) {
        case kPositionLeft:
            return kLeft;
        case kPositionRight:
            return kRight;
        case kPositionCenter:
            return kCenter;
        default:
            return -1;
    }
}

engine::Layer* TypewriterCast::slot(int index) const {
    // The box is fetched at each call and may be null, in which case there are no slots and
    // callers skip their work.
    LayoutTypewriter* box = box_.get();
    if (!box) return nullptr;
    switch (index) {
        case kLeft:
            return box->getLeftSlot();
        case kCenter:
            return box->getCenterSlot();
        case kRight:
            return box->getRightSlot();
        default:
            return nullptr;
    }
}

void TypewriterCast::addPlate(int type) {
    LayoutTypewriter* box = box_.get();
    engine::Node* holder = box ? box->getName() : nullptr;
    if (!holder) return;
    common::CharacterName* plate = common::CharacterName::create(type);
    if (!plate) return;
    const engine::Size size = holder->getContentSize();
    plate->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    plate->setPosition(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    plate->setVisible(false);
    // The offset tag is how showPlate finds the plate for a type, so both must use the same base.
    holder->addChild(plate, 0, kPlateTagBase + type);
}

bool TypewriterCast::build(const engine::ValueMap& script, float windowHeight) {
    const float y = slotHeightFor(windowHeight);
    engine::log("roomPointY:%f", static_cast<double>(y));
    for (int index : {kLeft, kRight, kCenter})
        if (engine::Layer* s = slot(index)) s->setPositionY(y);

    types_.fill(0);
    // The plate for type 0 is added before the script is examined, so it exists even when build
    // returns false for want of "characterDic". The slot heights are set by then too.
    addPlate(0);
    if (script.find("characterDic") == script.end()) return false;

    const std::vector<int> types = TypewriterScript::readCharacterTypes(script);
    characterCount_ = static_cast<int>(types.size());
    for (int i = characterCount_; i >= 1; --i) {
        const int type = types[static_cast<std::size_t>(i - 1)];
        // Characters are numbered from 1 here, so the script's character count must stay below the
        // size of types_. Number 1 stands left, 2 right, and 3 or higher in the centre.
        types_[static_cast<std::size_t>(i)] = type;
        const int index = i == 1 ? kLeft : (i == 2 ? kRight : kCenter);
        engine::Layer* place = slot(index);
        common::Character* character = common::Character::create(static_cast<GameSetting::characterTypeTag>(type));
        if (character && place) {
            character->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            character->setPosition(engine::Vec2(0.0f, 0.0f));
            character->setVisible(true);
            // The type serves as the tag, and characterAt later searches the slot by it. A line
            // must therefore name the same type and position as the script's character list.
            place->addChild(character, 0, type);
        } else {
            engine::log("TypewriterLayer: character %d (type %d) could not be placed", i, type);
        }
        addPlate(type);
    }
    return true;
}

void TypewriterCast::beginLine() {
    // Must run before the entries of a new line are applied; otherwise a slot not mentioned in
    // that line would repeat the actions of the previous one.
    records_.fill(SlotRecord{});
    for (int index : {kLeft, kCenter, kRight}) {
        if (engine::Layer* s = slot(index))
            for (engine::Node* child : s->getChildren()) child->setVisible(false);
    }
    LayoutTypewriter* box = box_.get();
    if (engine::Node* holder = box ? box->getName() : nullptr)
        for (engine::Node* plate : holder->getChildren()) plate->setVisible(false);
}

common::Character* TypewriterCast::characterAt(int position, int type) const {
    engine::Layer* s = slot(slotIndexOf(position));
    return s ? dynamic_cast<common::Character*>(s->getChildByTag(type)) : nullptr;
}

void TypewriterCast::applyEntry(bool speaking, const CharacterEntry& entry) {
    const int index = slotIndexOf(entry.position);
    if (index < 0) {
        engine::log("__creatCharacter posTag couldn't be found");
        return;
    }
    // Moves the whole centre slot onto the left slot's x for 0 or the right slot's for 1; other
    // values leave it where it is. This happens before the character lookup, so it takes effect
    // even if that fails.
    if (entry.position2) {
        engine::Layer* center = slot(kCenter);
        engine::Layer* from = *entry.position2 == 0 ? slot(kLeft) : (*entry.position2 == 1 ? slot(kRight) : nullptr);
        if (center && from) center->setPositionX(from->getPositionX());
    }
    common::Character* character = characterAt(entry.position, entry.characterType);
    if (!character) {
        engine::log("__creatCharacter characterType %d stands in no such slot", entry.characterType);
        return;
    }
    character->setCharacter(static_cast<GameSetting::characterTypeTag>(entry.characterType));
    character->setVisible(true);
    character->setImageItemBody(entry.body, entry.bodyFlag);
    character->setImageItemMe(entry.me, entry.meFlag);
    character->setImageItemMayu(entry.mayu, entry.mayuFlag);
    character->setImageItemKuchi(entry.kuchi, entry.kuchiFlag);
    character->setImageItemEtc01(entry.etc01);
    character->setImageItemEtc02(entry.etc02);
    character->setImageItemEtc03(entry.etc03);
    if (speaking) {
        character->setLocalZOrder(kSpeakingZOrder);
        character->setAnime(0);
    } else {
        character->setLocalZOrder(kListeningZOrder);
        character->setAnimeWaitShade(0);
    }
    SlotRecord& record = records_[static_cast<std::size_t>(index)];
    record.characterType = entry.characterType;
    // Only positive types overwrite. If two entries of one line use the same slot, the later one
    // sets the character, but an action noted by the earlier one remains when the later has 0, and
    // then runs on the later character.
    if (entry.actionStartType > 0) record.startAction = entry.actionStartType;
    if (entry.actionEndType > 0) record.endAction = entry.actionEndType;
}

bool TypewriterCast::runActions(bool start, float layerWidth) {
    bool ran = false;
    for (int index : {kLeft, kCenter, kRight}) {
        const SlotRecord& record = records_[static_cast<std::size_t>(index)];
        const int action = start ? record.startAction : record.endAction;
        if (action <= 0) continue;
        // Set before the character is looked up, so true means that an action was noted for some
        // slot, not that one really started.
        ran = true;
        engine::Layer* s = slot(index);
        auto* character = s ? dynamic_cast<common::Character*>(s->getChildByTag(record.characterType)) : nullptr;
        TypewriterCharacterAction::run(character, action, layerWidth);
    }
    return ran;
}

bool TypewriterCast::runStartActions(float layerWidth) { return runActions(true, layerWidth); }

bool TypewriterCast::runEndActions(float layerWidth) { return runActions(false, layerWidth); }

void TypewriterCast::showPlate(int type) {
    LayoutTypewriter* box = box_.get();
    engine::Node* holder = box ? box->getName() : nullptr;
    if (engine::Node* plate = holder ? holder->getChildByTag(kPlateTagBase + type) : nullptr) plate->setVisible(true);
}

void TypewriterCast::setCharacterAction(int position, int action, int type, float layerWidth) {
    const int index = slotIndexOf(position);
    if (index < 0) {
        engine::log("__actionType posTag couldn't be found");
        return;
    }
    // Only an action that was really started replaces the kept one. Actions begun by runActions
    // are not kept, so stopCharacterAction cannot end them.
    if (engine::Action* started = TypewriterCharacterAction::run(characterAt(position, type), action, layerWidth))
        keptActions_[static_cast<std::size_t>(index)] = started;
}

void TypewriterCast::stopCharacterAction(int position, int type) {
    const int index = slotIndexOf(position);
    if (index < 0) {
        engine::log("__actionType posTag couldn't be found");
        return;
    }
    auto& kept = keptActions_[static_cast<std::size_t>(index)];
    // The type must be the one the action was started with, since the action is stopped on the
    // character found by it. The kept action is dropped afterwards whether or not a character was
    // found.
    if (common::Character* character = characterAt(position, type); character && kept)
        character->stopAction(kept.get());
    kept.reset();
}

}  // namespace Typewriter
