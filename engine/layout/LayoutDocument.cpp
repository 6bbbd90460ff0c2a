/*
 * Turns the JSON text of a layout into a node tree with its timelines. read drives the steps in a
 * fixed order: check the format, load sprite sheets, declare timelines, build nodes recursively,
 * resolve callbacks, start the timeline manager, then tell the nodes that listen. Timelines
 * collect in timelines_ while the tree is built, with each node adding its own tracks, and are
 * finally moved into the manager. Most faults are logged and cost only the item concerned; a wrong
 * format or a missing root ends the read with null.
 */
#include "engine/layout/LayoutDocument.h"

#include <algorithm>

#include "engine/base/ContentFaults.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LayoutValues.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

namespace lv = layout_values;

const char* const kFormatName = "rg-layout";
constexpr int kFormatVersion = 1;

// The keys allowed inside a node's timeline object. A row added here also needs a case in
// readKeyframe.
constexpr std::pair<const char*, TimelineProperty> kTrackProperties[] = {
    {"position", TimelineProperty::POSITION},  {"scale", TimelineProperty::SCALE},
    {"rotation", TimelineProperty::ROTATION},  {"opacity", TimelineProperty::OPACITY},
    {"color", TimelineProperty::COLOR},        {"visible", TimelineProperty::VISIBLE},
    {"frame", TimelineProperty::SPRITE_FRAME},
};

// Missing keys and non-objects give a shared static null, so lookups can be chained, as in
// member(member(spec, "properties"), "handler"), without checks between. The result is a reference
// into the object, valid only as long as that object lives.
const nlohmann::json& member(const nlohmann::json& object, const char* key) {
    static const nlohmann::json kNull;
    if (!object.is_object()) return kNull;
    const auto it = object.find(key);
    return it == object.end() ? kNull : *it;
}

// A time in seconds: finite and not negative.
std::optional<float> toTime(const nlohmann::json& value) {
    // Zero is a good time, and for a timeline a good duration too.
    const auto t = lv::toFloat(value);
    if (!t || *t < 0.0f) return std::nullopt;
    return t;
}

// The member and handler names a node spec gives (the loaders bind them; this only notes them).
Node::LayoutNames layoutNamesOf(const nlohmann::json& spec) {
    Node::LayoutNames names;
    const nlohmann::json& memberSpec = member(spec, "member");
    // "member" may be a plain name or an object with a "name".
    const nlohmann::json& memberName = memberSpec.is_object() ? member(memberSpec, "name") : memberSpec;
    if (memberName.is_string()) names.member = memberName.get<std::string>();
    const nlohmann::json& handler = member(member(spec, "properties"), "handler");
    // Takes a handler as a name or as an object with a "selector". A missing handler arrives as
    // null, is not a string and is dropped.
    auto note = [&](const nlohmann::json& one) {
        const nlohmann::json& selector = one.is_object() ? member(one, "selector") : one;
        if (selector.is_string() && !selector.get_ref<const std::string&>().empty())
            names.handlers.push_back(selector.get<std::string>());
    };
    if (handler.is_array()) {
        for (const auto& one : handler) note(one);
    } else {
        note(handler);
    }
    return names;
}

template <class Event>
void sortByTime(std::vector<Event>& events) {
    // Stability matters for equal times, which keep their order in the file: A at 0.5, B at 0.2
    // and C at 0.5 become B, A, C.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
}

}  // namespace

const std::string& LayoutDocument::source() const { return reader_.getSourceName(); }

