/*
 * Keeps the node loaders under the names that layouts use. A default library is an empty one
 * filled through the same registerNodeLoader that custom loaders go through, so a later
 * registration under a default name replaces that default.
 */
#include "engine/layout/NodeLoaderLibrary.h"

#include "engine/base/Log.h"
#include "engine/layout/LabelLoader.h"
#include "engine/layout/LayerLoaders.h"
#include "engine/layout/SpriteLoader.h"
#include "engine/layout/WidgetLoaders.h"

namespace engine {

NodeLoaderLibrary* NodeLoaderLibrary::create() { return createAutoreleased<NodeLoaderLibrary>(); }

NodeLoaderLibrary* NodeLoaderLibrary::newDefaultNodeLoaderLibrary() {
    NodeLoaderLibrary* library = create();
    if (library) library->registerDefaultNodeLoaders();
    return library;
}

void NodeLoaderLibrary::registerDefaultNodeLoaders() {
    // The loaders come autoreleased and this array does not retain them; registering them below is
    // what keeps them alive. Calling this on a library that already has custom loaders under these
    // names replaces them.
    const std::pair<const char*, NodeLoader*> defaults[] = {
        {"Node", NodeLoader::loader()},
        {"Layer", LayerLoader::loader()},
        {"LayerColor", LayerColorLoader::loader()},
        {"Sprite", SpriteLoader::loader()},
        {"Label", LabelLoader::loader()},
        {"ControlButton", ControlButtonLoader::loader()},
        {"Scale9Sprite", Scale9SpriteLoader::loader()},
        {"ScrollView", ScrollViewLoader::loader()},
        {"Menu", MenuLoader::loader()},
        {"MenuItem", MenuItemLoader::loader()},
        {"ParticleSystem", ParticleSystemLoader::loader()},
    };
    for (const auto& [name, loader] : defaults) registerNodeLoader(name, loader);
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader) {
    if (!loader) {
        log("NodeLoaderLibrary: no loader given for \"%s\"; nothing registered", className.c_str());
        return;
    }
    // Adds or replaces. The map's RefPtr holds the new loader and lets go of the one it replaces.
    loaders_[className] = loader;
}

// A name that is not registered is ignored.
void NodeLoaderLibrary::unregisterNodeLoader(const std::string& className) { loaders_.erase(className); }

NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const {
    // find is used because indexing the map would insert an empty entry for an unknown name. The
    // pointer returned is borrowed from the library, so retain it if it must outlast the entry.
    const auto it = loaders_.find(className);
    return it == loaders_.end() ? nullptr : it->second.get();
}

}  // namespace engine
