/*
 * Lays out a group of items around the menu's origin and turns one touch at a time into item
 * selection. onTouchBegan picks the item under the finger, onTouchMoved moves the selection as the
 * finger slides, and onTouchEnded activates whatever is still selected. tracking_ and
 * selectedItem_ carry that state between calls, and the listener is attached only between onEnter
 * and onExit.
 */
#include "engine/ui/Menu.h"

#include "engine/events/Touch.h"
#include "engine/scene/Director.h"

namespace engine {

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithItem(MenuItem* item) { return createWithArray({item}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAutoreleasedWith<Menu>(&Menu::initWithArray, items);
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    setPosition(win.width / 2.0f, win.height / 2.0f);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    int z = 0;
    // Null entries are skipped, and later items get a higher z.
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    return true;
}

std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> out;
    for (Node* child : getChildren())
        if (auto* item = dynamic_cast<MenuItem*>(child)) out.push_back(item);
    return out;
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<MenuItem*> list = items();
    // Starting at minus one padding cancels the extra gap added by the loop. Two items 40 high
    // with padding 10 give 90, so their centres land at 25 and -25, first item on top. Hidden
    // items take up room too.
    float height = -padding;
    for (MenuItem* item : list) height += item->getContentSize().height * item->getScaleY() + padding;
    float y = height / 2.0f;
    for (MenuItem* item : list) {
        const float h = item->getContentSize().height * item->getScaleY();
        item->setPosition(0.0f, y - h / 2.0f);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<MenuItem*> list = items();
    float width = -padding;
    for (MenuItem* item : list) width += item->getContentSize().width * item->getScaleX() + padding;
    float x = -width / 2.0f;
    for (MenuItem* item : list) {
        const float w = item->getContentSize().width * item->getScaleX();
        item->setPosition(x + w / 2.0f, 0.0f);
        x += w + padding;
    }
}

MenuItem* Menu::getItemForTouch(Touch* touch) const {
    if (!touch) return nullptr;
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const std::vector<MenuItem*> list = items();
    // Walks backwards so that the later child wins where items overlap.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        MenuItem* item = *it;
        if (item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while one is being tracked.
    if (tracking_ || !enabled_ || !isRunning() || !isVisibleInTree()) return false;
    MenuItem* item = getItemForTouch(touch);
    if (!item) return false;
    tracking_ = true;
    selectedItem_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!tracking_) return;
    MenuItem* item = getItemForTouch(touch);
    // The item is null when the finger is off all items; tracking goes on, so sliding back selects
    // again.
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch*, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    // Tracking is reset and both objects are retained before activate, because its action may
    // remove the item or the whole menu.
    RefPtr<Menu> self(this);
    RefPtr<MenuItem> item(selectedItem_);
    selectedItem_ = nullptr;
    if (!item) return;
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Forgets a removed item so that later touch events don't reach it through a stale pointer.
    if (child && child == selectedItem_) selectedItem_ = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::onEnter() {
    Layer::onEnter();
    touchListener_.attach(this, true);
}

void Menu::onExit() {
    touchListener_.detach();
    // A touch cut short here must not leave tracking_ set, or onTouchBegan would refuse touches
    // when the menu is shown again.
    tracking_ = false;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    Layer::onExit();
}

}  // namespace engine