// One object serves one read: loaded_, callbackSpecs_ and nodeCount_ are not reset here. The
// parsed document has to stay alive until resolveCallbacks is done, as callbackSpecs_ points into
// it.
Node* LayoutDocument::read(const std::string& text) {
    // With exceptions turned off, a syntax error gives a discarded value, which is tested next.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        logContentFault(source(), "LayoutReader: \"%s\" is not a layout of this project (not JSON); nothing read",
                        source().c_str());
        return nullptr;
    }
    if (!isLayout(doc)) return nullptr;
    // Sheets come before the nodes, because readKeyframe drops key frames whose sprite frame is
    // not in the cache yet.
    loadSheets(member(doc, "sheets"));
    // Timelines must be declared before the tree is built: readTracks ignores key frames of a name
    // it cannot find.
    declareTimelines(member(doc, "timelines"));

    const nlohmann::json& rootSpec = member(doc, "root");
    if (!rootSpec.is_object()) {
        logContentFault(source(), "LayoutReader: %s: the layout has no \"root\" node; nothing read", source().c_str());
        return nullptr;
    }
    Node* root = buildNode(rootSpec, nullptr, parentSize_, 0);
    if (!root) {
        logContentFault(source(), "LayoutReader: %s: the root node could not be made; nothing read", source().c_str());
        return nullptr;
    }
    // Has to run before startManager, which moves the timelines away and clears the list.
    resolveCallbacks(root);
    startManager(root, member(doc, "autoPlay"));
    // Deepest first, so each class hears about itself once its children are complete.
    for (const Loaded& loaded : loaded_)
        if (loaded.node.get()) loaded.listener->onNodeLoaded(loaded.node.get(), loaded.loader);
    // The reader's own notification comes last, after the listening nodes have been told.
    reader_.notifyLoaded(root, nullptr);
    return root;
}

// A missing key reads as null, which equals neither constant, so it is refused like a wrong value.
// The version is compared as a number: 1 passes, the string "1" does not.
bool LayoutDocument::isLayout(const nlohmann::json& doc) const {
    if (!doc.is_object() || member(doc, "format") != kFormatName) {
        logContentFault(source(),
                        "LayoutReader: \"%s\" is not a layout of this project (no \"format\": \"%s\"); nothing read",
                        source().c_str(), kFormatName);
        return false;
    }
    if (member(doc, "version") != kFormatVersion) {
        logContentFault(source(), "LayoutReader: %s: layout version %s is not %d; nothing read", source().c_str(),
                        member(doc, "version").dump().c_str(), kFormatVersion);
        return false;
    }
    return true;
}

void LayoutDocument::loadSheets(const nlohmann::json& sheets) const {
    // Sheets are optional, so their absence is not logged.
    if (sheets.is_null()) return;
    if (!sheets.is_array()) {
        logContentFault(source(), "LayoutReader: %s: \"sheets\" is not a list; ignored", source().c_str());
        return;
    }
    for (const auto& sheet : sheets) {
        if (sheet.is_string() && !sheet.get_ref<const std::string&>().empty())
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.get<std::string>());
        else
            logContentFault(source(), "LayoutReader: %s: a sheet name is not text; ignored", source().c_str());
    }
}

// timelines_ and callbackSpecs_ run in parallel, with the same index for the same timeline. Every
// check that skips an entry stands before the two push_back calls, which keeps them aligned.
void LayoutDocument::declareTimelines(const nlohmann::json& list) {
    if (list.is_null()) return;
    if (!list.is_array()) {
        logContentFault(source(), "LayoutReader: %s: \"timelines\" is not a list; no timelines", source().c_str());
        return;
    }
    for (const auto& spec : list) {
        const auto name = lv::toString(member(spec, "name"));
        const auto duration = toTime(member(spec, "duration"));
        if (!name || name->empty() || !duration) {
            logContentFault(source(), "LayoutReader: %s: a timeline without a name or a duration; skipped",
                            source().c_str());
            continue;
        }
        // Nodes refer to timelines by name, so a name has to be unique.
        if (timelineNamed(*name)) {
            logContentFault(source(), "LayoutReader: %s: timeline \"%s\" given twice; the first is kept",
                            source().c_str(), name->c_str());
            continue;
        }
        Timeline timeline;
        timeline.name = *name;
        timeline.duration = *duration;
        if (const auto chain = lv::toString(member(spec, "chainedTo"))) timeline.chainedTo = *chain;
        readSounds(member(spec, "sounds"), timeline);
        timelines_.push_back(std::move(timeline));
        // Stores an address, not a copy. Without a "callbacks" key it is the address of member's
        // static null, which resolveCallbacks passes over.
        callbackSpecs_.push_back(&member(spec, "callbacks"));
    }
}

