#pragma once
// The talk characters and name plates of one conversation: it places the three slots of
// the box, makes the characters of "characterDic" and one plate per type, dresses the
// characters each line asks for, and runs the start and end actions the line recorded.
#include <array>

#include "Common/TypewriterScript.h"
#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {
class Action;
class Layer;
class Node;
}  // namespace engine

namespace common {
class Character;
}

namespace Typewriter {

class LayoutTypewriter;

class TypewriterCast {
public:
    explicit TypewriterCast(LayoutTypewriter* box);
    ~TypewriterCast();
    TypewriterCast(const TypewriterCast&) = delete;
    TypewriterCast& operator=(const TypewriterCast&) = delete;

    // The slots' height for a window height: height − 900, at most 190, and 60 below 0.
    static float slotHeightFor(float windowHeight);

    // Sets the slots' height and makes plate 0, then the characters of the script's
    // "characterDic" with their plates. Answers whether the script has characters.
    bool build(const engine::ValueMap& script, float windowHeight);

    // A line starts: no recorded actions; every character hidden; every plate hidden.
    void beginLine();
    // Dresses the entry's character: speaking (z-order 10, full colour) or listening
    // (z-order 5, grey), and records its slot's actions.
    void applyEntry(bool speaking, const CharacterEntry& entry);
    // The recorded actions of the left, centre and right slot; true when any ran.
    bool runStartActions(float layerWidth);
    bool runEndActions(float layerWidth);
    // Shows plate 200 + type (200: the plate without a character).
    void showPlate(int type);

    // Runs / stops an action on a slot's character and keeps the movement it started
    // (position 0 left, 1 right, 2 centre).
    void setCharacterAction(int position, int action, int type, float layerWidth);
    void stopCharacterAction(int position, int type);

    int getCharacterCount() const { return characterCount_; }
    int getCharacterType(int index) const { return types_.at(static_cast<std::size_t>(index)); }
    // The character of a type in a slot (position as in scripts), or null.
    common::Character* characterAt(int position, int type) const;

    static constexpr int kPlateTagBase = 200;
    static constexpr int kSpeakingZOrder = 10;
    static constexpr int kListeningZOrder = 5;

private:
    // Slot records in running order: left, centre, right.
    enum SlotIndex { kLeft = 0, kCenter = 1, kRight = 2, kSlotCount = 3 };
    struct SlotRecord {
        int characterType = 0;
        int startAction = 0;
        int endAction = 0;
    };

    static int slotIndexOf(int position);
    engine::Layer* slot(int index) const;
    void addPlate(int type);
    bool runActions(bool start, float layerWidth);

    engine::WeakRef<LayoutTypewriter> box_;
    int characterCount_ = 0;
    std::array<int, 5> types_{};
    std::array<SlotRecord, kSlotCount> records_{};
    std::array<engine::RefPtr<engine::Action>, kSlotCount> keptActions_{};
};

}  // namespace Typewriter
