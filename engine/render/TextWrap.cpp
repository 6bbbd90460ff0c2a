#include "engine/render/TextWrap.h"

#include <algorithm>

namespace engine {
namespace {

struct Glyph {
    uint32_t codePoint = 0;
    std::size_t offset = 0;
    std::size_t length = 1;
    float width = 0.0f;
};

// Code points of UTF-8 text; a lead byte announcing more bytes than remain counts as one
// character of its own.
std::vector<Glyph> decode(const std::string& text) {
    std::vector<Glyph> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (i + len > text.size()) len = 1;
        uint32_t cp = len == 4 ? (c & 0x07U) : len == 3 ? (c & 0x0FU) : len == 2 ? (c & 0x1FU) : c;
        for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3FU);
        out.push_back(Glyph{cp, i, len, 0.0f});
        i += len;
    }
    return out;
}

constexpr uint32_t kFirstWide = 0x2E80;  // CJK radicals, kana, kanji, full-width forms, and on

bool isSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }
bool isWide(uint32_t cp) { return cp >= kFirstWide; }

bool isClosing(uint32_t cp) {
    static constexpr uint32_t kClosing[] = {
        '.',    ',',    ';',    ':',    '!',    '?',    ')',    ']',    '}',    '%',    0x2019, 0x201D,
        0x2025, 0x2026, 0x3001, 0x3002, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0x3019,
        0x301F, 0x30FB, 0xFF01, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF60,
    };
    return std::find(std::begin(kClosing), std::end(kClosing), cp) != std::end(kClosing);
}

bool isOpening(uint32_t cp) {
    static constexpr uint32_t kOpening[] = {'(',    '[',    '{',    0x2018, 0x201C, 0x3008, 0x300A, 0x300C,
                                            0x300E, 0x3010, 0x3014, 0x3016, 0x3018, 0xFF08, 0xFF3B, 0xFF5B};
    return std::find(std::begin(kOpening), std::end(kOpening), cp) != std::end(kOpening);
}

// Whether a line may end before glyph k (k > begin, the line's first glyph).
bool mayBreakBefore(const std::vector<Glyph>& g, std::size_t begin, std::size_t k) {
    const uint32_t before = g[k - 1].codePoint;
    const uint32_t at = g[k].codePoint;
    if (isSpace(at) || isClosing(at) || isOpening(before)) return false;
    if (isSpace(before)) return true;
    // A hyphen ends a line only inside a word ("well-known"), not when it stands alone.
    if (before == '-') return k - 1 > begin && !isSpace(g[k - 2].codePoint);
    return isWide(before) || isWide(at);
}

class Wrapper {
public:
    Wrapper(const std::string& text, float limit, const GlyphAdvance& advance)
        : text_(text), glyphs_(decode(text)), limit_(limit) {
        for (Glyph& glyph : glyphs_) glyph.width = advance(glyph.codePoint);
    }

    std::vector<TextLineSpan> run() {
        if (text_.empty()) return lines_;
        for (std::size_t i = 0; i < glyphs_.size(); ++i) {
            if (glyphs_[i].codePoint == '\n') {
                close(i, i + 1);
                continue;
            }
            if (i > begin_ && mayBreakBefore(glyphs_, begin_, i)) chance_ = i;
            // At most twice: at the last chance, then inside a word still too wide.
            while (overflows(i)) {
                const std::size_t at = chance_ > begin_ ? chance_ : insideWordBreak(i);
                if (at <= begin_) break;
                close(at, at);
                width_ = widthOf(begin_, i);
            }
            width_ += glyphs_[i].width;
        }
        close(glyphs_.size(), glyphs_.size());
        return lines_;
    }

private:
    bool overflows(std::size_t i) const {
        if (limit_ <= 0.0f || i <= begin_ || isSpace(glyphs_[i].codePoint)) return false;
        return width_ + glyphs_[i].width > limit_;
    }

    // A word wider than the line moves its glyph i down; closing punctuation hangs past the
    // limit instead (begin_: no break).
    std::size_t insideWordBreak(std::size_t i) const { return isClosing(glyphs_[i].codePoint) ? begin_ : i; }

    float widthOf(std::size_t from, std::size_t to) const {
        float sum = 0.0f;
        for (std::size_t k = from; k < to; ++k) sum += glyphs_[k].width;
        return sum;
    }

    // Ends the line before glyph `end` (its trailing spaces dropped); the next starts at `next`.
    void close(std::size_t end, std::size_t next) {
        std::size_t last = end;
        while (last > begin_ && isSpace(glyphs_[last - 1].codePoint)) --last;
        TextLineSpan span;
        span.begin = begin_ < glyphs_.size() ? glyphs_[begin_].offset : text_.size();
        span.end = last > begin_ ? glyphs_[last - 1].offset + glyphs_[last - 1].length : span.begin;
        span.width = widthOf(begin_, last);
        lines_.push_back(span);
        begin_ = next;
        chance_ = next;
        width_ = 0.0f;
    }

    const std::string& text_;
    std::vector<Glyph> glyphs_;
    float limit_;
    std::vector<TextLineSpan> lines_;
    std::size_t begin_ = 0;   // first glyph of the current line
    std::size_t chance_ = 0;  // latest glyph the current line may break before (begin_: none yet)
    float width_ = 0.0f;      // of the current line's glyphs before the one looked at
};

}  // namespace

std::vector<TextLineSpan> wrapText(const std::string& text, float limit, const GlyphAdvance& advance) {
    return Wrapper(text, limit, advance).run();
}

float estimatedAdvance(uint32_t codePoint, float fontSize) {
    return codePoint < kFirstWide ? fontSize * 0.55f : fontSize;
}

}  // namespace engine