void LayoutDocument::readSounds(const nlohmann::json& list, Timeline& timeline) const {
    if (!list.is_array()) return;
    for (const auto& spec : list) {
        const auto time = toTime(member(spec, "time"));
        const auto file = lv::toString(member(spec, "file"));
        if (!time || !file || file->empty()) {
            logContentFault(source(), "LayoutReader: %s: a sound key frame of \"%s\" without time or file; skipped",
                            source().c_str(), timeline.name.c_str());
            continue;
        }
        TimelineSound sound;
        // A late sound is moved to the end instead of dropped: at 3.0 in a timeline of 2.5 seconds
        // it plays at 2.5.
        sound.time = std::min(*time, timeline.duration);
        sound.file = *file;
        // Pitch, pan and gain are optional; a missing or unreadable one keeps the default of
        // TimelineSound.
        if (const auto v = lv::toFloat(member(spec, "pitch"))) sound.pitch = *v;
        if (const auto v = lv::toFloat(member(spec, "pan"))) sound.pan = *v;
        if (const auto v = lv::toFloat(member(spec, "gain"))) sound.gain = *v;
        timeline.sounds.push_back(std::move(sound));
    }
    sortByTime(timeline.sounds);
}

// Builds a node, then its children by recursion. Null means this node and everything below it is
// left out; the loop over the children ignores that result, so the siblings are still built.
Node* LayoutDocument::buildNode(const nlohmann::json& spec, Node* parent, const Size& parentSize, int depth) {
    // The root has depth 0, so depth 64 is still built and 65 is not. The count covers the whole
    // document, not one branch.
    if (depth > kMaxDepth || nodeCount_ >= kMaxNodes) {
        logContentFault(source(), "LayoutReader: %s: the node tree is too deep or too large; the rest is left out",
                        source().c_str());
        return nullptr;
    }
    if (!spec.is_object()) {
        logContentFault(source(), "LayoutReader: %s: a node is not an object; left out", source().c_str());
        return nullptr;
    }
    const auto kind = lv::toString(member(spec, "kind"));
    const auto className = lv::toString(member(spec, "class"));
    if (!kind) {
        logContentFault(source(), "LayoutReader: %s: a node without a kind; left out", source().c_str());
        return nullptr;
    }
    // "class" takes precedence over "kind" when choosing the loader, yet a node without "kind" has
    // already been refused above, even if it names a class.
    const std::string& loaderName = className && !className->empty() ? *className : *kind;
    NodeLoader* loader = reader_.getNodeLoaderLibrary()->getNodeLoader(loaderName);
    if (!loader) {
        logContentFault(source(), "LayoutReader: %s: no loader for %s \"%s\"; the node is left out", source().c_str(),
                        className && !className->empty() ? "class" : "kind", loaderName.c_str());
        return nullptr;
    }
    // Counted before loading, so a node whose loader returns null uses up part of the limit as
    // well.
    ++nodeCount_;
    LayoutPropertyContext context{&reader_, parent, parentSize};
    // Properties are applied before the node is added to its parent; the loader learns of the
    // parent and its size only through the context.
    Node* node = loader->loadNode(member(spec, "properties"), context);
    if (!node) return nullptr;
    // The reader learns the root before members are assigned and children are built, so both steps
    // run with the root known.
    if (!parent) reader_.setRoot(node);
    if (parent) parent->addChild(node);

    const nlohmann::json& memberSpec = member(spec, "member");
    if (!memberSpec.is_null()) reader_.assignMember(memberSpec, node);
    node->setLayoutNames(layoutNamesOf(spec));

    const nlohmann::json& children = member(spec, "children");
    if (children.is_array()) {
        // A loader may name another node to hold the children. They are then added to that
        // container and measured against its size, not the node's.
        Node* container = loader->getChildContainer(node);
        if (!container) container = node;
        for (const auto& child : children) buildNode(child, container, container->getContentSize(), depth + 1);
    } else if (!children.is_null()) {
        logContentFault(source(), "LayoutReader: %s: \"children\" is not a list; ignored", source().c_str());
    }
    readTracks(member(spec, "timelines"), node, parentSize);
    // Added after the recursion into the children, which gives the deepest-first order read relies
    // on: a root A with children B and C is stored as B, C, A. The weak reference lets read skip a
    // node that is gone by then.
    if (auto* listener = dynamic_cast<NodeLoadedListener*>(node)) loaded_.push_back({node, loader, listener});
    return node;
}

