#pragma once
// A picture cut into nine parts so that it stretches to any size: the corners keep their
// size, the edges stretch along one axis and the centre along both. The cut is given by the
// cap insets, the centre rectangle in the picture's own points; an empty rectangle cuts the
// picture into thirds. Drawn by the desktop runner from getSpriteFrame(), the resolved cap
// insets and the content size (the preferred size).
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine::ui {

class Scale9Sprite : public Node {
public:
    // An empty one (shows nothing until given a frame).
    static Scale9Sprite* create();
    // Null and a log line when the picture or frame does not exist.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets = Rect::ZERO);
    bool init() override;
    bool initWithFile(const std::string& file, const Rect& capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    bool initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);

    // Keeps the preferred size unless none was set (then the picture's size is taken).
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    // The picture's size in points.
    Size getOriginalSize() const;

    void setCapInsets(const Rect& insets) { capInsets_ = insets; }
    const Rect& getCapInsets() const { return capInsets_; }
    // The centre rectangle actually used: the insets, or the middle third when none.
    Rect getResolvedCapInsets() const;

    // The size it is drawn at (its content size); once set, a new frame keeps it.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;

    const char* getDescription() const override { return "Scale9Sprite"; }

private:
    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
    bool sizeGiven_ = false;
};

}  // namespace engine::ui
