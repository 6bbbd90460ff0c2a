/*
 * Reads files below one process-wide root directory and turns property-list XML into nested
 * values. Every lookup checks the relative path first and then joins it to the root, so setRoot
 * affects all later calls. readValueMap parses what readBytes returns and lets toValue recurse
 * through dictionaries and arrays; failures come back as empty results.
 */
#include "engine/render/ContentFiles.h"

#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>

#include "engine/base/Log.h"

namespace engine::content {
namespace {
std::string& rootPath() {
    static std::string path = "content";
    return path;
}

// Compares whole components between slashes: "a/../b" is refused, while "a..b/c" passes because no
// component is exactly "..". Empty and absolute paths are refused as well.
bool isSafe(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part == "..") return false;
    return true;
}

Value toValue(const pugi::xml_node& node) {
    const std::string kind = node.name();
    if (kind == "dict") {
        ValueMap map;
        for (pugi::xml_node key = node.child("key"); key; key = key.next_sibling("key")) {
            // The value is the next element after the key; text and comment nodes in between are
            // stepped over. A last key with no value ends the dictionary.
            pugi::xml_node value = key.next_sibling();
            while (value && value.type() != pugi::node_element) value = value.next_sibling();
            if (!value) break;
            // A repeated key overwrites the earlier value.
            map[key.text().as_string()] = toValue(value);
        }
        return Value(std::move(map));
    }
    if (kind == "array") {
        ValueVector vec;
        for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling())
            if (item.type() == pugi::node_element) vec.push_back(toValue(item));
        return Value(std::move(vec));
    }
    if (kind == "integer") return Value(static_cast<int>(node.text().as_llong()));
    if (kind == "real") return Value(node.text().as_double());
    if (kind == "true") return Value(true);
    if (kind == "false") return Value(false);
    // Strings, and elements of any other name, are kept as their text.
    return Value(std::string(node.text().as_string()));
}
}  // namespace

void setRoot(const std::string& root) { rootPath() = root; }

const std::string& root() { return rootPath(); }

std::optional<std::string> readBytes(const std::string& path) {
    if (!isSafe(path)) {
        log("content: refused path \"%s\"", path.c_str());
        return std::nullopt;
    }
    std::ifstream in(rootPath() + "/" + path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool exists(const std::string& path) {
    if (!isSafe(path)) return false;
    std::ifstream in(rootPath() + "/" + path, std::ios::binary);
    return static_cast<bool>(in);
}

ValueMap readValueMap(const std::string& path) {
    const std::optional<std::string> bytes = readBytes(path);
    if (!bytes) return {};
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes->data(), bytes->size())) {
        log("content: \"%s\" is not a property list", path.c_str());
        return {};
    }
    const pugi::xml_node top = doc.child("plist").child("dict");
    // Well-formed XML without a dictionary under plist gives an empty map and no log line.
    if (!top) return {};
    return toValue(top).asValueMap();
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // "ui/a.png" gives "ui/", and "a.png" gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace engine::content
