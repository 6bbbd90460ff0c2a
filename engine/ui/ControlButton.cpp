/*
 * Keeps a button's look in tables keyed by state and works out the whole appearance again after
 * each change to them. The title and background setters store a value and call needsLayout, which
 * looks up the current state's values through forState, updates one shared label, swaps the
 * background child and then settles the size. The layingOut_ flag stops that pass from re-entering
 * itself. The press zoom runs apart from the layout: setHighlighted scales the node and later puts
 * the saved scale back.
 */
#include "engine/ui/ControlButton.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"

namespace engine {
namespace {

bool isFontFile(const std::string& font) {
    auto endsWith = [&](const char* suffix) {
        const std::string s(suffix);
        return font.size() >= s.size() && font.compare(font.size() - s.size(), s.size(), s) == 0;
    };
    return endsWith(".ttf") || endsWith(".otf") || endsWith(".TTF") || endsWith(".OTF");
}

}  // namespace

// Looks for the state's own entry, then for the NORMAL one, and returns null when neither exists
// so that the getter can supply a default. What counts is that the key is present, not what it
// holds: an empty title stored for a state is used as it is and hides the label instead of falling
// back. The pointer leads into the map, so it must not be used after the entry is erased.
template <class T>
const T* ControlButton::forState(const std::map<State, T>& table, State state) {
    if (auto it = table.find(state); it != table.end()) return &it->second;
    if (auto it = table.find(State::NORMAL); it != table.end()) return &it->second;
    return nullptr;
}

ControlButton* ControlButton::create() { return createAutoreleased<ControlButton>(); }

ControlButton* ControlButton::create(ui::Scale9Sprite* background) {
    return createAutoreleasedWith<ControlButton>(
        [&](ControlButton& b) { return b.initWithLabelAndBackgroundSprite(nullptr, background); });
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontFile, float fontSize) {
    return createAutoreleasedWith<ControlButton>([&](ControlButton& b) {
        if (!b.init()) return false;
        // Font and size go in before the title. While the title is empty and there is no label,
        // needsLayout skips the label step, so the label is first created with its font and size
        // already known.
        b.setTitleTTFForState(fontFile, State::NORMAL);
        b.setTitleTTFSizeForState(fontSize, State::NORMAL);
        b.setTitleForState(title, State::NORMAL);
        return true;
    });
}

ControlButton* ControlButton::create(Label* title, ui::Scale9Sprite* background) {
    return createAutoreleasedWith<ControlButton>(
        [&](ControlButton& b) { return b.initWithLabelAndBackgroundSprite(title, background); });
}

bool ControlButton::init() { return initWithLabelAndBackgroundSprite(nullptr, nullptr); }

bool ControlButton::initWithLabelAndBackgroundSprite(Label* title, ui::Scale9Sprite* background) {
    if (!Control::init()) return false;
    if (title) {
        titleLabel_ = title;
        addChild(title, 1);
        // The label's own values become the NORMAL entries because needsLayout writes the table
        // values back to the label. Without this copy the layout below would blank its text.
        titles_[State::NORMAL] = title->getString();
        titleColors_[State::NORMAL] = title->getColor();
        titleSizes_[State::NORMAL] = title->getFontSize();
        titleFonts_[State::NORMAL] = title->usesTTF() ? title->getTTFConfig().fontFilePath : title->getSystemFontName();
    }
    if (background) backgrounds_[State::NORMAL] = background;
    needsLayout();
    return true;
}

// --- per state ---

void ControlButton::setTitleForState(const std::string& title, State state) {
    titles_[state] = title;
    needsLayout();
}

std::string ControlButton::getTitleForState(State state) const {
    const std::string* title = forState(titles_, state);
    return title ? *title : std::string();
}

void ControlButton::setTitleColorForState(const Color3B& color, State state) {
    titleColors_[state] = color;
    needsLayout();
}

Color3B ControlButton::getTitleColorForState(State state) const {
    const Color3B* color = forState(titleColors_, state);
    return color ? *color : Color3B::WHITE;
}

void ControlButton::setTitleTTFForState(const std::string& font, State state) {
    titleFonts_[state] = font;
    needsLayout();
}

std::string ControlButton::getTitleTTFForState(State state) const {
    const std::string* font = forState(titleFonts_, state);
    return font ? *font : std::string();
}

void ControlButton::setTitleTTFSizeForState(float size, State state) {
    titleSizes_[state] = size;
    needsLayout();
}

float ControlButton::getTitleTTFSizeForState(State state) const {
    const float* size = forState(titleSizes_, state);
    return size ? *size : 12.0f;
}

void ControlButton::setBackgroundSpriteForState(ui::Scale9Sprite* sprite, State state) {
    if (sprite) {
        backgrounds_[state] = sprite;
    } else {
        // Erasing the entry lets forState fall back to the NORMAL background. A stored null would
        // be found as the state's own entry and leave it with no background.
        backgrounds_.erase(state);
    }
    needsLayout();
}

ui::Scale9Sprite* ControlButton::getBackgroundSpriteForState(State state) const {
    const RefPtr<ui::Scale9Sprite>* sprite = forState(backgrounds_, state);
    return sprite ? sprite->get() : nullptr;
}

// A null frame leaves the present background in place, unlike a null sprite passed to
// setBackgroundSpriteForState, which clears it.
void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* frame, State state) {
    if (!frame) {
        log("ControlButton::setBackgroundSpriteFrameForState: no frame given; ignored");
        return;
    }
    setBackgroundSpriteForState(ui::Scale9Sprite::createWithSpriteFrame(frame), state);
}

