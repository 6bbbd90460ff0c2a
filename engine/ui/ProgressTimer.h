#pragma once
// Shows part of a sprite by a percentage. The bar kind shows a rectangle that grows from the
// midpoint as the percentage rises; the change rate says along which axes it grows (1 grows,
// 0 always shows the whole extent), so rate (1, 0) with midpoint (0, y) is a bar filling from
// the left. The radial kind sweeps clockwise from the top around the midpoint. The sprite is
// not a child: the desktop runner draws the visible part (getBarVisibleRect for bars).
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    // Null and a log line without a sprite.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // Each component clamped to 0..1.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }

    // For the bar kind: the part of the sprite shown, in this node's space.
    Rect getBarVisibleRect() const;

    const char* getDescription() const override { return "ProgressTimer"; }

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    float percentage_ = 0.0f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.0f, 1.0f};
};

}  // namespace engine
