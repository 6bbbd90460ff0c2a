#pragma once
// Told once a node's subtree has been read, bound and attached. A node of a custom class
// that implements it hears about itself; the reader's own listener hears about the root.
namespace engine {

class Node;
class NodeLoader;

class NodeLoadedListener {
public:
    virtual ~NodeLoadedListener() = default;
    virtual void onNodeLoaded(Node* node, NodeLoader* loader) = 0;
};

}  // namespace engine
