/*
 * Applies one layout property at a time to a ControlButton. applyProperty passes names it does not
 * own to NodeLoader, checks the node's type, then parses the value and calls the matching setter.
 * Properties that vary by button state go through forEachState, which splits the JSON into state
 * and value pairs and logs the values its callback refuses. Backgrounds and handlers have helpers
 * of their own, because both need lookups through the context.
 */
#include "engine/layout/ControlButtonLoader.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/base/ContentFaults.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutValues.h"
#include "engine/layout/LoaderHelpers.h"
#include "engine/render/SpriteFrame.h"

namespace engine {
namespace {

namespace lv = layout_values;
using namespace loader_helpers;
using State = Control::State;
using nlohmann::json;

constexpr const char* kKind = "ControlButton";

// Read in both directions, by stateNamed and nameOf, so a new state needs just one more row here.
constexpr std::pair<const char*, State> kStates[] = {
    {"normal", State::NORMAL},
    {"highlighted", State::HIGHLIGHTED},
    {"disabled", State::DISABLED},
    {"selected", State::SELECTED},
};

// The match is exact and case-sensitive: "Normal" gives nullopt. Callers rely on the empty result
// to tell state keys from other keys.
std::optional<State> stateNamed(const std::string& name) {
    for (const auto& [text, state] : kStates)
        if (name == text) return state;
    return std::nullopt;
}

const char* nameOf(State state) {
    for (const auto& [text, value] : kStates)
        if (value == state) return text;
    return "normal";
}

// One known state key is enough to make the object per-state. {"normal": 1, "hover": 2} counts,
// and forEachState then reports "hover"; {"frame": "a"} does not, so it stays a single value. An
// empty object is also a single value.
bool namesStates(const json& value) {
    if (!value.is_object()) return false;
    for (auto it = value.begin(); it != value.end(); ++it)
        if (stateNamed(it.key())) return true;
    return false;
}

// A per-state object ({"normal": ..., "highlighted": ...}) or one value for the normal state;
// `apply(state, value)` answers false for a bad value, which is logged and skipped.
template <class Apply>
void forEachState(const LayoutPropertyContext& context, const std::string& name, const json& value, Apply&& apply) {
    if (!namesStates(value)) {
        if (!apply(State::NORMAL, value)) logBadValue(context, kKind, name);
        return;
    }
    // nlohmann::json keeps object keys sorted, so states are applied as disabled, highlighted,
    // normal, selected, whatever their order in the file. A refused entry does not stop the ones
    // after it.
    for (auto it = value.begin(); it != value.end(); ++it) {
        const auto state = stateNamed(it.key());
        if (!state) {
            logContentFault(sourceOf(context), "LayoutReader: %s: unknown button state \"%s\" in \"%s\"; skipped",
                            sourceOf(context).c_str(), it.key().c_str(), name.c_str());
        } else if (!apply(*state, it.value())) {
            // The state is added to the property name, so the log reads for example
            // "titleFontSize.disabled".
            logBadValue(context, kKind, name + "." + it.key());
        }
    }
}

// A background: a frame name, or {"frame" | "file", "insets": [x, y, w, h]}. False for a bad
// value; a frame or picture that does not exist leaves the state without a background (logged).
bool setBackground(ControlButton* button, State state, const json& value, const LayoutPropertyContext& context) {
    // A plain string "a" is wrapped as {"frame": "a"}, so both spellings share the checks below.
    const json spec = value.is_string() ? json{{"frame", value}} : value;
    if (!spec.is_object()) return false;
    const auto frameName = spec.contains("frame") ? lv::toString(spec["frame"]) : std::nullopt;
    const auto file = spec.contains("file") ? lv::toString(spec["file"]) : std::nullopt;
    // Missing insets mean Rect::ZERO; insets that are present but malformed leave this empty, and
    // the check below refuses the whole background.
    std::optional<Rect> insets = Rect::ZERO;
    if (spec.contains("insets")) insets = lv::toRect(spec["insets"]);
    // The two "is missing or empty" tests must differ. With neither name it is true == true, with
    // both it is false == false, and either way the value is refused.
    if ((!frameName || frameName->empty()) == (!file || file->empty()) || !insets) return false;

    const std::string consequence = std::string("the button has no ") + nameOf(state) + " background";
    SpriteFrame* frame =
        frameName ? findFrame(context, *frameName, consequence) : pictureFrame(context, *file, consequence);
    // A null frame still ends in true: the value was well formed, and false would make
    // forEachState log it as a bad value too.
    if (frame) button->setBackgroundSpriteForState(ui::Scale9Sprite::createWithSpriteFrame(frame, *insets), state);
    return true;
}

// One handler ({"selector", "target", "events"} or a name), bound when it resolves.
void bindHandler(ControlButton* button, const json& spec, const LayoutPropertyContext& context) {
    if (!context.reader) return;
    const LayoutReader::ResolvedControlHandler resolved = context.reader->resolveControlHandler(spec);
    if (!resolved.handler) return;  // logged by the reader: this binding stays inert
    if (resolved.events == ControlEvent::NONE) {
        logContentFault(sourceOf(context), "LayoutReader: %s: handler %s names no control event; not bound",
                        sourceOf(context).c_str(), spec.dump().c_str());
        return;
    }
    button->addTargetWithActionForControlEvents(resolved.handler, resolved.events);
}

}  // namespace

bool ControlButtonLoader::applyProperty(Node* node, const std::string& name, const json& value,
                                        const LayoutPropertyContext& context) {
    // A new property needs its name in this list and its own branch above the handler code at the
    // end, because a listed name that matches no branch is treated as "handler".
    if (!isOneOf(name, {"title", "titles", "titleFont", "titleFontSize", "titleColors", "backgrounds", "preferredSize",
                        "zoomOnTouchDown", "enabled", "labelAnchor", "handler"}))
        return NodeLoader::applyProperty(node, name, value, context);
    auto* button = dynamic_cast<ControlButton*>(node);
    if (!button) {
        logContentFault(sourceOf(context), "LayoutReader: %s: property \"%s\" needs a control button; skipped",
                        sourceOf(context).c_str(), name.c_str());
        // True although nothing was set: the name belongs to this loader, and the problem is
        // already logged.
        return true;
    }
    // Returns true even when some states were refused, as forEachState has logged those by then.
    auto perState = [&](auto&& apply) {
        forEachState(context, name, value, apply);
        return true;
    };

    if (name == "title")
        return setParsed(context, kKind, name, lv::toString(value),
                         [&](const std::string& v) { button->setTitleForState(v, State::NORMAL); });
    // An empty title is accepted here, so a state can be given a blank text; "titleFont" below
    // refuses an empty name.
    if (name == "titles")
        return perState([&](State state, const json& v) {
            const auto title = lv::toString(v);
            if (title) button->setTitleForState(*title, state);
            return title.has_value();
        });
    if (name == "titleFont")
        return perState([&](State state, const json& v) {
            const auto font = lv::toString(v);
            if (!font || font->empty()) return false;
            button->setTitleTTFForState(*font, state);
            return true;
        });
    if (name == "titleFontSize")
        return perState([&](State state, const json& v) {
            const auto size = lv::toFloat(v);
            if (!size || *size <= 0.0f) return false;
            button->setTitleTTFSizeForState(*size, state);
            return true;
        });
    if (name == "titleColors")
        return perState([&](State state, const json& v) {
            const auto color = lv::toColor3(v);
            if (color) button->setTitleColorForState(*color, state);
            return color.has_value();
        });
    if (name == "backgrounds")
        return perState([&](State state, const json& v) { return setBackground(button, state, v, context); });
    if (name == "preferredSize")
        return setParsed(context, kKind, name, lv::toSize(value, context.parentSize),
                         [&](Size v) { button->setPreferredSize(v); });
    if (name == "zoomOnTouchDown")
        return setParsed(context, kKind, name, lv::toBool(value), [&](bool v) { button->setZoomOnTouchDown(v); });
    if (name == "enabled")
        return setParsed(context, kKind, name, lv::toBool(value), [&](bool v) { button->setEnabled(v); });
    if (name == "labelAnchor")
        return setParsed(context, kKind, name, lv::toVec2(value), [&](Vec2 v) { button->setLabelAnchorPoint(v); });
    // "handler": one binding or a list of them.
    if (value.is_array()) {
        // Each entry is bound on its own, so one that does not resolve leaves the others working.
        for (const json& spec : value) bindHandler(button, spec, context);
    } else {
        bindHandler(button, value, context);
    }
    return true;
}

}  // namespace engine
