/*
 * Turns raw XML text into clean UTF-8 in one left-to-right pass. At each position append either
 * folds a line end, decodes a reference or copies one whole UTF-8 sequence, and the helpers above
 * it judge what stands there without changing any state. A helper that finds no reference reports
 * length 0 and the '&' is then copied like any other character. The first thing that cannot be
 * text stops the pass through refuse, which records its byte position and the reason.
 */
#include "engine/base/XmlText.h"

#include <cstdint>

#include "engine/base/Utf8.h"

namespace engine::xmltext {
namespace {
constexpr char32_t kLastCodePoint = 0x10FFFF;

struct Named {
    std::string_view name;  // after the '&'
    char character;
};
// The closing ';' is part of each name, so "&lt" without it does not match and stays as text.
constexpr Named kNamedEntities[] = {{"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"apos;", '\''}, {"quot;", '"'}};

// Length of the well-formed UTF-8 sequence at text[i]; 0 when the bytes there are not one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    // char may be signed; without the cast a byte such as 0xC3 could compare as negative and pass
    // for ASCII.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte's range is what rules out the bad forms: E0 80 80 would be an overlong
        // NUL, and ED A0 80 would be the surrogate U+D800.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        // F4 8F BF BF is U+10FFFF; F4 90 80 80 would already be U+110000.
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length test comes first, so a sequence cut off by the end of the text is refused before
    // its missing bytes are read.
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    }
    return length;
}

int digitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A numeric reference "&#N;" or "&#xN;" at text[i]: its length, and its code point (one past
// U+10FFFF for anything larger). Length 0 when it is not one; then it stays as text.
struct Reference {
    std::size_t length = 0;
    char32_t codePoint = 0;
};

Reference numericReference(std::string_view text, std::size_t i) {
    std::size_t k = i + 2;  // past "&#"
    // Lower-case 'x' alone marks hex; "&#X41;" has no digit after "&#" and stays as text.
    const bool hex = k < text.size() && text[k] == 'x';
    if (hex) ++k;
    const std::size_t firstDigit = k;
    std::uint32_t value = 0;
    for (int d = 0; k < text.size() && (d = digitValue(text[k], hex)) >= 0; ++k) {
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
        // Holding the value at 0x110000 keeps a long run of digits from wrapping round to a valid
        // code point: the next step gives at most 0x110000F, which fits 32 bits.
        if (value > kLastCodePoint) value = kLastCodePoint + 1;
    }
    if (k == firstDigit || k >= text.size() || text[k] != ';') return {};
    // For "&#x41;" at i = 0 the digits end at k = 5, giving length 6 and code point 65.
    return {k + 1 - i, value};
}

const char* refusedReference(char32_t c) {
    if (c == 0) return "is a NUL character";
    if (c >= 0xD800 && c <= 0xDFFF) return "is a lone surrogate";
    if (c > kLastCodePoint) return "lies past U+10FFFF";
    return nullptr;
}

bool refuse(Fault& fault, std::size_t at, std::string what) {
    fault.at = at;
    fault.what = std::move(what);
    return false;
}
}  // namespace

// On failure, out keeps what was appended before the fault.
bool append(std::string_view raw, bool literal, std::string& out, Fault& fault) {
    // No step writes more bytes than it reads, so this one reservation is enough.
    out.reserve(out.size() + raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        const char c = raw[i];
        if (c == '\r') {
            out += '\n';
            i += (i + 1 < raw.size() && raw[i + 1] == '\n') ? 2u : 1u;
            continue;
        }
        if (c == '\0') return refuse(fault, i, "NUL character in text");
        if (c == '&' && !literal) {
            const std::string_view rest = raw.substr(i + 1);
            bool named = false;
            for (const Named& entity : kNamedEntities) {
                if (rest.starts_with(entity.name)) {
                    out += entity.character;
                    // Moves past the whole entity, so the decoded character is not read again:
                    // "&amp;lt;" becomes "&lt;", not "<".
                    i += 1 + entity.name.size();
                    named = true;
                    break;
                }
            }
            if (named) continue;
            if (rest.starts_with('#')) {
                const Reference ref = numericReference(raw, i);
                if (ref.length > 0) {
                    if (const char* why = refusedReference(ref.codePoint)) {
                        // A reference may have any number of digits, so the message quotes at most
                        // 16 bytes of it.
                        constexpr std::size_t kQuoted = 16;
                        std::string quoted(raw.substr(i, ref.length < kQuoted ? ref.length : kQuoted));
                        if (ref.length > kQuoted) quoted += "...";
                        return refuse(fault, i, "character reference '" + quoted + "' " + why);
                    }
                    appendUtf8(out, ref.codePoint);
                    i += ref.length;
                    continue;
                }
            }
        }
        const std::size_t length = sequenceLength(raw, i);
        if (length == 0) return refuse(fault, i, "invalid UTF-8 in text");
        out.append(raw.substr(i, length));
        i += length;
    }
    return true;
}

}  // namespace engine::xmltext
