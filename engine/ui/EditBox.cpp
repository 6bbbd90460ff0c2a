/*
 * Runs a text field whose text lives in text_ and is mirrored into a label by refreshLabel. A tap
 * leads to openKeyboard, which makes this box the single focused one; insertText and
 * deleteBackward then edit the text and report through textChanged, and pressReturn or
 * closeKeyboard ends the session. The delegate is called through tellDelegate, which keeps the box
 * alive during the callback. Lengths and deletions are counted in UTF-8 characters, not bytes.
 */
#include "engine/ui/EditBox.h"

#include "engine/base/Log.h"

namespace engine::ui {
namespace {

// The box being edited, held without ownership. closeKeyboard, onExit and the destructor each
// clear it so that it doesn't outlive the box.
EditBox* g_focused = nullptr;

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Counts the bytes that start a character, so a two-byte letter such as é adds one.
int characterCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += isContinuationByte(c) ? 0 : 1;
    return n;
}

// The first `characters` UTF-8 characters of the text.
std::string firstCharacters(const std::string& text, int characters) {
    // Stops at the byte that would start one character too many, so a character is never split.
    // With "aéb" (four bytes) and a limit of 2, the loop stops at index 3 and returns "aé".
    std::size_t i = 0;
    int n = 0;
    for (; i < text.size(); ++i) {
        if (!isContinuationByte(text[i])) {
            if (n == characters) break;
            ++n;
        }
    }
    return text.substr(0, i);
}

}  // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed, Scale9Sprite* disabled) {
    return createAutoreleasedWith<EditBox>(&EditBox::initWithSizeAndBackgroundSprite, size, normal, pressed, disabled);
}

EditBox* EditBox::create(const Size& size, const std::string& normalImage, TextureResType type) {
    Scale9Sprite* normal = type == TextureResType::PLIST ? Scale9Sprite::createWithSpriteFrameName(normalImage)
                                                         : Scale9Sprite::create(normalImage);
    if (!normal) log("EditBox: no background \"%s\"; the box has none", normalImage.c_str());
    return create(size, normal);
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed,
                                              Scale9Sprite* disabled) {
    if (!Widget::init()) return false;
    // All three backgrounds are retained here because only the one on show is a child.
    normal_ = normal;
    pressed_ = pressed;
    disabled_ = disabled;
    label_ = Label::createWithSystemFont("", fontName_, static_cast<float>(fontSize_));
    label_->setAnchorPoint(Vec2(0.0f, 0.5f));
    Node::addChild(label_, 1);
    setTouchEnabled(true);
    // The label must exist by now, as layout positions it from this size; onPressStateChanged then
    // attaches the first background.
    setContentSize(size);
    onPressStateChanged();
    return true;
}

EditBox::~EditBox() {
    // onExit also clears the focus, but a box can be opened while off the stage and so never get
    // that call.
    if (g_focused == this) g_focused = nullptr;
}

// --- text ---

void EditBox::setText(const char* text) {
    text_ = text ? text : "";
    if (maxLength_ > 0 && characterCount(text_) > maxLength_) text_ = firstCharacters(text_, maxLength_);
    refreshLabel();
}

void EditBox::textChanged() {
    refreshLabel();
    // The delegate gets a copy because it may call setText from the callback, which would change
    // text_ under its reference.
    const std::string copy = text_;
    tellDelegate([&](EditBoxDelegate& d) { d.editBoxTextChanged(this, copy); });
}

// Appends typed text at the end, cut to the maximum length. In single-line mode "ab\ncd" adds
// "ab", presses return and drops "cd". The self reference is needed because the delegate may
// release the box in textChanged, and editing_ is read afterwards.
void EditBox::insertText(const std::string& typed) {
    if (!editing_ || typed.empty()) return;
    RefPtr<EditBox> self(this);
    std::string accepted = typed;
    bool pressesReturn = false;
    if (inputMode_ == InputMode::SINGLE_LINE) {
        const std::size_t lineBreak = accepted.find_first_of("\r\n");
        if (lineBreak != std::string::npos) {
            accepted.resize(lineBreak);
            pressesReturn = true;
        }
    }
    if (!accepted.empty()) {
        std::string next = text_ + accepted;
        if (maxLength_ > 0 && characterCount(next) > maxLength_) next = firstCharacters(next, maxLength_);
        // At the length limit the text comes out unchanged, and then no change is reported.
        if (next != text_) {
            text_ = std::move(next);
            textChanged();
        }
    }
    // Editing is checked again because the delegate may have closed the keyboard while handling
    // the text change.
    if (pressesReturn && editing_) pressReturn();
}

void EditBox::deleteBackward() {
    if (!editing_ || text_.empty()) return;
    // Steps back over continuation bytes to the start of the last character, so "aé" becomes "a"
    // instead of ending in half a letter.
    std::size_t end = text_.size() - 1;
    while (end > 0 && isContinuationByte(text_[end])) --end;
    text_.resize(end);
    textChanged();
}

// --- looks ---

void EditBox::setFont(const char* name, int size) {
    setFontName(name);
    setFontSize(size);
}

void EditBox::setFontName(const char* name) {
    fontName_ = name ? name : "";
    refreshLabel();
}