// Expects timeline name, then property, then a list of key frames, as in {"intro": {"opacity":
// [...]}}. Position values use the same parent size as the node's own properties.
void LayoutDocument::readTracks(const nlohmann::json& tracks, Node* node, const Size& parentSize) {
    if (tracks.is_null()) return;
    if (!tracks.is_object()) {
        logContentFault(source(), "LayoutReader: %s: a node's \"timelines\" is not an object; ignored",
                        source().c_str());
        return;
    }
    for (auto it = tracks.begin(); it != tracks.end(); ++it) {
        Timeline* timeline = timelineNamed(it.key());
        if (!timeline) {
            logContentFault(source(), "LayoutReader: %s: key frames for undeclared timeline \"%s\"; ignored",
                            source().c_str(), it.key().c_str());
            continue;
        }
        if (!it.value().is_object()) continue;
        for (auto prop = it.value().begin(); prop != it.value().end(); ++prop) {
            std::optional<TimelineProperty> property;
            for (const auto& [name, value] : kTrackProperties)
                if (prop.key() == name) property = value;
            if (!property || !prop.value().is_array()) {
                logContentFault(source(),
                                "LayoutReader: %s: timeline \"%s\": property \"%s\" cannot be animated; ignored",
                                source().c_str(), it.key().c_str(), prop.key().c_str());
                continue;
            }
            TimelineTrack track;
            track.node.reset(node);
            track.property = *property;
            // A bad key frame is dropped alone; the good ones still form the track.
            for (const auto& frameSpec : prop.value())
                if (auto frame = readKeyframe(frameSpec, *property, parentSize, it.key())) {
                    frame->time = std::min(frame->time, timeline->duration);
                    track.keyframes.push_back(std::move(*frame));
                }
            sortByTime(track.keyframes);
            // A track left with no key frames is not stored, so the manager gets only tracks with
            // at least one.
            if (!track.keyframes.empty()) timeline->tracks.push_back(std::move(track));
        }
    }
}

// Packs each kind of value into the same array: x and y for position and scale, one number for
// rotation and opacity, r, g, b for colour, 1 or 0 for visible. A sprite frame uses frameName
// instead. `where` is the timeline's name and serves the log only.
std::optional<TimelineKeyframe> LayoutDocument::readKeyframe(const nlohmann::json& spec, TimelineProperty property,
                                                             const Size& parentSize, const std::string& where) const {
    const auto time = toTime(member(spec, "time"));
    const nlohmann::json& value = member(spec, "value");
    TimelineKeyframe frame;
    bool good = time.has_value();
    if (good) frame.time = *time;
    switch (property) {
        case TimelineProperty::POSITION:
        case TimelineProperty::SCALE: {
            const auto v =
                property == TimelineProperty::POSITION ? lv::toPosition(value, parentSize) : lv::toScale(value);
            if ((good = good && v.has_value())) {
                frame.values[0] = v->x;
                frame.values[1] = v->y;
            }
            break;
        }
        case TimelineProperty::ROTATION:
        case TimelineProperty::OPACITY: {
            const auto v = lv::toFloat(value);
            // Only opacity is limited, to 0 through 255: a value of 300 is refused there but is a
            // valid rotation.
            good = good && v && (property == TimelineProperty::ROTATION || (*v >= 0.0f && *v <= 255.0f));
            if (good) frame.values[0] = *v;
            break;
        }
        case TimelineProperty::COLOR: {
            const auto c = lv::toColor3(value);
            if ((good = good && c.has_value())) {
                frame.values[0] = c->r;
                frame.values[1] = c->g;
                frame.values[2] = c->b;
            }
            break;
        }
        case TimelineProperty::VISIBLE: {
            const auto v = lv::toBool(value);
            if ((good = good && v.has_value())) frame.values[0] = *v ? 1.0f : 0.0f;
            break;
        }
        case TimelineProperty::SPRITE_FRAME: {
            const auto name = lv::toString(value);
            if ((good = good && name.has_value())) {
                frame.frameName = *name;
                if (!SpriteFrameCache::getInstance()->findSpriteFrame(*name)) {
                    logContentFault(
                        source(), "LayoutReader: %s: timeline \"%s\": sprite frame \"%s\" not found; key frame skipped",
                        source().c_str(), where.c_str(), name->c_str());
                    // Returns at once because the specific message is already logged; the general
                    // one below is for bad times and values.
                    return std::nullopt;
                }
            }
            break;
        }
    }
    const nlohmann::json& ease = member(spec, "ease");
    if (good && !ease.is_null()) {
        // An unknown ease does not cost the key frame, only its easing. "rate" is read only when
        // "ease" is present, and zero or a negative rate leaves the default.
        const auto kind = ease.is_string() ? TimelineEasing::kindFromName(ease.get<std::string>()) : std::nullopt;
        if (kind) {
            frame.easing.kind = *kind;
        } else {
            logContentFault(source(), "LayoutReader: %s: timeline \"%s\": unknown ease %s; linear used",
                            source().c_str(), where.c_str(), ease.dump().c_str());
        }
        if (const auto rate = lv::toFloat(member(spec, "rate")); rate && *rate > 0.0f) frame.easing.rate = *rate;
    }
    if (!good) {
        logContentFault(source(),
                        "LayoutReader: %s: timeline \"%s\": a key frame without a good time or value; skipped",
                        source().c_str(), where.c_str());
        return std::nullopt;
    }
    return frame;
}

