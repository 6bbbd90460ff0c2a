/*
 * Builds menus and their items from layout properties. The kind of item is fixed when the node is
 * created, by looking at which properties are present; the properties are applied afterwards and
 * each checks that the item is of the kind it needs. A known property on the wrong kind is logged
 * and still reported as handled, so that NodeLoader::loadNode does not call it unknown as well.
 * Names not handled here go on to the base loader.
 */
#include "engine/layout/MenuLoaders.h"

#include <nlohmann/json.hpp>

#include "engine/base/ContentFaults.h"
#include "engine/base/Log.h"
#include "engine/layout/LabelLoader.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutValues.h"
#include "engine/layout/LoaderHelpers.h"
#include "engine/render/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemLabel.h"

namespace engine {
namespace {

namespace lv = layout_values;
using namespace loader_helpers;
using nlohmann::json;
constexpr const char* kItemKind = "MenuItem";

// context.properties is null when the layout gave no properties object, in which case every key
// counts as absent.
bool has(const LayoutPropertyContext& context, const char* key) {
    return context.properties && context.properties->contains(key);
}

// The text item's label, made with the layout's text settings (fonts before the text, so the
// item takes the size of the finished label).
Label* makeItemLabel(const LayoutPropertyContext& context) {
    Label* label = Label::create();
    if (!label) return nullptr;
    NodeLoader* labelLoader = LabelLoader::loader();
    // The order is spelled out because iterating the JSON object would follow its sorted keys and
    // put "text" before "textColor". The label loader logs bad values itself.
    for (const char* key : {"font", "fontSize", "textColor", "text"})
        if (has(context, key)) labelLoader->applyProperty(label, key, (*context.properties)[key], context);
    return label;
}

void setPicture(MenuItemImage* item, const std::string& state, const json& value,
                const LayoutPropertyContext& context) {
    const auto name = lv::toString(value);
    if (!name || name->empty()) {
        logBadValue(context, kItemKind, state);
        return;
    }
    SpriteFrame* frame = findFrame(context, *name, "the item has no " + state + " picture");
    // A missing frame leaves the item's current picture for this state untouched.
    if (!frame) return;
    if (state == "normal") item->setNormalSpriteFrame(frame);
    if (state == "selected") item->setSelectedSpriteFrame(frame);
    if (state == "disabled") item->setDisabledSpriteFrame(frame);
}

}  // namespace

// Runs before the properties are applied, so a "position" in the layout replaces the zero set
// here.
Node* MenuLoader::createNode(const LayoutPropertyContext&) {
    Menu* menu = Menu::create();
    // A menu made in code starts at the window's centre; in a layout it stands where it is put.
    if (menu) menu->setPosition(Vec2::ZERO);
    return menu;
}

bool MenuLoader::applyProperty(Node* node, const std::string& name, const json& value,
                               const LayoutPropertyContext& context) {
    if (name != "enabled") return NodeLoader::applyProperty(node, name, value, context);
    // createNode can be overridden, so the node is not assumed to be a Menu.
    auto* menu = dynamic_cast<Menu*>(node);
    if (!menu) {
        logContentFault(sourceOf(context), "LayoutReader: %s: property \"enabled\" needs a menu; skipped",
                        sourceOf(context).c_str());
        return true;
    }
    return setParsed(context, "Menu", name, lv::toBool(value), [&](bool v) { menu->setEnabled(v); });
}

Node* MenuItemLoader::createNode(const LayoutPropertyContext& context) {
    // Presence decides, not the value, and "text" wins: {"text": "Play", "normal": "a"} makes a
    // text item, and "normal" is later logged as needing a picture item. A "font" without a "text"
    // makes a plain item and is logged as needing a text item.
    if (has(context, "text")) return MenuItemLabel::create(makeItemLabel(context));
    if (has(context, "normal") || has(context, "selected") || has(context, "disabled")) return MenuItemImage::create();
    return MenuItem::create();
}

bool MenuItemLoader::applyProperty(Node* node, const std::string& name, const json& value,
                                   const LayoutPropertyContext& context) {
    if (!isOneOf(name, {"sheet", "normal", "selected", "disabled", "text", "font", "fontSize", "textColor",
                        "disabledColor", "enabled", "handler"}))
        return NodeLoader::applyProperty(node, name, value, context);
    auto* item = dynamic_cast<MenuItem*>(node);
    if (!item) {
        logContentFault(sourceOf(context), "LayoutReader: %s: property \"%s\" needs a menu item; skipped",
                        sourceOf(context).c_str(), name.c_str());
        return true;
    }
    if (name == "sheet") {
        // The result can be ignored, since loadSheet has already logged a bad value and the
        // property name is known either way.
        loadSheet(context, kItemKind, value);
        return true;
    }
    if (name == "enabled")
        return setParsed(context, kItemKind, name, lv::toBool(value), [&](bool v) { item->setEnabled(v); });
    if (name == "handler") {
        // Without a reader there is nobody to resolve the name, so the item keeps its target.
        if (!context.reader) return true;
        const LayoutReader::ResolvedMenuHandler resolved = context.reader->resolveMenuHandler(value);
        // An unresolved handler has been logged by the reader; the item is then left as it was.
        if (resolved.handler) item->setTarget(resolved.handler);
        return true;
    }
    if (isOneOf(name, {"normal", "selected", "disabled"})) {
        if (auto* image = dynamic_cast<MenuItemImage*>(item))
            setPicture(image, name, value, context);
        else
            logContentFault(sourceOf(context), "LayoutReader: %s: property \"%s\" needs a picture item; skipped",
                            sourceOf(context).c_str(), name.c_str());
        return true;
    }
    // Only "text", "font", "fontSize", "textColor" and "disabledColor" get this far, and all of
    // them need a text item. A new property for other kinds has to be handled above this cast.
    auto* textItem = dynamic_cast<MenuItemLabel*>(item);
    if (!textItem) {
        logContentFault(sourceOf(context), "LayoutReader: %s: property \"%s\" needs a text item; skipped",
                        sourceOf(context).c_str(), name.c_str());
        return true;
    }
    if (name == "disabledColor")
        return setParsed(context, kItemKind, name, lv::toColor3(value),
                         [&](Color3B v) { textItem->setDisabledColor(v); });
    return true;  // the text settings were given to the label when the item was made
}

}  // namespace engine
