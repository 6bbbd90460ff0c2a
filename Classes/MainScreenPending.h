#pragma once
// TEMPORARY private adapter: the dialogs the main screen and its status header open that are
// not built yet. Each function has the shape of the call it stands for and only logs until
// that dialog lands; then its caller calls the real creator and the function goes away.
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Selectors.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Ref;
}
namespace Typewriter {
class TypewriterLayer;
}

namespace mainscreen::pending {

// Typewriter::TypewriterLayer::create(target, "text/commText.plist", key, dim); null for now,
// which the callers take as a conversation that cannot be played.
Typewriter::TypewriterLayer* createConversation(engine::Ref* target, const std::string& key, bool dim);
// Typewriter::TypewriterLayer::create(target, "text/commText.plist", key, endCode); null for now.
Typewriter::TypewriterLayer* createConversation(engine::Ref* target, const std::string& key, int endCode);
// talk->setTextAllLoadEndHandler(handler)
void setTextAllLoadEndHandler(Typewriter::TypewriterLayer* talk, engine::SEL_CallFuncN handler);
// GeneralDialogCreator::createLayer(textKey) followed by show(), or showPriority() over the scene
void showGeneralDialog(const char* textKey, bool overScene);

// ScratchDialogCreator::createLayer() followed by show()
void showScratchDialog();
// RecommendDialogCreator::createLayer() followed by show()
void showRecommendDialog();
// ReservationPrivilegeDialogCreator::createLayer() followed by show()
void showReservationPrivilegeDialog();
// RestartDialogCreator::createLayer(mode) followed by show()
void showRestartDialog(int mode);

// engine::ProgressTimer of the bar kind growing from the left, until the engine has one: the
// sprite shown across `percentage` of its width.
class ProgressBar : public engine::Node {
public:
    // Null when there is no sprite.
    static ProgressBar* create(engine::Sprite* sprite);
    using engine::Node::init;
    bool init(engine::Sprite* sprite);
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    engine::Sprite* getSprite() const { return sprite_; }

private:
    engine::Sprite* sprite_ = nullptr;  // a child
    float percentage_ = 100.0f;
};

}  // namespace mainscreen::pending
