#pragma once
// Puts elements on a main screen the way the game does: walking prey, dropped EXP items (no physics)
// at the prey's z-order, presented items (physics bodies falling onto the floor) from the top of the
// window, and plain sprites.
#include "EnemyCharacter.h"
#include "GameItems/ExpItem.h"
#include "MainGame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace bench {

constexpr const char* kSheet = "ccbResources/MainGame/Menus.plist";
constexpr const char* kSheetPicture = "ccbResources/MainGame/Menus.png";
constexpr const char* kPlainFrame = "ExpItem/exp_item00.png";

enum class FieldKind { Prey, DroppedItems, PresentedItems, PlainSprites };

inline const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Prey:
            return "prey";
        case FieldKind::DroppedItems:
            return "dropped";
        case FieldKind::PresentedItems:
            return "presented";
        default:
            return "sprites";
    }
}

// Elements `first` to `first + count - 1` of a field: each index has its own place.
inline void addToField(MainGame* screen, FieldKind kind, int count, int first = 0) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    for (int i = first; i < first + count; ++i) {
        switch (kind) {
            case FieldKind::Prey: {
                EnemyCharacter* prey = EnemyCharacter::create();
                prey->setPosition(static_cast<float>(60 + (i * 45) % 520), 300.0f + static_cast<float>(i % 4) * 120.0f);
                screen->addChild(prey, 0, MainGame::kEnemyTag);
                break;
            }
            case FieldKind::DroppedItems: {
                ExpItem* item = ExpItem::createItem(false);
                item->setPosition(static_cast<float>(80 + (i * 37) % 480), 250.0f + static_cast<float>(i % 10) * 50.0f);
                screen->addChild(item, MainGame::kDroppedExpItemZ, MainGame::kExpItemTag);
                break;
            }
            case FieldKind::PresentedItems: {
                ExpItem* item = ExpItem::createItem(true);
                item->setPosition(window.width / 2, window.height - 100.0f);
                screen->addChild(item, MainGame::kPresentedExpItemZ, MainGame::kExpItemTag);
                break;
            }
            case FieldKind::PlainSprites: {
                engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet, kSheetPicture);
                engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(kPlainFrame);
                if (!sprite) sprite = engine::Sprite::create();
                sprite->setPosition(static_cast<float>(40 + (i * 53) % 560),
                                    200.0f + static_cast<float>(i % 16) * 50.0f);
                screen->addChild(sprite, i % 7);
                break;
            }
        }
    }
}

// The busiest main screen: 12 prey, 60 dropped items and 40 presented ones.
inline void fillBusiest(MainGame* screen) {
    addToField(screen, FieldKind::Prey, 12);
    addToField(screen, FieldKind::DroppedItems, 60);
    addToField(screen, FieldKind::PresentedItems, 40);
}

}  // namespace bench
