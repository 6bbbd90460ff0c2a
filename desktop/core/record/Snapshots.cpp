/*
 * Turns live engine state into JSON: the node tree with its layout, and the key-value store.
 * nodeTree recurses from the given node down through its children, adding details for sprites and
 * labels, while storedValues lists each stored key with a plain JSON value. Both only read, and
 * build a fresh result on each call.
 */
#include "desktop/core/record/Snapshots.h"

#include "desktop/core/record/ClassName.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace desktop {
namespace {
nlohmann::json pair(float a, float b) { return nlohmann::json::array({a, b}); }

nlohmann::json frameOf(const engine::Sprite& sprite) {
    // A sprite without a texture gets a null frame, which keeps it distinct from a node that is no
    // sprite and has no "frame" key.
    if (!sprite.getTexture()) return nullptr;
    const engine::Rect r = sprite.getTextureRect();
    return {{"texture", sprite.getTexture()->getPath()},
            {"rect", {r.origin.x, r.origin.y, r.size.width, r.size.height}},
            {"rotated", sprite.isTextureRectRotated()}};
}

// Booleans share the integer branch, so they are written as numbers and not as true or false.
// Types without a case of their own fall back to their string form.
nlohmann::json valueJson(const engine::Value& value) {
    switch (value.getType()) {
        case engine::Value::Type::BOOLEAN:
        case engine::Value::Type::INTEGER:
            return value.asInt();
        case engine::Value::Type::FLOAT:
        case engine::Value::Type::DOUBLE:
            return value.asDouble();
        case engine::Value::Type::NONE:
            return nullptr;
        default:
            return value.asString();
    }
}
}  // namespace

nlohmann::json nodeTree(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    // The middle is taken in the node's own space and then converted, so parent transforms count:
    // a 48 by 48 node converts the point (24, 24). "position" stays relative to the parent.
    const engine::Vec2 centre = node.convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    nlohmann::json out = {{"class", classNameOf(node)},
                          {"tag", node.getTag()},
                          {"z", node.getLocalZOrder()},
                          {"position", pair(node.getPositionX(), node.getPositionY())},
                          {"size", pair(size.width, size.height)},
                          {"center", pair(centre.x, centre.y)},
                          {"visible", node.isVisible()},
                          {"opacity", node.getOpacity()}};
    // Name, member, handlers and children are left out when empty, so a reader must treat a
    // missing key as empty.
    if (!node.getName().empty()) out["name"] = node.getName();
    if (const engine::Node::LayoutNames* layout = node.getLayoutNames()) {
        if (!layout->member.empty()) out["member"] = layout->member;
        if (!layout->handlers.empty()) out["handlers"] = layout->handlers;
    }
    // The casts also match subclasses, so anything derived from Sprite or Label gets these keys
    // too.
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) out["frame"] = frameOf(*sprite);
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) out["text"] = label->getString();
    if (node.getChildrenCount() > 0) {
        nlohmann::json children = nlohmann::json::array();
        for (const engine::Node* child : node.getChildren()) children.push_back(nodeTree(*child));
        // Moved, since copying would duplicate the whole subtree again at every level of the
        // recursion.
        out["children"] = std::move(children);
    }
    return out;
}

nlohmann::json storedValues() {
    // Through the game's own store, so the listing is what the game reads (a read-only folder,
    // values of this run that could not be written).
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : engine::UserDefault::getInstance()->allValues()) out[key] = valueJson(value);
    return out;
}

}  // namespace desktop