void EditBox::setFontSize(int size) {
    fontSize_ = size;
    refreshLabel();
}

void EditBox::setFontColor(const Color4B& color) {
    fontColor_ = color;
    refreshLabel();
}

void EditBox::setPlaceHolder(const char* text) {
    placeholder_ = text ? text : "";
    refreshLabel();
}

void EditBox::setPlaceholderFont(const char* name, int size) {
    setPlaceholderFontName(name);
    setPlaceholderFontSize(size);
}

void EditBox::setPlaceholderFontName(const char* name) {
    placeholderFontName_ = name ? name : "";
    refreshLabel();
}

void EditBox::setPlaceholderFontSize(int size) {
    placeholderFontSize_ = size;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color4B& color) {
    placeholderColor_ = color;
    refreshLabel();
}

void EditBox::setInputFlag(InputFlag flag) {
    inputFlag_ = flag;
    refreshLabel();
}

void EditBox::refreshLabel() {
    // Does nothing until init has created the label.
    if (!label_) return;
    const bool showPlaceholder = text_.empty();
    if (showPlaceholder) {
        label_->setString(placeholder_);
        label_->setSystemFontSize(static_cast<float>(placeholderFontSize_));
        label_->setTextColor(placeholderColor_);
    } else {
        // A password shows one dot a character.
        std::string shown;
        if (inputFlag_ == InputFlag::PASSWORD) {
            for (int i = characterCount(text_); i > 0; --i) shown += "\xE2\x97\x8F";
        }
        label_->setString(inputFlag_ == InputFlag::PASSWORD ? shown : text_);
        label_->setSystemFontSize(static_cast<float>(fontSize_));
        label_->setTextColor(fontColor_);
    }
}

void EditBox::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    layout();
}

void EditBox::layout() {
    const Size& size = getContentSize();
    if (background_) {
        background_->setPreferredSize(size);
        background_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        background_->setPosition(size.width / 2.0f, size.height / 2.0f);
    }
    if (label_) label_->setPosition(TEXT_PADDING, size.height / 2.0f);
}

// The later check wins: a box that is both disabled and highlighted shows the pressed background
// if it has one. A missing variant leaves the normal one in use.
void EditBox::onPressStateChanged() {
    Scale9Sprite* wanted = normal_.get();
    if (!isEnabled() && disabled_) wanted = disabled_.get();
    if (isHighlighted() && pressed_) wanted = pressed_.get();
    if (wanted != background_) {
        if (background_) removeChild(background_, false);
        background_ = wanted;
        if (background_) Node::addChild(background_, -1);
    }
    layout();
}

// --- keyboard ---

void EditBox::setDelegate(EditBoxDelegate* delegate) {
    delegate_ = delegate;
    Ref* asRef = dynamic_cast<Ref*>(delegate);
    delegateRef_.reset(asRef);
    // An empty weak reference alone can't tell a freed delegate from one that was never a Ref;
    // this flag lets getDelegate return null only for the first. A delegate that isn't a Ref must
    // be cleared by its owner before it dies.
    delegateIsRef_ = asRef != nullptr;
}

EditBoxDelegate* EditBox::getDelegate() const {
    if (delegateIsRef_ && !delegateRef_) return nullptr;
    return delegate_;
}

// Holds the box and, if it is a Ref, the delegate until the callback returns, since the callback
// may drop the last other reference to either.
template <class Call>
void EditBox::tellDelegate(Call&& call) {
    EditBoxDelegate* delegate = getDelegate();
    if (!delegate) return;
    RefPtr<EditBox> self(this);
    RefPtr<Ref> keepDelegate(delegateRef_.get());
    call(*delegate);
}

void EditBox::openKeyboard() {
    if (editing_ || !isEnabled()) return;
    // The previous box ends first, so its delegate hears the end before this one hears the
    // beginning.
    if (g_focused && g_focused != this) g_focused->closeKeyboard();
    editing_ = true;
    g_focused = this;
    tellDelegate([&](EditBoxDelegate& d) { d.editBoxEditingDidBegin(this); });
}

void EditBox::closeKeyboard() {
    if (!editing_) return;
    // State is cleared before the delegate is told, so a nested closeKeyboard call returns at once
    // and the end isn't reported twice.
    editing_ = false;
    if (g_focused == this) g_focused = nullptr;
    tellDelegate([&](EditBoxDelegate& d) { d.editBoxEditingDidEnd(this); });
}

// If the delegate closes the keyboard itself during editBoxReturn, the closeKeyboard call
// afterwards does nothing.
void EditBox::pressReturn() {
    if (!editing_) return;
    RefPtr<EditBox> self(this);
    tellDelegate([&](EditBoxDelegate& d) { d.editBoxReturn(this); });
    closeKeyboard();
}

EditBox* EditBox::getFocused() { return g_focused; }

void EditBox::onTouchEventReported(TouchEventType event) {
    if (event == TouchEventType::ENDED) openKeyboard();
}

void EditBox::onExit() {
    // Leaving the stage ends editing quietly: the owner may be going away too.
    editing_ = false;
    if (g_focused == this) g_focused = nullptr;
    Widget::onExit();
}

}  // namespace engine::ui
