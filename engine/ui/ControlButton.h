#pragma once
// A push button: a nine-slice background and a title for each state (normal, highlighted,
// disabled, selected; a state without its own falls back to normal), zooming while pressed.
// Its size is the preferred size when one is given, else the title's size plus the margins
// (when the background adjusts to the title), else the normal background's size.
// Touches follow Control's rules.
#include <map>
#include <string>

#include "engine/render/Label.h"
#include "engine/ui/Control.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine {

class SpriteFrame;

class ControlButton : public Control {
public:
    static constexpr float DEFAULT_ZOOM = 1.1f;

    static ControlButton* create();
    // Over a background (null gives a button without one).
    static ControlButton* create(ui::Scale9Sprite* background);
    static ControlButton* create(const std::string& title, const std::string& fontFile, float fontSize);
    static ControlButton* create(Label* title, ui::Scale9Sprite* background);
    bool init() override;
    bool initWithLabelAndBackgroundSprite(Label* title, ui::Scale9Sprite* background);

    // --- per state ---
    void setTitleForState(const std::string& title, State state);
    std::string getTitleForState(State state) const;
    void setTitleColorForState(const Color3B& color, State state);
    Color3B getTitleColorForState(State state) const;
    // A font file (TrueType) or a platform font name.
    void setTitleTTFForState(const std::string& font, State state);
    std::string getTitleTTFForState(State state) const;
    void setTitleTTFSizeForState(float size, State state);
    float getTitleTTFSizeForState(State state) const;
    void setBackgroundSpriteForState(ui::Scale9Sprite* sprite, State state);
    ui::Scale9Sprite* getBackgroundSpriteForState(State state) const;
    void setBackgroundSpriteFrameForState(SpriteFrame* frame, State state);

    // --- what is shown now ---
    Label* getTitleLabel() const { return titleLabel_; }
    ui::Scale9Sprite* getBackgroundSprite() const { return currentBackground_; }
    std::string getCurrentTitle() const { return getTitleForState(getState()); }

    // --- size and behaviour ---
    // Size::ZERO clears it.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return preferredSize_; }
    void setAdjustBackgroundImage(bool adjust);
    bool doesAdjustBackgroundImage() const { return adjustBackground_; }
    void setMargins(float horizontal, float vertical);
    float getHorizontalMargin() const { return marginH_; }
    float getVerticalMargin() const { return marginV_; }
    void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }
    bool getZoomOnTouchDown() const { return zoomOnTouchDown_; }
    void setScaleRatio(float ratio) { scaleRatio_ = ratio; }
    float getScaleRatio() const { return scaleRatio_; }
    void setLabelAnchorPoint(const Vec2& anchor);
    const Vec2& getLabelAnchorPoint() const { return labelAnchor_; }
    // A size from outside (a layout) acts as the preferred size.
    void setContentSize(const Size& size) override;

    void setHighlighted(bool highlighted) override;
    const char* getDescription() const override { return "ControlButton"; }

protected:
    void needsLayout() override;

private:
    template <class T>
    static const T* forState(const std::map<State, T>& table, State state);
    void ensureTitleLabel();

    std::map<State, std::string> titles_;
    std::map<State, Color3B> titleColors_;
    std::map<State, std::string> titleFonts_;
    std::map<State, float> titleSizes_;
    std::map<State, RefPtr<ui::Scale9Sprite>> backgrounds_;
    Label* titleLabel_ = nullptr;                    // a child
    ui::Scale9Sprite* currentBackground_ = nullptr;  // a child while shown
    Size preferredSize_;
    Vec2 labelAnchor_ = Vec2::ANCHOR_MIDDLE;
    float marginH_ = 24.0f;
    float marginV_ = 12.0f;
    bool adjustBackground_ = true;
    bool zoomOnTouchDown_ = true;
    float scaleRatio_ = DEFAULT_ZOOM;
    bool zoomed_ = false;
    float scaleXBeforeZoom_ = 1.0f;
    float scaleYBeforeZoom_ = 1.0f;
    bool layingOut_ = false;
};

}  // namespace engine
