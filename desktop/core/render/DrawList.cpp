/*
 * Plays recorded commands back in order, setting each one's clip and blending before its call, so
 * none depends on the state the one before left.
 */
#include "desktop/core/render/DrawList.h"

namespace desktop {

void DrawList::replay(Canvas& canvas) const {
    for (const DrawCommand& c : commands_) {
        canvas.setClip(c.clip);
        canvas.setAdditive(c.additive);
        switch (c.kind) {
            case DrawCommand::Kind::Clear:
                canvas.clear(c.color);
                break;
            case DrawCommand::Kind::FillRect:
                canvas.fillRect(c.rect, c.color);
                break;
            case DrawCommand::Kind::FillQuad:
                canvas.fillQuad(c.toPixels, c.local, c.color);
                break;
            case DrawCommand::Kind::Image:
                canvas.drawImage(c.toPixels, c.local, c.region, c.tint);
                break;
        }
    }
    // Both settings end at their defaults, not at what the canvas had before.
    canvas.resetClip();
    canvas.setAdditive(false);
}

}  // namespace desktop
