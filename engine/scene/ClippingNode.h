#pragma once
// A node whose children show only where its stencil draws with an alpha above the threshold or,
// inverted, only where it does not. Clipping nodes may nest: a child of an inner one shows only
// where every clipping node above it lets it through.
//
// The stencil is not a child: it is drawn (into the mask only) in this node's space, so it moves
// with this node and, when this node cascades, takes its opacity. A stencil without a parent of
// its own enters, leaves and is cleaned up with this node; one that has a parent keeps its own
// stage life and is drawn a second time as a stencil. Without a stencil, or with a hidden one,
// nothing passes, so only an inverted clipping node shows its children.
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return stencil_.get(); }
    // A stencil pixel counts when its alpha (0 to 1) is above the threshold; 0 by default, so every
    // pixel it draws at all counts. Values outside 0 to 1 are clamped.
    void setAlphaThreshold(float threshold);
    float getAlphaThreshold() const { return alphaThreshold_; }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void setCascadeOpacityEnabled(bool enabled) override;

    const char* getDescription() const override { return "ClippingNode"; }

private:
    // The stencil when its stage life and displayed opacity are this node's to manage.
    Node* ownStencil() const;
    void passOpacityToStencil();

    RefPtr<Node> stencil_;
    float alphaThreshold_ = 0.0f;
    bool inverted_ = false;
};

}  // namespace engine