// --- size and behaviour ---

void ControlButton::setPreferredSize(const Size& size) {
    preferredSize_ = size;
    needsLayout();
}

void ControlButton::setContentSize(const Size& size) {
    // During a layout pass the size goes straight to Control; otherwise it would be stored as a
    // preferred size and override the title's size from then on.
    if (layingOut_) {
        Control::setContentSize(size);
        return;
    }
    setPreferredSize(size);
}

void ControlButton::setAdjustBackgroundImage(bool adjust) {
    adjustBackground_ = adjust;
    needsLayout();
}

void ControlButton::setMargins(float horizontal, float vertical) {
    marginH_ = horizontal;
    marginV_ = vertical;
    needsLayout();
}

void ControlButton::setLabelAnchorPoint(const Vec2& anchor) {
    labelAnchor_ = anchor;
    needsLayout();
}

// The scale is saved once on the way in and restored on the way out, with zoomed_ marking which
// side the button is on. Without that flag a repeated highlight would start from the enlarged
// scale, going from 1.0 to 1.1 and then to 1.21. Scale changes made from outside while zoomed are
// lost on release.
void ControlButton::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    const bool zoom = highlighted && zoomOnTouchDown_ && isEnabled();
    if (zoom && !zoomed_) {
        scaleXBeforeZoom_ = getScaleX();
        scaleYBeforeZoom_ = getScaleY();
        setScale(scaleXBeforeZoom_ * scaleRatio_, scaleYBeforeZoom_ * scaleRatio_);
        zoomed_ = true;
    } else if (!zoom && zoomed_) {
        setScale(scaleXBeforeZoom_, scaleYBeforeZoom_);
        zoomed_ = false;
    }
}

void ControlButton::ensureTitleLabel() {
    if (titleLabel_) return;
    titleLabel_ = Label::create();
    addChild(titleLabel_, 1);
}

// The order of the steps matters: the label needs its font and text before it can be measured, and
// the size must be known before the background and label are placed. A call made during the pass
// returns at once, so anything it stored waits for the next pass.
void ControlButton::needsLayout() {
    if (layingOut_) return;
    layingOut_ = true;
    const State state = getState();

    // Title.
    const std::string title = getTitleForState(state);
    // A button that never had a title gets no label; once a label exists it is updated even for an
    // empty title, so that it can be hidden.
    if (!title.empty() || titleLabel_) {
        ensureTitleLabel();
        const std::string font = getTitleTTFForState(state);
        const float size = getTitleTTFSizeForState(state);
        if (isFontFile(font)) {
            const TTFConfig& current = titleLabel_->getTTFConfig();
            // The config is set only when something differs. The size is compared without its
            // fraction, so 18.5 counts as 18.
            if (!titleLabel_->usesTTF() || current.fontFilePath != font || current.fontSize != static_cast<int>(size))
                titleLabel_->setTTFConfig(TTFConfig(font, size));
        } else if (titleLabel_->getSystemFontSize() != size) {
            titleLabel_->setSystemFontSize(size);
        }
        titleLabel_->setString(title);
        titleLabel_->setColor(getTitleColorForState(state));
        titleLabel_->setVisible(!title.empty());
    }

    // Background of the state.
    ui::Scale9Sprite* background = getBackgroundSpriteForState(state);
    if (background != currentBackground_) {
        // The outgoing sprite is detached without cleanup because its table entry may bring it
        // back in another state.
        if (currentBackground_) removeChild(currentBackground_, false);
        currentBackground_ = background;
        if (background) addChild(background, -1);
    }

    // Size.
    Size size = getContentSize();
    // Both dimensions must be positive for the preferred size to count. If no branch applies, the
    // button keeps its current content size.
    if (preferredSize_.width > 0.0f && preferredSize_.height > 0.0f) {
        size = preferredSize_;
    } else if (adjustBackground_ && titleLabel_ && !title.empty()) {
        const Size& text = titleLabel_->getContentSize();
        // The margin is added on both sides: a 100 by 20 title with the default margins of 24 and
        // 12 gives 148 by 44.
        size = Size(text.width + marginH_ * 2.0f, text.height + marginV_ * 2.0f);
    } else if (ui::Scale9Sprite* normal = getBackgroundSpriteForState(State::NORMAL)) {
        size = normal->getOriginalSize();
    }
    Control::setContentSize(size);

    const Vec2 centre(size.width / 2.0f, size.height / 2.0f);
    if (currentBackground_) {
        currentBackground_->setPreferredSize(size);
        currentBackground_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        currentBackground_->setPosition(centre);
    }
    if (titleLabel_) {
        titleLabel_->setAnchorPoint(labelAnchor_);
        // The anchor serves as both the label's own anchor and its relative place in the button,
        // so (0, 0.5) puts the text's left edge on the button's left edge.
        titleLabel_->setPosition(size.width * labelAnchor_.x, size.height * labelAnchor_.y);
    }
    layingOut_ = false;
}

}  // namespace engine
