#include "engine/layout/NodeLoader.h"

#include <array>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutValues.h"

namespace engine {
namespace {

namespace lv = layout_values;

// Content comes before geometry, so a size given by the layout wins over a frame's size.
constexpr std::array<const char*, 9> kContentProperties = {"sheet", "frame", "file",       "font",  "fontSize",
                                                           "text",  "title", "dimensions", "titles"};

bool isContentProperty(const std::string& name) {
    for (const char* content : kContentProperties)
        if (name == content) return true;
    return false;
}

const std::string& sourceOf(const LayoutPropertyContext& context) {
    static const std::string kUnknown = "<layout>";
    return context.reader ? context.reader->getSourceName() : kUnknown;
}

void logBadValue(const LayoutPropertyContext& context, const char* kind, const std::string& name) {
    log("LayoutReader: %s: bad value of property \"%s\" of a %s; skipped", sourceOf(context).c_str(), name.c_str(),
        kind);
}

}  // namespace

NodeLoader* NodeLoader::loader() { return createAutoreleased<NodeLoader>(); }

Node* NodeLoader::createNode(const LayoutPropertyContext&) { return Node::create(); }

Node* NodeLoader::loadNode(const nlohmann::json& properties, const LayoutPropertyContext& context) {
    Node* node = createNode(context);
    if (!node) {
        log("LayoutReader: %s: the %s loader made no node", sourceOf(context).c_str(), getKindName());
        return nullptr;
    }
    if (properties.is_null()) return node;
    if (!properties.is_object()) {
        log("LayoutReader: %s: \"properties\" of a %s is not an object; ignored", sourceOf(context).c_str(),
            getKindName());
        return node;
    }
    for (const bool contentPass : {true, false}) {
        for (auto it = properties.begin(); it != properties.end(); ++it) {
            if (isContentProperty(it.key()) != contentPass) continue;
            if (!applyProperty(node, it.key(), it.value(), context))
                log("LayoutReader: %s: unknown property \"%s\" of a %s; skipped", sourceOf(context).c_str(),
                    it.key().c_str(), getKindName());
        }
    }
    return node;
}

bool NodeLoader::applyProperty(Node* node, const std::string& name, const nlohmann::json& value,
                               const LayoutPropertyContext& context) {
    const char* kind = getKindName();
    auto bad = [&] {
        logBadValue(context, kind, name);
        return true;
    };
    if (name == "position") {
        const auto v = lv::toPosition(value, context.parentSize);
        if (!v) return bad();
        node->setPosition(*v);
    } else if (name == "anchor") {
        const auto v = lv::toVec2(value);
        if (!v) return bad();
        node->setAnchorPoint(*v);
    } else if (name == "ignoreAnchor") {
        const auto v = lv::toBool(value);
        if (!v) return bad();
        node->ignoreAnchorPointForPosition(*v);
    } else if (name == "size") {
        const auto v = lv::toSize(value, context.parentSize);
        if (!v) return bad();
        node->setContentSize(*v);
    } else if (name == "scale") {
        const auto v = lv::toScale(value);
        if (!v) return bad();
        node->setScale(v->x, v->y);
    } else if (name == "rotation") {
        const auto v = lv::toFloat(value);
        if (!v) return bad();
        node->setRotation(*v);
    } else if (name == "opacity") {
        const auto v = lv::toOpacity(value);
        if (!v) return bad();
        node->setOpacity(*v);
    } else if (name == "color") {
        const auto v = lv::toColor3(value);
        if (!v) return bad();
        node->setColor(*v);
    } else if (name == "visible") {
        const auto v = lv::toBool(value);
        if (!v) return bad();
        node->setVisible(*v);
    } else if (name == "tag") {
        const auto v = lv::toInt(value);
        if (!v) return bad();
        node->setTag(*v);
    } else if (name == "zOrder") {
        const auto v = lv::toInt(value);
        if (!v) return bad();
        node->setLocalZOrder(*v);
    } else if (name == "name") {
        const auto v = lv::toString(value);
        if (!v) return bad();
        node->setName(*v);
    } else if (name == "cascadeOpacity") {
        const auto v = lv::toBool(value);
        if (!v) return bad();
        node->setCascadeOpacityEnabled(*v);
    } else if (name == "cascadeColor") {
        const auto v = lv::toBool(value);
        if (!v) return bad();
        node->setCascadeColorEnabled(*v);
    } else {
        return false;
    }
    return true;
}

}  // namespace engine
