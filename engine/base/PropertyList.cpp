/*
 * Turns XML property lists into Value trees and back. On the way in, pugixml builds a node tree
 * from the bytes, then Reader walks it recursively and either yields one complete Value or stops
 * at the first fault with a message and an offset. On the way out, appendValue recurses through
 * the Value and appends indented text to one string, with appendEscaped handling keys and strings.
 * The file readers go through readTop, which logs faults and checks the kind of the top value;
 * parse itself logs nothing and accepts any kind.
 */
#include "engine/base/PropertyList.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/base/ContentFaults.h"
#include "engine/base/FileIo.h"
#include "engine/base/Log.h"
#include "engine/base/XmlText.h"

namespace engine {
namespace {

// Deeper documents are refused rather than walked (each level costs stack).
constexpr int kMaxDepth = 256;

// Its only state is error_. Callers return as soon as a step fails, so the message set at the
// innermost fault reaches parse() unchanged.
class Reader {
public:
    // `out` is assigned only once the whole element has been read, so a failure leaves it as it
    // was. The root is read at depth 0 and containers pass depth + 1 to their children: a value at
    // depth 256 is still read, one at 257 is refused.
    bool read(const pugi::xml_node& node, Value& out, int depth) {
        if (depth > kMaxDepth) return fail(node, "nesting deeper than 256 levels");
        const std::string name = node.name();
        if (name == "dict") return readDict(node, out, depth);
        if (name == "array") return readArray(node, out, depth);
        if (name == "string" || name == "date" || name == "data") return readText(node, out);
        if (name == "integer") return readInteger(node, out);
        if (name == "real") return readReal(node, out);
        if (name == "true" || name == "false") {
            std::string ignored;
            // textOf() refuses child elements and isBlank() lets white space through, so <true>
            // </true> still reads as true.
            if (!textOf(node, ignored) || !isBlank(ignored)) return fail(node, "<" + name + "> is not empty");
            out = Value(name == "true");
            return true;
        }
        return fail(node, std::string("unknown element <") + name + ">");
    }

    const std::string& error() const { return error_; }

    bool fail(const pugi::xml_node& node, const std::string& what) { return failAt(node.offset_debug(), what); }

    // The result is always false, which lets a caller record the fault and leave in one statement.
    bool failAt(std::ptrdiff_t offset, const std::string& what) {
        error_ = what + " at offset " + std::to_string(offset);
        return false;
    }

    static bool isBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

    // Moves `cursor` to the next element child of `parent` (the first when the cursor is null),
    // refusing stray text on the way; the cursor is null past the last one.
    bool nextElement(const pugi::xml_node& parent, pugi::xml_node& cursor) {
        // The cursor moves before it is tested, so passing in the element found last gives the one
        // after it. A true result only means that no stray text was met; the caller must still
        // check whether the cursor is null.
        cursor = cursor ? cursor.next_sibling() : parent.first_child();
        for (; cursor; cursor = cursor.next_sibling()) {
            if (cursor.type() == pugi::node_element) return true;
            if ((cursor.type() == pugi::node_pcdata || cursor.type() == pugi::node_cdata) && !isBlank(cursor.value()))
                return fail(cursor, "text outside a value");
        }
        return true;
    }

private:
    // Calls `visit` on each element child in order; false on stray text or a refused child.
    template <class Visit>
    bool eachElement(const pugi::xml_node& parent, Visit&& visit) {
        pugi::xml_node child;
        while (true) {
            if (!nextElement(parent, child)) return false;
            // The loop has to end here: a null cursor passed to nextElement() again would start
            // over at the first child.
            if (!child) return true;
            if (!visit(child)) return false;
        }
    }

    bool readDict(const pugi::xml_node& node, Value& out, int depth) {
        ValueMap map;
        pugi::xml_node keyNode;  // a key still waiting for its value
        std::string key;
        // Keys and values alternate, and keyNode tells which is due: while it is null, a <key>
        // must come next. Two keys in a row fail, because the second is handed to read(), which
        // does not accept <key> as a value.
        const bool ok = eachElement(node, [&](const pugi::xml_node& child) {
            if (!keyNode) {
                if (std::strcmp(child.name(), "key") != 0)
                    return fail(child, std::string("<") + child.name() + "> where a <key> belongs");
                keyNode = child;
                return textOf(child, key);
            }
            Value v;
            if (!read(child, v, depth + 1)) return false;
            // A repeated key keeps its last value.
            map[key] = std::move(v);
            keyNode = pugi::xml_node();
            return true;
        });
        if (!ok) return false;
        // A key was read but the dict ended before its value. keyNode still points at that key,
        // which gives the message its offset.
        if (keyNode) return fail(keyNode, "<key>" + key + "</key> without a value");
        out = Value(std::move(map));
        return true;
    }

