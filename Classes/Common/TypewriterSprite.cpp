/*
 * Plays a script's lines one after another as labels on a grid. loadText clears the previous
 * labels, looks up the next line by its number, lays it out hidden and then either schedules the
 * tick that reveals it or shows it whole through textSkip. The tick and textSkip both finish a
 * line the same way: tick unscheduled, end handler called, lineEnded_ set. The labels in
 * glyphHolder_ are the only record of how far the typing has come.
 */
#include "Common/TypewriterSprite.h"

#include "Common/CommFunc.h"
#include "Common/Sounds.h"
#include "Common/Utf8Glyphs.h"
#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ChildWalk.h"

namespace Typewriter {

TypewriterSprite* TypewriterSprite::create(engine::Ref* target, const engine::ValueMap& lines) {
    return engine::createAutoreleased<TypewriterSprite>(target, lines);
}

TypewriterSprite::~TypewriterSprite() = default;

bool TypewriterSprite::init(engine::Ref* target, const engine::ValueMap& lines) {
    if (!engine::Sprite::init()) return false;
    // Set before any handler is registered, because the handler setters bind to target_ as it is
    // at that moment.
    target_.reset(target);
    lines_ = lines;
    setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    lineCount_ = static_cast<int>(lines_.size());

    glyphHolder_ = engine::Sprite::create();
    if (!glyphHolder_) return false;
    glyphHolder_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    glyphHolder_->setPosition(engine::Vec2(0.0f, 0.0f));
    glyphHolder_->setContentSize(getContentSize());
    addChild(glyphHolder_, 0, kGlyphHolderTag);
    return true;
}

void TypewriterSprite::onEnter() { engine::Sprite::onEnter(); }

void TypewriterSprite::onEnterTransitionDidFinish() { engine::Sprite::onEnterTransitionDidFinish(); }

void TypewriterSprite::onExit() { engine::Sprite::onExit(); }

bool TypewriterSprite::getloadTextEndFlag() { return __getTextFlag(); }

bool TypewriterSprite::__getTextFlag() {
    // nextLine_ is the number still to be loaded. With 3 lines it is 4 after the third load, and 3
    // < 4 gives true even while that line is still being typed.
    allLoaded_ = lineCount_ < nextLine_;
    return allLoaded_;
}

void TypewriterSprite::loadText() {
    if (__getTextFlag()) return;
    if (nextLine_ > 1) {
        engine::log("labelSprite  removeFromParentAndCleanup");
        // The old labels go before the layout, since tags start again at 1 and the tick counts the
        // holder's children to find the last one.
        glyphHolder_->removeAllChildren();
    }
    lineEnded_ = false;
    const auto it = lines_.find(std::to_string(nextLine_));
    ++nextLine_;
    const engine::ValueMap& line = it == lines_.end() ? engine::ValueMap() : it->second.mapRef();
    const auto serif = line.find("serif");
    layOut(serif == line.end() ? std::string() : serif->second.asString());

    if (typing_) {
        schedule(&TypewriterSprite::__updateTalkText, kTickInterval);
    } else {
        // With typing off the line ends inside this call, so the end handler runs before the start
        // handler below.
        textSkip();
    }
    lineStart_.call(this);
}

void TypewriterSprite::layOut(const std::string& text) {
    const engine::TTFConfig font = common::CommFunc::getMainFontConfig(common::CommFunc::kMainFont, kFontSize);
    int tag = 0;
    int column = 0;
    int row = 0;
    float rowOffset = 0.0f;
    for (const std::string& glyph : common::Utf8Glyphs::split(text, kTextBufferSize - 1)) {
        ++tag;
        engine::Label* label = engine::Label::createWithTTF(font, glyph, engine::TextHAlignment::LEFT, 0);
        if (!label) continue;
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
        glyphHolder_->addChild(label, 0, tag);
        label->setVisible(false);
        label->setAnchorPoint(engine::Vec2(0.0f, 0.8f));
        label->setPosition(engine::Vec2(kColumnWidth * static_cast<float>(column), -rowOffset));

        ++column;
        const bool lineBreak = glyph == "\n" || glyph == "\r";
        // The 23rd label stands in column 22 and raises column to 23, so the next one starts a row
        // 30 points lower. A line break takes a cell itself and wraps only from the second column
        // on: in "a\nb" the b starts row 1, while in "\nb" it stays in row 0 at x = 26.
        if (column >= 2 && (column > kLastColumn || lineBreak)) {
            ++row;
            rowOffset = kRowHeight * static_cast<float>(row);
            column = 0;
        }
    }
    glyphCount_ = tag;
}

namespace {
// Shows the first hidden glyph with its sound; true when it was the line's last.
bool showNextGlyph(const engine::Node& holder) {
    const engine::ChildWalk labels(holder);
    std::size_t count = 0;
    for (engine::Node* label : labels) {
        ++count;
        if (label->isVisible()) continue;
        label->setVisible(true);
        common::Sounds::playSE(TypewriterSprite::kTypeSound);
        // True on the same tick that shows the last label, so a line of 3 takes 3 ticks.
        return count == labels.size();
    }
    return false;
}
}  // namespace

void TypewriterSprite::__updateTalkText(float /*dt*/) {
    // The end handler may lay out the next line, so it is called once the walk is over.
    if (!showNextGlyph(*glyphHolder_)) return;
    // Unscheduled before the handler runs: a handler that loads the next line schedules this tick
    // again, and unscheduling afterwards would stop the new line.
    unschedule(&TypewriterSprite::__updateTalkText);
    lineEnd_.call(this);
    lineEnded_ = true;
}

void TypewriterSprite::textSkip() {
    unschedule(&TypewriterSprite::__updateTalkText);
    for (engine::Node* label : glyphHolder_->getChildren()) label->setVisible(true);
    lineEnd_.call(this);
    lineEnded_ = true;
}

}  // namespace Typewriter
