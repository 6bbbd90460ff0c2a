/*
 * Turns script text into a list of steps and checks them before anything runs. loadScript hands
 * the whole file to parseScript, which looks up the step on each line in stepSpecs and uses its
 * letters both to split the line and to check it. The first bad line ends the parse with its line
 * number. Arguments stay text, and ScriptStep::number converts them when a step runs.
 */
#include "desktop/core/script/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace desktop {
namespace {
// Argument kinds, one letter each: n a number, w a word, r (last) the rest of the line, may be empty.
// Letters after '[' are optional.
const std::map<std::string, std::string>& stepSpecs() {
    // A step added here also needs an entry in ScriptRunner::handlers(), or it parses and then
    // fails when run.
    static const std::map<std::string, std::string> specs = {
        {"advance", "n"},   {"frames", "n"}, {"tap", "nn"},   {"swipe", "nnnn[n"},  {"touch", "wnn"},
        {"press", "r"},     {"clock", "w"},  {"date", "w"},   {"utc-offset", "w"},  {"background", ""},
        {"foreground", ""}, {"type", "r"},   {"key", "w"},    {"screenshot", "w"},  {"snapshot", "w"},
        {"note", "r"},      {"push", ""},    {"reward", "n"}, {"wait-scene", "wn"}, {"end", ""},
        {"store", "wr"},
    };
    return specs;
}

// Numbers the runner can turn into frame counts, seconds, points and rewards (32-bit integers)
// without overflow; "inf", "nan" and 1e300 are refused.
constexpr double kLargestNumber = 1e9;

// The whole word has to be the number: "12px" is refused because reading stops early, and "+5"
// because from_chars takes no plus sign.
bool isNumber(const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    return ec == std::errc() && ptr == end && std::isfinite(v) && std::fabs(v) <= kLargestNumber;
}

// '\r' is trimmed too, so files with Windows line ends parse the same.
std::string trim(const std::string& s) {
    const std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}
}  // namespace

// Gives 0 for an index past the arguments, so a step with an optional argument has to test
// args.size() to tell "left out" from "0".
double ScriptStep::number(std::size_t i) const {
    double v = 0;
    if (i < args.size()) std::from_chars(args[i].data(), args[i].data() + args[i].size(), v);
    return v;
}

ScriptParse parseScript(const std::string& text) {
    ScriptParse out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // The result still holds the steps read before the bad line, so callers have to check ok
    // first.
    auto fail = [&](const std::string& why) {
        out.ok = false;
        out.error = "line " + std::to_string(lineNo) + ": " + why;
        return out;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        const std::size_t gap = line.find_first_of(" \t");
        ScriptStep step;
        step.line = lineNo;
        step.op = line.substr(0, gap);
        const std::string rest = gap == std::string::npos ? "" : trim(line.substr(gap));
        const auto spec = stepSpecs().find(step.op);
        if (spec == stepSpecs().end()) return fail("unknown step \"" + step.op + "\"");
        const std::string& kinds = spec->second;

        // Words one by one; a trailing 'r' takes whatever is left of the line as one argument.
        const bool takesRest = !kinds.empty() && kinds.back() == 'r';
        // With "wr" one word is split off and the rest kept whole: "store name two words" gives
        // "name" and "two words". npos means no limit, so surplus words are gathered here and
        // caught by the count check.
        const std::size_t leadingWords = takesRest ? kinds.size() - 1 : std::string::npos;
        std::string remaining = rest;
        while (!remaining.empty() && step.args.size() < leadingWords) {
            const std::size_t end = remaining.find_first_of(" \t");
            step.args.push_back(remaining.substr(0, end));
            remaining = end == std::string::npos ? "" : trim(remaining.substr(end));
        }
        // An empty rest still becomes an argument: "note" alone gets "", while "store" alone lacks
        // its key and fails the count.
        if (takesRest && step.args.size() == leadingWords) step.args.push_back(remaining);
        const std::size_t optionalAt = kinds.find('[');
        const std::size_t required = optionalAt == std::string::npos ? kinds.size() : optionalAt;
        // '[' is a mark, not an argument: "nnnn[n" needs 4 and allows 5.
        const std::size_t most = optionalAt == std::string::npos ? kinds.size() : kinds.size() - 1;
        if (step.args.size() < required || step.args.size() > most) {
            return fail("\"" + step.op + "\" takes " + std::to_string(required) +
                        (most != required ? " to " + std::to_string(most) : "") + " argument(s)");
        }
        // k walks the letters and i the arguments. The fifth argument of a swipe (i = 4) meets '['
        // at k = 4 and is checked against the letter at 5.
        std::size_t k = 0;
        for (std::size_t i = 0; i < step.args.size(); ++i, ++k) {
            if (kinds[k] == '[') ++k;
            if (kinds[k] == 'n' && !isNumber(step.args[i])) {
                return fail("\"" + step.op + "\" argument " + std::to_string(i + 1) + " must be a number, got \"" +
                            step.args[i] + "\"");
            }
        }
        out.script.steps.push_back(std::move(step));
    }
    return out;
}

ScriptParse loadScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ScriptParse out;
        out.ok = false;
        out.error = "cannot read the script \"" + path + "\"";
        return out;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseScript(text.str());
}

}  // namespace desktop
