#pragma once
// The loaders a read may use, by name: the default loaders under their kind names and the
// custom loaders under the class names the layouts give. Registering a name again replaces
// its loader. Each creator makes its own library, so two classes may register different
// loaders under one name in different libraries.
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/NodeLoader.h"

namespace engine {

class NodeLoaderLibrary : public Ref {
public:
    // An empty library.
    static NodeLoaderLibrary* create();
    // A library holding the default loaders.
    static NodeLoaderLibrary* newDefaultNodeLoaderLibrary();
    bool init() { return true; }

    void registerDefaultNodeLoaders();
    // Retains the loader; a null loader is refused with a log line.
    void registerNodeLoader(const std::string& className, NodeLoader* loader);
    void unregisterNodeLoader(const std::string& className);
    // Null when nothing is registered under the name.
    NodeLoader* getNodeLoader(const std::string& className) const;
    bool hasNodeLoader(const std::string& className) const { return getNodeLoader(className) != nullptr; }

private:
    std::map<std::string, RefPtr<NodeLoader>> loaders_;
};

}  // namespace engine
