#include "desktop/core/record/Snapshots.h"

#include <sqlite3.h>

#include "desktop/core/record/ClassName.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace desktop {
namespace {
nlohmann::json pair(float a, float b) { return nlohmann::json::array({a, b}); }

nlohmann::json frameOf(const engine::Sprite& sprite) {
    if (!sprite.getTexture()) return nullptr;
    const engine::Rect r = sprite.getTextureRect();
    return {{"texture", sprite.getTexture()->getPath()},
            {"rect", {r.origin.x, r.origin.y, r.size.width, r.size.height}},
            {"rotated", sprite.isTextureRectRotated()}};
}

nlohmann::json columnJson(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(stmt, column);
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt, column);
        case SQLITE_NULL:
            return nullptr;
        default: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
            const int size = sqlite3_column_bytes(stmt, column);
            return std::string(bytes ? bytes : "", bytes ? static_cast<std::size_t>(size) : 0U);
        }
    }
}
}  // namespace

nlohmann::json nodeTree(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 centre = node.convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    nlohmann::json out = {{"class", classNameOf(node)},
                          {"tag", node.getTag()},
                          {"z", node.getLocalZOrder()},
                          {"position", pair(node.getPositionX(), node.getPositionY())},
                          {"size", pair(size.width, size.height)},
                          {"center", pair(centre.x, centre.y)},
                          {"visible", node.isVisible()},
                          {"opacity", node.getOpacity()}};
    if (!node.getName().empty()) out["name"] = node.getName();
    if (const engine::Node::LayoutNames* layout = node.getLayoutNames()) {
        if (!layout->member.empty()) out["member"] = layout->member;
        if (!layout->handlers.empty()) out["handlers"] = layout->handlers;
    }
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) out["frame"] = frameOf(*sprite);
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) out["text"] = label->getString();
    if (node.getChildrenCount() > 0) {
        nlohmann::json children = nlohmann::json::array();
        for (const engine::Node* child : node.getChildren()) children.push_back(nodeTree(*child));
        out["children"] = std::move(children);
    }
    return out;
}

nlohmann::json storedValues() {
    nlohmann::json out = nlohmann::json::object();
    const std::string path = engine::UserDefault::getInstance()->filePath();
    if (path.empty()) return out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        engine::log("desktop: cannot read the store \"%s\": %s", path.c_str(), db ? sqlite3_errmsg(db) : "no memory");
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM entries ORDER BY key", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const nlohmann::json key = columnJson(stmt, 0);
            out[key.is_string() ? key.get<std::string>() : key.dump()] = columnJson(stmt, 1);
        }
    } else {
        engine::log("desktop: cannot list the store: %s", sqlite3_errmsg(db));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

}  // namespace desktop
