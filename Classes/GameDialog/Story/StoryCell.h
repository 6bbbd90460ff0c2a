#pragma once
// What the two layout-made sprites of the story page share: the log lines every layout node
// writes, selectors that resolve to nothing, and their creator step. They are sprites, not
// dialogs: no touch listener, no opening, no timeline manager.
#include <string>

#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace story {

template <class Cell>
class StoryCell : public engine::Sprite,
                  public engine::SelectorResolver,
                  public engine::MemberAssigner,
                  public engine::NodeLoadedListener {
public:
    static Cell* create() { return engine::createAutoreleased<Cell>(); }

    void onEnter() override {
        engine::log("%s:: Dialog on enter", Cell::kClassName);
        engine::Sprite::onEnter();
    }

    bool init() override {
        if (!engine::Sprite::init()) return false;
        engine::log("%s::init", Cell::kClassName);
        return true;
    }

    // Logs the name; binds nothing unless the cell says otherwise.
    bool onAssignMember(engine::Ref*, const char* memberName, engine::Node*) override {
        engine::log("%s::onAssignMember %s", Cell::kClassName, memberName ? memberName : "");
        return false;
    }

    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {
        engine::log("%s::onNodeLoaded", Cell::kClassName);
    }

    engine::SEL_MenuHandler onResolveMenuSelector(engine::Ref*, const char* selectorName) override {
        engine::log("%s::onResolveMenuSelector %s", Cell::kClassName, selectorName ? selectorName : "");
        return nullptr;
    }

    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref*, const char* selectorName) override {
        engine::log("%s::onResolveControlSelector %s", Cell::kClassName, selectorName ? selectorName : "");
        return nullptr;
    }
};

// Reads `layout` with `loader` registered under the class name "StoryContents" (both layouts'
// root class); the root when it is a Cell, else null with a log line.
template <class Cell>
Cell* readStoryCell(engine::NodeLoader* loader, const std::string& layout) {
    engine::NodeLoaderLibrary* library = engine::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    if (!library) return nullptr;
    library->registerNodeLoader("StoryContents", loader);
    engine::LayoutReader* reader = engine::LayoutReader::create(library);
    if (!reader) return nullptr;
    auto* cell = dynamic_cast<Cell*>(reader->readNodeGraphFromFile(layout));
    if (!cell) engine::log("%sCreator: %s: no %s at the root", Cell::kClassName, layout.c_str(), Cell::kClassName);
    return cell;
}

}  // namespace story