// Pairs each timeline with its stored list by index. Selectors are looked up here and not in
// declareTimelines, because their targets may be nodes that did not exist then.
void LayoutDocument::resolveCallbacks(Node* root) {
    (void)root;
    for (std::size_t i = 0; i < timelines_.size(); ++i) {
        const nlohmann::json& list = *callbackSpecs_[i];
        if (!list.is_array()) continue;
        Timeline& timeline = timelines_[i];
        for (const auto& spec : list) {
            const auto time = toTime(member(spec, "time"));
            const auto name = lv::toString(member(spec, "selector"));
            if (!time || !name || name->empty()) {
                logContentFault(source(),
                                "LayoutReader: %s: a callback key frame of \"%s\" without time or selector; skipped",
                                source().c_str(), timeline.name.c_str());
                continue;
            }
            TimelineCallback callback;
            callback.time = std::min(*time, timeline.duration);
            callback.selectorName = *name;
            Ref* target = reader_.targetNamed(spec);
            // The callback is added whatever this lookup gives, and selectorName keeps the name
            // from the file beside the resolved method and target.
            const CallFuncNMethod resolved = reader_.resolveCallFunc(target, *name);
            callback.selector = resolved.method();
            callback.target.reset(resolved.target());
            timeline.callbacks.push_back(std::move(callback));
        }
        sortByTime(timeline.callbacks);
    }
}

void LayoutDocument::startManager(Node* root, const nlohmann::json& autoPlay) {
    TimelineManager* manager = TimelineManager::create();
    manager->setRootNode(root);
    // Moving leaves empty shells, so the list is cleared right after; timelineNamed finds nothing
    // from then on.
    for (Timeline& timeline : timelines_) manager->addTimeline(std::move(timeline));
    timelines_.clear();
    // The root keeps its manager, so an auto-played timeline runs even when the class does not.
    root->setUserObject(manager);
    // Done before the auto-play checks, so the reader has the manager even when nothing is played
    // or the name is wrong.
    reader_.setAnimationManager(manager);
    if (autoPlay.is_null()) return;
    const auto name = lv::toString(autoPlay);
    if (!name || !manager->hasSequence(*name)) {
        logContentFault(source(), "LayoutReader: %s: auto-play names no timeline (%s)", source().c_str(),
                        autoPlay.dump().c_str());
        return;
    }
    manager->setAutoPlaySequenceName(*name);
    // The timeline starts here, before read calls onNodeLoaded, so listeners are told when it is
    // already running.
    manager->runAnimationsForSequenceNamed(name->c_str());
}

// The pointer goes into the vector and would dangle after another push_back. readTracks can hold
// it because all timelines are declared before the first node is built.
Timeline* LayoutDocument::timelineNamed(const std::string& name) {
    for (Timeline& timeline : timelines_)
        if (timeline.name == name) return &timeline;
    return nullptr;
}

}  // namespace engine
