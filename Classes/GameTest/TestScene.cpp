/*
 * Builds a scene with two columns of text items and logs what happens in it. createScene wraps the
 * layer in a scene; init adds a dark backdrop and the first column, while the second column, the
 * dialog container and the music wait until the transition has finished. Item presses arrive at
 * __testMenu, which acts on a single tag. The touch methods share touchPosition_ and dragging_:
 * onTouchBegan stores the point, onTouchMoved lets __moveLayer shift the backdrop and raise the
 * flag, and onTouchEnded lowers it. __callBackBack reads the flag to tell a press from a drag.
 */
#include "GameTest/TestScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "Common/CommFunc.h"
#include "Common/Sounds.h"
#include "GameDialog/Story/StoryDialog.h"
#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"

namespace Test {

namespace {

struct MenuEntry {
    const char* text;
    int tag;
};

constexpr MenuEntry kFirstMenu[] = {{"Prologue", 1}, {"Ending01", 2}, {"Ending02", 3},
                                    {"Ending03", 4}, {"Ending04", 5}, {"secret", 6}};
// Tag 10 equals TestScene::kStoryTag, the one tag __testMenu acts on. Other items just have their
// tag logged, which is what tells the three testText items apart.
constexpr MenuEntry kSecondMenu[] = {{"ストーリー", 10}, {"testText", 20},   {"testText", 21},       {"testText", 22},
                                     {"testText04", 41}, {"testText05", 42}, {"countDownStart", 43}, {"countDown", 44}};
constexpr float kMenuPadding = 30.0f;
constexpr float kBackdropWidth = 1280.0f;
constexpr float kTouchCutOff = 100.0f;
// A move of more than 7 points on either axis counts as a drag, but the backdrop follows only
// beyond 10 points sideways.
constexpr float kDragThreshold = 7.0f;
constexpr float kMoveThreshold = 10.0f;

struct EventName {
    int event;
    const char* name;
};
// The codes are single bits and __callBackBack compares whole values, so a combination such as 33
// (1 and 32) gets no name in the log.
constexpr EventName kEventNames[] = {
    {1, "TOUCH_DOWN"},       {2, "DRAG_INSIDE"},       {4, "DRAG_OUTSIDE"},   {8, "DRAG_ENTER"},      {16, "DRAG_EXIT"},
    {32, "TOUCH_UP_INSIDE"}, {64, "TOUCH_UP_OUTSIDE"}, {128, "TOUCH_CANCEL"}, {256, "VALUE_CHANGED"},
};

engine::Size window() { return engine::Director::getInstance()->getWinSize(); }

// Places one column at x and half the window height. An entry whose label or item cannot be
// created is left out; null comes back only when the menu itself fails, so callers test for it
// before adding.
template <std::size_t N>
engine::Menu* textMenu(TestScene* scene, const MenuEntry (&entries)[N], float x, const engine::Color3B& color) {
    std::vector<engine::MenuItem*> items;
    for (const MenuEntry& entry : entries) {
        engine::Label* label = engine::Label::createWithTTF(
            common::CommFunc::getMainFontConfig(common::CommFunc::kMainFont, 24.0f), entry.text);
        if (!label) continue;
        // The handler holds a plain pointer to the scene, so the menu must not outlive it; both
        // callers add the menu as the scene's child.
        auto* item = engine::MenuItemLabel::create(label, [scene](engine::Ref* sender) { scene->__testMenu(sender); });
        if (!item) continue;
        item->setTag(entry.tag);
        item->setColor(color);
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    if (!menu) return nullptr;
    menu->alignItemsVerticallyWithPadding(kMenuPadding);
    menu->setPosition(engine::Vec2(x, window().height / 2));
    return menu;
}

// Gives -1 for a null sender or one that is not a Node, so no menu entry should use -1 as its tag.
int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->getTag() : -1;
}

}  // namespace

engine::Scene* TestScene::createScene() {
    engine::log("TestScene::createScene");
    engine::Scene* scene = engine::Scene::create();
    TestScene* layer = create();
    // When the layer fails, the caller still gets an empty scene; when the scene fails, it gets
    // null.
    if (scene && layer) scene->addChild(layer, 0, kSceneTag);
    return scene;
}

TestScene* TestScene::create() { return engine::createAutoreleased<TestScene>(); }

// The same line as init: kept as developers know it.
TestScene::~TestScene() { engine::log("TestScene::init"); }

bool TestScene::init() {
    if (!Layer::init()) return false;
    engine::log("TestScene::init");
    backdrop_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 200), kBackdropWidth, window().height);
    if (backdrop_) {
        backdrop_->setPosition(engine::Vec2(0, 0));
        addChild(backdrop_);
    }
    if (engine::Menu* menu = textMenu(this, kFirstMenu, 80.0f, engine::Color3B(255, 0, 255))) addChild(menu);
    return true;
}

void TestScene::onEnter() {
    engine::log("TestScene::onEnter");
    Layer::onEnter();
}

void TestScene::onExit() {
    engine::log("TestScene::onExit");
    Layer::onExit();
}

void TestScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    engine::log("TestScene::onEnterTransitionDidFinish");
    // Until the transition ends, only the column from init is there to be pressed.
    if (engine::Menu* menu = textMenu(this, kSecondMenu, 300.0f, engine::Color3B(255, 255, 255))) addChild(menu);
    container_ = engine::Node::create();
    container_->setPosition(engine::Vec2(0, 0));
    addChild(container_, kDialogContainerZOrder, kDialogContainerTag);
    common::Sounds::playBgm("Sounds/game.mp3", true);
}

void TestScene::__testMenu(engine::Ref* sender) {
    engine::log("__testMenu");
    const int tag = tagOf(sender);
    engine::log("__MenuCallback tag[%d]", tag);
    if (tag != kStoryTag) return;
    if (StoryDialog* dialog = StoryDialogCreator::createLayer()) dialog->show();
}

// With a window 720 high, a touch at y 619 counts and one at y 620 does not. A null touch never
// counts, so callers may read the touch once this returns true.
bool TestScene::counts(const engine::Touch* touch) const {
    return touch && touch->getLocation().y < window().height - kTouchCutOff;
}

void TestScene::logPosition() const {
    engine::log("TestScene::onTouchMoved beforePoint[%f][%f]", static_cast<double>(touchPosition_.x),
                static_cast<double>(touchPosition_.y));
}

bool TestScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Only a counted touch replaces touchPosition_, the point __moveLayer measures from, but true
    // is returned either way.
    if (counts(touch)) {
        touchPosition_ = touch->getLocation();
        engine::log("%s : %s(%d)", "TestScene", "onTouchBegan", 143);
        logPosition();
    }
    return true;
}

void TestScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!counts(touch)) return;
    engine::log("%s : %s(%d)", "TestScene", "onTouchMoved", 156);
    __moveLayer(touch);
}

void TestScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!counts(touch)) return;
    // From here on __callBackBack treats a control event as a press again.
    dragging_ = false;
    engine::log("%s : %s(%d)", "TestScene", "onTouchEnded", 166);
    logPosition();
}

void TestScene::__moveLayer(engine::Touch* touch) {
    if (!touch || !backdrop_) return;
    const engine::Vec2 now = touch->getLocation();
    // Small jitter is ignored: dragging_ and the stored point stay as they were until one axis
    // passes 7 points.
    if (std::fabs(now.x - touchPosition_.x) <= kDragThreshold && std::fabs(now.y - touchPosition_.y) <= kDragThreshold)
        return;
    dragging_ = true;
    const float moved = now.x - touchPosition_.x;
    float x = backdrop_->getPositionX();
    // A sideways move of 8 has already set dragging_ but matches neither branch, so x stays
    // unchanged.
    if (moved < -kMoveThreshold) {
        engine::log("左に指を移動");
        x += moved;
    } else if (moved > kMoveThreshold) {
        engine::log("右に指を移動");
        x += moved;
    }
    // The next move is measured from here, so no distance is counted twice: a finger at 500, 480
    // and then 460 shifts the backdrop by -20 each time. The stored y stays where the touch began.
    touchPosition_.x = now.x;
    // The backdrop slides left by at most half its width, 640 of 1280, and never right of 0. From
    // -630 a move of -20 gives -650 and is held at -640.
    const float leftmost = -backdrop_->getContentSize().width / 2;
    backdrop_->setPositionX(std::fmin(0.0f, std::fmax(leftmost, x)));
    logPosition();
}

void TestScene::__callBackBack(engine::Ref* sender, engine::ControlEvent event) {
    if (!backEnabled_) return;
    if (dragging_) {
        engine::log("on move");
        return;
    }
    engine::log("not move");
    const int code = static_cast<int>(event);
    engine::log("__callBackBack tag[%d] controlEvent[%d] ", tagOf(sender), code);
    for (const EventName& name : kEventNames) {
        if (name.event == code) engine::log("%s", name.name);
    }
}

// The handlers from here to __metapsCallBack do nothing but log; the last two also print the
// sender's tag.
void TestScene::__callBackItems(int tag) { engine::log("TestScene::__callBackGimmickItems tag[%d]", tag); }
void TestScene::__callBackAnime(engine::Ref*) { engine::log("TestScene::__callBackGimmickAnime"); }
void TestScene::__callBackGimmick(bool) { engine::log("TestScene::__callBackGimmick"); }
void TestScene::__callBackLeft(engine::Ref*) { engine::log("__callBackLeft"); }
void TestScene::__callBackRight(engine::Ref*) { engine::log("__callBackRight"); }
void TestScene::__itemTouchHeader(engine::Ref*) { engine::log("__itemTouchHeader"); }
void TestScene::__itemPopupHeader(engine::Node*) { engine::log("__itemPopupHeader"); }
void TestScene::__itemTouchHome(engine::Ref*) { engine::log("__itemTouchHome"); }
void TestScene::__onEnterFinish(engine::Ref*) { engine::log("__onEnterFinish"); }
void TestScene::__MenuCallback(engine::Ref* sender) { engine::log("__MenuCallback tag[%d]", tagOf(sender)); }
void TestScene::__metapsCallBack(engine::Ref* sender) { engine::log("__metapsCallBack tag[%d]", tagOf(sender)); }

void TestScene::__AnimeCallBack(engine::Node*) {
    engine::log("__AnimeCallBack");
    common::Sounds::playBgm("Sounds/game.mp3", true);
}

}  // namespace Test