    bool readArray(const pugi::xml_node& node, Value& out, int depth) {
        ValueVector vec;
        const bool ok = eachElement(node, [&](const pugi::xml_node& child) {
            Value v;
            if (!read(child, v, depth + 1)) return false;
            vec.push_back(std::move(v));
            return true;
        });
        if (!ok) return false;
        out = Value(std::move(vec));
        return true;
    }

    // The concatenated text of an element that may hold no elements.
    bool textOf(const pugi::xml_node& node, std::string& text) {
        // Needed because readDict() passes the same `key` string for each pair, and the pieces
        // below are appended to it.
        text.clear();
        // Text can come in several nodes, for example around a CDATA section or a comment:
        // ab<!--x-->cd arrives as two nodes and is joined to "abcd".
        for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
                xmltext::Fault fault;
                // The node's value is still undecoded here, so the fault's position inside it can
                // be added to the node's own offset to point at the bad character.
                if (!xmltext::append(c.value(), c.type() == pugi::node_cdata, text, fault))
                    return failAt(c.offset_debug() + static_cast<std::ptrdiff_t>(fault.at), fault.what);
            } else if (c.type() == pugi::node_element) {
                return fail(c, "element <" + std::string(c.name()) + "> inside <" + node.name() + ">");
            }
        }
        return true;
    }

    // White space around the text is kept, unlike for numbers. A <date> or <data> becomes a plain
    // string with its content uninterpreted, so its element name is lost and toXml() writes it
    // back as <string>.
    bool readText(const pugi::xml_node& node, Value& out) {
        std::string text;
        if (!textOf(node, text)) return false;
        out = Value(std::move(text));
        return true;
    }

    static std::string trimmed(const std::string& s) {
        const auto b = s.find_first_not_of(" \t\r\n");
        if (b == std::string::npos) return "";
        const auto e = s.find_last_not_of(" \t\r\n");
        // For "  42\n", b is 2 and e is 3, so two characters are kept.
        return s.substr(b, e - b + 1);
    }

    // The text of a number element, without surrounding white space.
    bool numberText(const pugi::xml_node& node, std::string& text) {
        if (!textOf(node, text)) return false;
        text = trimmed(text);
        return true;
    }

    bool readInteger(const pugi::xml_node& node, Value& out) {
        std::string text;
        if (!numberText(node, text)) return false;
        const char* begin = text.c_str();
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // make a good number look out of range.
        errno = 0;
        const long long v = std::strtoll(begin, &end, 10);
        // Empty text needs its own test, since strtoll then stops at the terminator just as it
        // does after a complete number. The check on *end refuses trailing characters, as in
        // "12px" or "1.5".
        if (text.empty() || *end != '\0' || errno == ERANGE)
            return fail(node, "<integer> '" + text + "' is not a whole number");
        // Value holds 32-bit ints; a wider number is kept as a double rather than cut.
        if (v >= -2147483648LL && v <= 2147483647LL) {
            out = Value(static_cast<int>(v));
        } else {
            // 3000000000 ends up here. A double holds every whole number exactly only up to 2^53,
            // so larger ones may be rounded.
            out = Value(static_cast<double>(v));
        }
        return true;
    }

    bool readReal(const pugi::xml_node& node, Value& out) {
        std::string text;
        if (!numberText(node, text)) return false;
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (text.empty() || *end != '\0') return fail(node, "<real> '" + text + "' is not a number");
        // The element name decides the type: <real>3</real> becomes the double 3, not an int.
        out = Value(v);
        return true;
    }

    std::string error_;
};

