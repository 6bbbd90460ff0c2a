#pragma once
// The text area of the conversation player: shows one line of a script's "serifDic" at a
// time as one label per character on a fixed grid (23 columns 26 points apart, rows 30
// points apart, downwards), reveals the characters one per 0.05-s tick with a typewriter
// sound, and tells its target when a line has been laid out and when it has ended. A skip
// shows the rest of the line at once.
#include <string>

#include "Common/Callback.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/scene/Sprite.h"

namespace Typewriter {

class TypewriterSprite : public engine::Sprite {
public:
    // `lines` is a copy of the script's "serifDic". The handlers are called on `target`
    // (held weakly) with this sprite.
    static TypewriterSprite* create(engine::Ref* target, const engine::ValueMap& lines);
    bool init(engine::Ref* target, const engine::ValueMap& lines);
    using engine::Sprite::init;
    ~TypewriterSprite() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // A handler of a class the target is not is refused with the engine's assertion line.
    template <class Owner>
    void setTextLoadStartHandler(void (Owner::*handler)(engine::Node*)) {
        lineStart_.setOn(target_.get(), handler);
    }
    template <class Owner>
    void setTextLoadEndHandler(void (Owner::*handler)(engine::Node*)) {
        lineEnd_.setOn(target_.get(), handler);
    }

    // Lays out the next line and starts it; nothing once every line was loaded.
    void loadText();
    // Shows the rest of the current line at once and ends it.
    void textSkip();

    bool getLoadTextLineEndFlag() const { return lineEnded_; }
    // True once the last line has been loaded.
    bool getloadTextEndFlag();
    // Typing on: one character a tick with a sound; off: each line shows whole at once.
    bool getSoundFlag() const { return typing_; }
    void setSoundFlag(bool typing) { typing_ = typing; }

    int getGlyphCount() const { return glyphCount_; }
    engine::Sprite* getGlyphHolder() const { return glyphHolder_; }

    static constexpr int kGlyphHolderTag = 200;
    // The line buffer, terminator included: at most 254 bytes of text.
    static constexpr std::size_t kTextBufferSize = 255;
    static constexpr int kLastColumn = 22;
    static constexpr float kColumnWidth = 26.0f;
    static constexpr float kRowHeight = 30.0f;
    static constexpr float kFontSize = 24.0f;
    static constexpr float kTickInterval = 0.05f;
    static constexpr const char* kTypeSound = "Sounds/typewriter.mp3";

private:
    void __updateTalkText(float dt);
    bool __getTextFlag();
    void layOut(const std::string& text);

    int nextLine_ = 1;
    int lineCount_ = 0;
    int glyphCount_ = 0;
    bool lineEnded_ = false;
    bool allLoaded_ = false;
    bool typing_ = true;
    engine::ValueMap lines_;
    engine::WeakRef<engine::Ref> target_;
    common::Callback<engine::Node> lineStart_;
    common::Callback<engine::Node> lineEnd_;
    engine::Sprite* glyphHolder_ = nullptr;
};

}  // namespace Typewriter
