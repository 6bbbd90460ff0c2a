#pragma once
// A node loader makes one kind of node from a layout and applies that kind's properties.
// The default loaders (Node, Layer, LayerColor, Sprite, Label, ControlButton, Menu,
// MenuItem, ScrollView, Scale9Sprite, ParticleSystem) sit in every default library; a class
// made from a layout brings its own loader, derived from the loader of its kind, and
// registers it under the class name the layout uses:
//
//     class LoadingLoader : public engine::LayerLoader {
//     public:
//         ENGINE_LAYOUT_LOADER(LoadingLoader, Loading)
//     };
//     library->registerNodeLoader("Loading", LoadingLoader::loader());
//
// The properties are documented in docs/layout-format.md.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Types.h"

namespace engine {

class LayoutReader;
class Node;

// What a loader needs besides the node while it applies properties.
struct LayoutPropertyContext {
    LayoutReader* reader = nullptr;
    Node* parent = nullptr;
    // The size that percentages are taken of: the parent's content size (the root's: the
    // size given to the read, the window by default).
    Size parentSize;
    // The node's "properties" object while it is made (createNode may choose a class by them).
    const nlohmann::json* properties = nullptr;
};

class NodeLoader : public Ref {
public:
    static NodeLoader* loader();
    virtual bool init() { return true; }

    // The kind this loader makes, as layouts name it.
    virtual const char* getKindName() const { return "Node"; }

    // Makes the node and applies the properties (an object of name → value). Null, with a
    // log line, when the node cannot be made; a bad property is logged and skipped.
    Node* loadNode(const nlohmann::json& properties, const LayoutPropertyContext& context);

    // Applies one property; false when the name is not one of this kind's (the caller logs).
    // Overrides handle their own names and hand the rest to their base.
    virtual bool applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                               const LayoutPropertyContext& context);

    // The node that the layout's children of `node` are added to (a scroll view's container).
    virtual Node* getChildContainer(Node* node) { return node; }

protected:
    // A custom loader returns its class's create(); autoreleased, or null.
    virtual Node* createNode(const LayoutPropertyContext& context);
};

}  // namespace engine

// Declares `static Loader* loader()` and a createNode that returns `NodeClass::create()`.
#define ENGINE_LAYOUT_LOADER(LoaderClass, NodeClass)                                                            \
    static LoaderClass* loader() { return ::engine::createAutoreleased<LoaderClass>(); }                        \
                                                                                                                \
protected:                                                                                                      \
    ::engine::Node* createNode(const ::engine::LayoutPropertyContext&) override { return NodeClass::create(); } \
                                                                                                                \
public:
