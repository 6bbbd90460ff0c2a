/*
 * Wraps an arrow read from a layout file in a sprite that can be placed like any other node.
 * HelpArrow::init registers the loader, reads the layout, passes the timeline manager to the
 * loaded node and adopts that node as its child. The inner node shares ownership of the manager,
 * and rotation is applied to it alone.
 */
#include "GameItems/HelpArrow.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberBinding.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

// --- LayoutHelpArrow ---

LayoutHelpArrow::~LayoutHelpArrow() {
    if (mAnimationManager) mAnimationManager->release();
}

bool LayoutHelpArrow::init() { return engine::Node::init(); }

// This and the two resolvers below return null for every name, as the arrow offers the layout no
// handlers.
engine::SEL_MenuHandler LayoutHelpArrow::onResolveMenuSelector(engine::Ref* /*target*/, const char* /*selectorName*/) {
    return nullptr;
}

engine::SEL_ControlHandler LayoutHelpArrow::onResolveControlSelector(engine::Ref* /*target*/,
                                                                     const char* /*selectorName*/) {
    return nullptr;
}

engine::SEL_CallFuncN LayoutHelpArrow::onResolveCallFuncSelector(engine::Ref* /*target*/,
                                                                 const char* /*selectorName*/) {
    return nullptr;
}

bool LayoutHelpArrow::onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) {
    // The null check has to come before the comparison, which builds a std::string from the name.
    if (target != this || memberName == nullptr) return false;
    if (std::string(memberName) != "mAnimationManager") return false;
    auto* manager = dynamic_cast<engine::TimelineManager*>(static_cast<engine::Ref*>(node));
    if (!manager) {
        engine::reportWrongMemberKind(memberName, kSource);
        return false;
    }
    setAnimationManager(manager);
    return true;
}

void LayoutHelpArrow::setAnimationManager(engine::TimelineManager* manager) {
    if (manager == mAnimationManager) return;
    // The new manager is retained before the old one is released, and the destructor gives back
    // the last reference. Null is accepted and just drops the current manager.
    if (manager) manager->retain();
    if (mAnimationManager) mAnimationManager->release();
    mAnimationManager = manager;
}

// --- HelpArrow ---

namespace common {

HelpArrow* HelpArrow::create() { return engine::createAutoreleased<HelpArrow>(); }

HelpArrow::~HelpArrow() = default;

bool HelpArrow::init() {
    if (!engine::Sprite::init()) return false;
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    library->registerNodeLoader(LayoutHelpArrow::kClassName, LayoutHelpArrowLoader::loader());
    engine::LayoutReader* reader = engine::LayoutReader::create(library);
    auto* node = dynamic_cast<LayoutHelpArrow*>(reader->readNodeGraphFromFile(kLayoutFile));
    if (!node) {
        engine::log("HelpArrow::init: %s gave no arrow", kLayoutFile);
        return false;
    }
    // The node retains the manager, so it stays alive after the reader is gone.
    node->setAnimationManager(reader->getAnimationManager());
    addChild(node);
    layoutNode = node;
    // Size and anchor are copied so that the wrapper is measured and positioned as the layout's
    // root would be.
    setContentSize(node->getContentSize());
    setAnchorPoint(node->getAnchorPoint());
    return true;
}

void HelpArrow::setRotationArrow(float degrees) {
    // Turns only the inner node, leaving the wrapper's own rotation alone; before a successful
    // init the call does nothing.
    if (layoutNode) layoutNode->setRotation(degrees);
}

}  // namespace common