void appendEscaped(std::string& out, const std::string& text) {
    for (const char raw : text) {
        // Where char is signed, the bytes of a multi-byte UTF-8 character are negative and would
        // pass the < 0x20 test below. As unsigned values they are 0x80 or more and are copied
        // unchanged.
        const auto c = static_cast<unsigned char>(raw);
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\t':
            case '\n':
                // These two are also below 0x20, so they need their own case to stay literal
                // instead of becoming references.
                out += static_cast<char>(c);
                break;
            default:
                // Control characters (and CR, which readers fold into LF) as character references.
                if (c < 0x20) {
                    // A carriage return becomes &#13;, for example.
                    out += "&#" + std::to_string(c) + ";";
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
}

// Appends one value as whole lines, each ending in a newline, with one tab per level of `indent`.
// A dict's keys are written one tab deeper than its own tag, level with the values that recursion
// writes at indent + 1.
void appendValue(std::string& out, const Value& v, int indent) {
    const std::string pad(static_cast<size_t>(indent), '\t');
    switch (v.getType()) {
        case Value::Type::MAP:
            if (v.mapRef().empty()) {
                out += pad + "<dict/>\n";
                break;
            }
            out += pad + "<dict>\n";
            for (const auto& [key, item] : v.mapRef()) {
                out += pad + "\t<key>";
                appendEscaped(out, key);
                out += "</key>\n";
                appendValue(out, item, indent + 1);
            }
            out += pad + "</dict>\n";
            break;
        case Value::Type::VECTOR:
            if (v.vectorRef().empty()) {
                out += pad + "<array/>\n";
                break;
            }
            out += pad + "<array>\n";
            for (const auto& item : v.vectorRef()) appendValue(out, item, indent + 1);
            out += pad + "</array>\n";
            break;
        case Value::Type::BOOLEAN:
            out += pad + (v.asBool() ? "<true/>\n" : "<false/>\n");
            break;
        case Value::Type::INTEGER:
            out += pad + "<integer>" + v.asString() + "</integer>\n";
            break;
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE:
            out += pad + "<real>" + v.asString() + "</real>\n";
            break;
        case Value::Type::STRING:
        case Value::Type::NONE:
            // No padding goes between the tags, because it would become part of the string when
            // read back. A null is written like a string and therefore reads back as a string, not
            // as null.
            out += pad + "<string>";
            appendEscaped(out, v.asString());
            out += "</string>\n";
            break;
    }
}

// Reads `path` and checks the kind of its top value; logs on a failure (once per run and file).
bool readTop(const std::string& path, Value::Type wanted, Value& root) {
    std::string data;
    if (!readWholeFile(path, data)) {
        logContentFault(path, "PropertyList: cannot read '%s'", path.c_str());
        return false;
    }
    std::string error;
    if (!PropertyList::parse(data.data(), data.size(), root, error)) {
        logContentFault(path, "PropertyList: '%s' is malformed: %s", path.c_str(), error.c_str());
        return false;
    }
    // parse() accepts any value at the top, so the kind is checked here. On this path `root`
    // already holds the parsed value; the callers ignore it when the result is false.
    if (root.getType() != wanted) {
        logContentFault(path, "PropertyList: '%s' holds no %s at its top", path.c_str(),
                        wanted == Value::Type::MAP ? "dict" : "array");
        return false;
    }
    return true;
}

}  // namespace

bool PropertyList::parse(const char* data, std::size_t size, Value& root, std::string& error) {
    // Cleared first and assigned again only at the very end, so no failure below leaves an old or
    // half-read value behind.
    root = Value();
    pugi::xml_document doc;
    // Text is decoded by xmltext (references and line ends), which checks every character and
    // knows where each one stood.
    constexpr unsigned kOptions = pugi::parse_cdata | pugi::parse_wconv_attribute | pugi::parse_ws_pcdata_single;
    // load_buffer works on its own copy, so `data` is not modified. parse_ws_pcdata_single drops
    // the indentation between elements but keeps white space that is an element's only content, so
    // a <string> of two spaces keeps both.
    const pugi::xml_parse_result parsed = doc.load_buffer(data, size, kOptions, pugi::encoding_auto);
    if (!parsed) {
        error = std::string("XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset);
        return false;
    }
    Reader reader;
    pugi::xml_node top;
    if (!reader.nextElement(doc, top)) {
        error = reader.error();
        return false;
    }
    if (!top) {
        error = "no root element";
        return false;
    }
    // The usual <plist> wrapper holds exactly one value; a bare value is accepted too.
    if (std::strcmp(top.name(), "plist") == 0) {
        pugi::xml_node inner;
        pugi::xml_node extra;
        if (!reader.nextElement(top, inner)) {
            error = reader.error();
            return false;
        }
        if (!inner) {
            error = "empty <plist>";
            return false;
        }
        // Starting from `inner` makes the search go on behind the first value; a null cursor would
        // find that same value again.
        extra = inner;
        if (!reader.nextElement(top, extra) || extra) {
            error = extra ? "more than one value in <plist>" : reader.error();
            return false;
        }
        top = inner;
    }
    Value v;
    if (!reader.read(top, v, 0)) {
        error = reader.error();
        return false;
    }
    root = std::move(v);
    return true;
}

// A file that cannot be used and an empty dict both give an empty map. A caller that must tell
// them apart needs parse(), which reports the error.
ValueMap PropertyList::readMapFromFile(const std::string& fullPath) {
    Value root;
    if (!readTop(fullPath, Value::Type::MAP, root)) return {};
    return root.asValueMap();
}

ValueVector PropertyList::readVectorFromFile(const std::string& fullPath) {
    Value root;
    if (!readTop(fullPath, Value::Type::VECTOR, root)) return {};
    return root.asValueVector();
}

std::string PropertyList::toXml(const Value& root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    // Any kind of value can be written at the top, but readMapFromFile() and readVectorFromFile()
    // accept only a dict or an array there.
    appendValue(out, root, 0);
    out += "</plist>\n";
    return out;
}

bool PropertyList::writeToFile(const Value& root, const std::string& fullPath) {
    return writeFileAtomically(fullPath, toXml(root));
}

}  // namespace engine
