#pragma once
// One read of a layout: parses the JSON, builds the node tree through the loaders, binds
// members, collects the timelines and hands them to a new timeline manager. Used by
// LayoutReader only.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/layout/Timeline.h"
#include "engine/scene/Types.h"

namespace engine {

class LayoutReader;
class Node;
class NodeLoader;
class NodeLoadedListener;

class LayoutDocument {
public:
    // Bounds that keep a hostile file from exhausting the stack or memory.
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxNodes = 20000;

    LayoutDocument(LayoutReader& reader, const Size& parentSize) : reader_(reader), parentSize_(parentSize) {}

    // The root (autoreleased) or null; the reader gets the timeline manager.
    Node* read(const std::string& text);

private:
    struct Loaded {
        WeakRef<Node> node;
        NodeLoader* loader = nullptr;
        NodeLoadedListener* listener = nullptr;
    };

    const std::string& source() const;
    bool isLayout(const nlohmann::json& doc) const;
    void loadSheets(const nlohmann::json& sheets) const;
    void declareTimelines(const nlohmann::json& list);
    void readSounds(const nlohmann::json& list, Timeline& timeline) const;
    Node* buildNode(const nlohmann::json& spec, Node* parent, const Size& parentSize, int depth);
    void readTracks(const nlohmann::json& tracks, Node* node, const Size& parentSize);
    std::optional<TimelineKeyframe> readKeyframe(const nlohmann::json& spec, TimelineProperty property,
                                                 const Size& parentSize, const std::string& where) const;
    void resolveCallbacks(Node* root);
    void startManager(Node* root, const nlohmann::json& autoPlay);
    Timeline* timelineNamed(const std::string& name);

    LayoutReader& reader_;
    Size parentSize_;
    std::vector<Timeline> timelines_;
    // The "callbacks" list of each timeline, resolved once the root exists.
    std::vector<const nlohmann::json*> callbackSpecs_;
    std::vector<Loaded> loaded_;
    int nodeCount_ = 0;
};

}  // namespace engine
