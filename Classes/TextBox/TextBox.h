#pragma once
// The older conversation box: plays one conversation of "text/commText.plist" with talk
// characters on two sides, a name picture, text typed glyph by glyph every 0.08 s, line
// sounds, background pictures, closing timelines and the ending texts. Nothing in the game
// opens it; the conversation player plays every conversation.
#include <span>
#include <string>

#include "Common/DialogCreator.h"
#include "Common/DialogPattern.h"
#include "engine/base/Value.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class TalkCharacterSprite;

class TextBox : public common::LayoutDialog<TextBox> {
public:
    static constexpr const char* kClassName = "TextBox";
    // The conversation player owns "ccbItems/TextBox.ccbi" (root "mainLayer"), so this box
    // reads its own file.
    static constexpr const char* kLayout = "ccbItems/SecondTextBox.ccbi";
    static constexpr const char* kTalkFile = "text/commText.plist";
    static constexpr const char* kSheet = "ccbResources/TextBox/TextBox.plist";
    static constexpr const char* kCharacterFolder = "ccbResources/TextBox/Characters/";
    static constexpr const char* kStartNotice = "text_box_start";
    static constexpr const char* kEndNotice = "text_box_end";
    static constexpr float kTypeInterval = 0.08f;
    static constexpr float kSoundDelay = 0.4f;
    static constexpr float kCharacterFade = 0.4f;

    static std::span<const common::MemberBinding<TextBox>> layoutMembers();
    static std::span<const common::HandlerBinding<TextBox>> layoutHandlers();

    ~TextBox() override;
    void onEnter() override;
    void onExit() override;
    using ModalLayer::hide;
    void show() override;
    void hide() override;
    void completedAnimationSequenceNamed(const char* name) override;

    void onTap(engine::Ref* sender, engine::ControlEvent event);
    void onBgImage(engine::Ref* sender, engine::ControlEvent event);

    void setTalkKey(const std::string& key) { talkKey_ = engine::Value(key); }
    void setNumber(int number) { number_ = number; }
    // Kept; nothing reads it.
    void setTalkParams(const engine::ValueMap& params) { talkParams_ = params; }

    void setTalkInfo(const std::string& key);
    void setTextSprite();
    void showTextAll();

    std::string getTalkKey() const { return talkKey_.asString(); }
    int getLineNumber() const { return lineNumber_; }
    int getLineCount() const { return lineCount_; }
    int getGlyphCount() const { return glyphCount_; }
    bool isTypingDone() const { return typingDone_; }
    bool isBusy() const { return busy_; }
    bool isCloseReady() const { return closeReady_; }
    engine::Node* getTalkLabels() const { return talkLabels_.get(); }
    engine::Node* getSide(const char* side) const;
    engine::Sprite* getNameBox() const { return nameBox_.get(); }
    engine::Sprite* getTextArrow() const { return textArrow_.get(); }
    engine::Sprite* getBox() const { return box_.get(); }
    // The ending text of step 1, 2 or 3.
    engine::Sprite* getEndingText(int step) const;

private:
    engine::ValueMap line(int number) const;
    void createCharacters();
    void showName(int characterId);
    void tintSpeaker(const engine::ValueMap& current);
    void runSideAction(const engine::ValueMap& current, const char* side, const char* phase);
    void runAction(const engine::ValueMap& current, const char* side, engine::Node* sideNode, const char* phase);
    void runSmokeSwap(engine::Node* sideNode);
    void endLine();
    void onCharacterAnimeEnd();
    void startText(float);
    void typeGlyph(float);

    engine::RefPtr<engine::Node> bgImage_;
    engine::RefPtr<engine::Node> leftCharacter_;
    engine::RefPtr<engine::Node> rightCharacter_;
    engine::RefPtr<engine::Node> talkLabels_;
    engine::RefPtr<engine::Sprite> box_;
    engine::RefPtr<engine::Sprite> nameText_;
    engine::RefPtr<engine::Sprite> nameBox_;
    engine::RefPtr<engine::Sprite> textArrow_;
    engine::RefPtr<engine::LayerColor> effectLayer_;
    engine::RefPtr<engine::Sprite> endingText7a_;
    engine::RefPtr<engine::Sprite> endingText7b_;
    engine::RefPtr<engine::Sprite> endingText7c_;

    engine::Value talkKey_{std::string()};
    engine::ValueMap conversation_;
    engine::ValueMap talkParams_;
    int number_ = 0;
    int lineCount_ = 0;
    int lineNumber_ = 0;
    int glyphCount_ = -1;
    float startDelay_ = 0.0f;
    bool typingDone_ = false;
    bool closeReady_ = false;
    bool busy_ = false;
    bool characterAnimating_ = false;
    bool endEffectRunning_ = false;
    int endingStep_ = 0;
    bool finalFadeDone_ = false;
};

// Registered as "TextBox"; makes the box for the layout reader.
using TextBoxLoader = common::DialogLoader<TextBox>;

class TextBoxCreator {
public:
    static TextBox* createLayer(const char* key);
    // `n` is kept; nothing reads it.
    static TextBox* createLayer(const char* key, int n);
};
