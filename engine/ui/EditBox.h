#pragma once
// A text field. Tapping it opens the keyboard (editing begins); typed text arrives through
// insertText and deleteBackward (tests, and the desktop runner from the real keyboard, to
// the focused box); the return key reports editBoxReturn and then ends editing. In
// single-line mode a typed line break counts as the return key. The background is a
// nine-slice picture stretched to the box; the text, or the placeholder while the text is
// empty, is a label inside it.
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Label.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class EditBox : public Widget {
public:
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS
    };
    static constexpr float TEXT_PADDING = 10.0f;

    // A null background gives a box without one.
    static EditBox* create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed = nullptr,
                           Scale9Sprite* disabled = nullptr);
    static EditBox* create(const Size& size, const std::string& normalImage,
                           TextureResType type = TextureResType::LOCAL);
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed,
                                         Scale9Sprite* disabled);
    ~EditBox() override;

    // --- text ---
    void setText(const char* text);
    // Valid until the text next changes.
    const char* getText() const { return text_.c_str(); }
    void setMaxLength(int characters) { maxLength_ = characters; }
    int getMaxLength() const { return maxLength_; }

    // --- looks ---
    void setFont(const char* name, int size);
    void setFontName(const char* name);
    void setFontSize(int size);
    void setFontColor(const Color3B& color) { setFontColor(Color4B(color)); }
    void setFontColor(const Color4B& color);
    void setPlaceHolder(const char* text);
    const char* getPlaceHolder() const { return placeholder_.c_str(); }
    void setPlaceholderFont(const char* name, int size);
    void setPlaceholderFontName(const char* name);
    void setPlaceholderFontSize(int size);
    void setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color)); }
    void setPlaceholderFontColor(const Color4B& color);
    const std::string& getFontName() const { return fontName_; }
    int getFontSize() const { return fontSize_; }
    const Color4B& getFontColor() const { return fontColor_; }
    int getPlaceholderFontSize() const { return placeholderFontSize_; }
    const Color4B& getPlaceholderFontColor() const { return placeholderColor_; }
    Label* getTextLabel() const { return label_; }
    Scale9Sprite* getBackground() const { return background_; }

    // --- keyboard ---
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return inputFlag_; }
    // A delegate that is also a Ref is not called once it has been freed.
    void setDelegate(EditBoxDelegate* delegate);
    EditBoxDelegate* getDelegate() const;

    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return editing_; }
    // The box the keyboard types into, or null.
    static EditBox* getFocused();
    // Typing; ignored unless editing.
    void insertText(const std::string& typed);
    void deleteBackward();
    void pressReturn();

    void setContentSize(const Size& size) override;
    void onExit() override;
    const char* getDescription() const override { return "ui::EditBox"; }

protected:
    void onPressStateChanged() override;
    void onTouchEventReported(TouchEventType event) override;

private:
    void refreshLabel();
    void layout();
    void textChanged();
    template <class Call>
    void tellDelegate(Call&& call);

    std::string text_;
    std::string placeholder_;
    std::string fontName_;
    int fontSize_ = 20;
    Color4B fontColor_ = Color4B::WHITE;
    std::string placeholderFontName_;
    int placeholderFontSize_ = 20;
    Color4B placeholderColor_ = Color4B(160, 160, 160, 255);
    int maxLength_ = -1;
    KeyboardReturnType returnType_ = KeyboardReturnType::DEFAULT;
    InputMode inputMode_ = InputMode::ANY;
    InputFlag inputFlag_ = InputFlag::INITIAL_CAPS_SENTENCE;
    EditBoxDelegate* delegate_ = nullptr;
    WeakRef<Ref> delegateRef_;
    bool delegateIsRef_ = false;
    bool editing_ = false;
    RefPtr<Scale9Sprite> normal_;
    RefPtr<Scale9Sprite> pressed_;
    RefPtr<Scale9Sprite> disabled_;
    Scale9Sprite* background_ = nullptr;  // the child shown
    Label* label_ = nullptr;              // a child
};

}  // namespace engine::ui
