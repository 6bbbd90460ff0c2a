#pragma once
// A code-made push button: a picture per state (normal, pressed, disabled; a missing one
// falls back to normal), sized by its normal picture unless given a size. It reacts to
// touches as a Widget (handlers usually act on ENDED) and may hold children, which are
// placed in its own coordinates. The desktop runner draws getDisplayedFrame().
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/SpriteFrame.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

class Button : public Widget {
public:
    static Button* create();
    // A picture that cannot be found is logged and left out (the button shows nothing for it).
    static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                          const std::string& disableImage = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normalImage, const std::string& selectedImage, const std::string& disableImage,
              TextureResType type);

    void loadTextures(const std::string& normal, const std::string& selected, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    SpriteFrame* getNormalFrame() const { return normal_.get(); }
    SpriteFrame* getPressedFrame() const { return pressed_.get(); }
    SpriteFrame* getDisabledFrame() const { return disabled_.get(); }
    // The picture of the current state.
    SpriteFrame* getDisplayedFrame() const;

    // Zooms by the zoom scale while pressed. Off by default.
    void setPressedActionEnabled(bool enabled) { zoomWhenPressed_ = enabled; }
    bool isPressedActionEnabled() const { return zoomWhenPressed_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    // A size from outside stops the button from following its picture's size.
    void setContentSize(const Size& size) override;
    const char* getDescription() const override { return "ui::Button"; }

protected:
    void onPressStateChanged() override;

private:
    static SpriteFrame* loadFrame(const std::string& name, TextureResType type);
    void adaptSize();

    RefPtr<SpriteFrame> normal_;
    RefPtr<SpriteFrame> pressed_;
    RefPtr<SpriteFrame> disabled_;
    bool sizeGiven_ = false;
    bool adapting_ = false;
    bool zoomWhenPressed_ = false;
    float zoomScale_ = 0.1f;
    bool zoomed_ = false;
    float scaleXBeforeZoom_ = 1.0f;
    float scaleYBeforeZoom_ = 1.0f;
};

}  // namespace engine::ui
