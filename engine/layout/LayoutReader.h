#pragma once
// Reads a layout file (the project's JSON format, docs/layout-format.md) into a node tree.
//
// The root and any node may name a custom class, made through the loader registered under
// that name. For each node that names a member, the reader asks the member assigner of its
// target (the document root or the owner) to bind it; for each handler name it asks the
// selector resolver of its target; timeline callback names are resolved the same way. The
// reader's own assigner / resolver / listener, when given, are asked when the target's own
// answer is no (or the target implements none). A node that implements NodeLoadedListener is
// told once its subtree is built; the reader's listener is told about the root last.
//
// Bad input never crashes: a missing or unreadable file, text that is not a layout, an
// unknown kind or class, a missing frame or picture: one log line each and a safe result
// (null for the whole read, or the node without that part).
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/layout/TimelineManager.h"
#include "engine/scene/Types.h"

namespace engine {

class Node;

class LayoutReader : public Ref {
public:
    // The library is retained; the three others are not (they outlive the read).
    static LayoutReader* create(NodeLoaderLibrary* library, MemberAssigner* memberAssigner = nullptr,
                                SelectorResolver* selectorResolver = nullptr,
                                NodeLoadedListener* nodeLoadedListener = nullptr);
    bool init(NodeLoaderLibrary* library, MemberAssigner* memberAssigner, SelectorResolver* selectorResolver,
              NodeLoadedListener* nodeLoadedListener);
    ~LayoutReader() override;

    // The root of the layout at `path` under the content root (autoreleased), or null.
    // Percentages on the root are taken of the window size.
    Node* readNodeGraphFromFile(const std::string& path, Ref* owner = nullptr);
    Node* readNodeGraphFromFile(const std::string& path, Ref* owner, const Size& parentSize);
    // The same from text; `sourceName` names it in log lines.
    Node* readNodeGraphFromString(const std::string& text, Ref* owner, const Size& parentSize,
                                  const std::string& sourceName = "<text>");

    // The timeline manager of the last read (null before a read, or after a failed one).
    TimelineManager* getAnimationManager() const { return animationManager_.get(); }
    Ref* getOwner() const { return owner_; }
    NodeLoaderLibrary* getNodeLoaderLibrary() const { return library_.get(); }
    // The layout being read, for log lines.
    const std::string& getSourceName() const { return sourceName_; }

    // --- asked by loaders while a node is read ---
    struct ResolvedMenuHandler {
        MenuMethod handler;
    };
    struct ResolvedControlHandler {
        ControlMethod handler;
        ControlEvent events = ControlEvent::NONE;
    };
    // From a "handler" value ({"selector", "target", "events"}). An unresolved name is
    // logged and yields an unset handler: the control stays inert.
    ResolvedMenuHandler resolveMenuHandler(const nlohmann::json& handler);
    ResolvedControlHandler resolveControlHandler(const nlohmann::json& handler);

private:
    friend class LayoutDocument;

    // The document root or the owner, as the binding's "target" says ("root" by default).
    Ref* targetNamed(const nlohmann::json& spec) const;
    // Asks the target's member assigner, then the reader's; logs a name nobody bound.
    bool assignMember(const nlohmann::json& member, Node* node);
    std::optional<std::string> handlerName(const nlohmann::json& handler) const;
    template <class Method, class Ask>
    Method resolveSelector(Ref* target, const std::string& name, Ask ask) const;
    CallFuncNMethod resolveCallFunc(Ref* target, const std::string& name) const;
    // Tells the reader's own listener about the root (unless the root is that listener).
    void notifyLoaded(Node* root, NodeLoader* loader);
    void setRoot(Node* root) { root_ = root; }
    void setAnimationManager(TimelineManager* manager) { animationManager_ = manager; }

    RefPtr<NodeLoaderLibrary> library_;
    MemberAssigner* memberAssigner_ = nullptr;
    SelectorResolver* selectorResolver_ = nullptr;
    NodeLoadedListener* nodeLoadedListener_ = nullptr;
    RefPtr<TimelineManager> animationManager_;
    Ref* owner_ = nullptr;
    Node* root_ = nullptr;  // while reading
    std::string sourceName_;
};

}  // namespace engine
