#pragma once
// Fixture of the layout reader's tests: the sample content pack (for its sheets), a reader
// whose library knows "LayoutProbe", and layouts written inline as JSON.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/EngineTestFixture.h"
#include "engine/layout/LayoutProbe.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"

namespace engine::testing {

class LayoutTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FileUtils::setContentRoot(RG_TEST_CONTENT);
        library = NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
        library->registerNodeLoader("LayoutProbe", LayoutProbeLoader::loader());
        reader = LayoutReader::create(library.get());
    }
    void TearDown() override {
        reader.reset();
        library.reset();
        EngineTest::TearDown();
    }

    // A whole document around a root node.
    static nlohmann::json document(const nlohmann::json& root, const nlohmann::json& timelines = nullptr,
                                   const nlohmann::json& autoPlay = nullptr) {
        nlohmann::json doc = {{"format", "rg-layout"}, {"version", 1}, {"root", root}};
        doc["sheets"] = {"ccbResources/Common.plist"};
        if (!timelines.is_null()) doc["timelines"] = timelines;
        if (!autoPlay.is_null()) doc["autoPlay"] = autoPlay;
        return doc;
    }
    // A LayoutProbe root with the given children.
    // (Brace lists of one element make an object, not a list: one object is taken as one child.)
    static nlohmann::json probeRoot(const nlohmann::json& children = nlohmann::json::array()) {
        const nlohmann::json list = children.is_object() ? nlohmann::json::array({children}) : children;
        return {{"kind", "Layer"}, {"class", "LayoutProbe"}, {"children", list}};
    }

    Node* read(const nlohmann::json& doc, Ref* owner = nullptr) {
        return reader->readNodeGraphFromString(doc.dump(), owner, Size(640, 1136), "test.ccbi");
    }
    LayoutProbe* readProbe(const nlohmann::json& doc, Ref* owner = nullptr) {
        return dynamic_cast<LayoutProbe*>(read(doc, owner));
    }
    // Puts the node in a running scene, so its timelines advance with the frames.
    void stage(Node* node) {
        RefPtr<Node> keep(node);  // the frame that starts the scene drains the pool
        Scene* scene = runScene();
        scene->addChild(node);
    }

    RefPtr<NodeLoaderLibrary> library;
    RefPtr<LayoutReader> reader;
};

}  // namespace engine::testing
