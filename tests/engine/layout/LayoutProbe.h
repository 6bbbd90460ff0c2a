/*
 * Gives a layout a layer class to name, one that answers the reader's questions about members and
 * handler names and keeps a log of them. A question goes into asked before it is answered, so
 * refused ones are recorded too. Handlers that are called write to calls, and ended sequences go
 * to completed. The probe accepts only itself as the target and only a few fixed names; other
 * requests get false or an empty method. Registering the loader below under a class name lets the
 * reader create the probe.
 */
#pragma once
// A layer class made from layouts in the reader's tests: it answers every question of the
// reader itself (as the game's classes do) and records what it was asked.
#include <string>
#include <vector>

#include "engine/layout/LayerLoaders.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/MemberBinding.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/layout/TimelineDelegate.h"
#include "engine/render/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace engine::testing {

class LayoutProbe : public Layer,
                    public MemberAssigner,
                    public SelectorResolver,
                    public NodeLoadedListener,
                    public TimelineDelegate {
public:
    ENGINE_CREATE_FUNC(LayoutProbe)

    bool onAssignMember(Ref* target, const char* memberName, Node* node) override {
        asked.push_back(std::string("member:") + memberName);
        // A refusal is what lets the reader turn to a separate assigner, if it was given one.
        if (target != this) return false;
        if (std::string(memberName) == "title") return assignLayoutMember(title, node, memberName, "LayoutProbe");
        if (std::string(memberName) == "picture") return assignLayoutMember(picture, node, memberName, "LayoutProbe");
        return false;
    }
    MenuMethod onResolveMenuSelector(Ref* target, const char* name) override {
        asked.push_back(std::string("menu:") + name);
        if (target == this && std::string(name) == "onMenu") return {this, &LayoutProbe::onMenu};
        return {};
    }
    ControlMethod onResolveControlSelector(Ref* target, const char* name) override {
        asked.push_back(std::string("control:") + name);
        if (target == this && std::string(name) == "onTap") return {this, &LayoutProbe::onTap};
        return {};
    }
    CallFuncNMethod onResolveCallFuncSelector(Ref* target, const char* name) override {
        asked.push_back(std::string("call:") + name);
        if (target == this && std::string(name) == "onMoveEnd") return {this, &LayoutProbe::onMoveEnd};
        return {};
    }
    void onNodeLoaded(Node* node, NodeLoader*) override {
        asked.push_back("loaded:" + std::to_string(node->getChildrenCount()));
    }
    void completedAnimationSequenceNamed(const char* name) override {
        completed.push_back(name);
        // The name is stored first, so a hook that looks at completed already finds it there.
        if (onCompleted) onCompleted(name);
    }

    void onMenu(Ref* sender) {
        lastSender = sender;
        calls.push_back("onMenu");
    }
    void onTap(Ref* sender, ControlEvent event) {
        lastSender = sender;
        // The event is logged as its number: touch-up-inside is 32 and gives "onTap:32".
        calls.push_back("onTap:" + std::to_string(static_cast<int>(event)));
    }
    void onMoveEnd(Node* node) {
        // "root" means the probe itself was passed, "other" a different node.
        calls.push_back(std::string("onMoveEnd:") + (node == this ? "root" : "other"));
        if (onMoveEndHook) onMoveEndHook();
    }

    RefPtr<Label> title;
    RefPtr<Sprite> picture;
    std::vector<std::string> asked;
    std::vector<std::string> calls;
    Ref* lastSender = nullptr;  // of the last handler call
    std::vector<std::string> completed;
    std::function<void(const std::string&)> onCompleted;
    std::function<void()> onMoveEndHook;
};

class LayoutProbeLoader : public LayerLoader {
public:
    ENGINE_LAYOUT_LOADER(LayoutProbeLoader, LayoutProbe)
};

}  // namespace engine::testing
