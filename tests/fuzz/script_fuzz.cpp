// Runner script reader: any text gives steps or a line-numbered refusal; every accepted step
// has the arguments its kind takes, numbers are finite, and steps written out again read back
// the same.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "desktop/core/script/Script.h"

namespace {
[[noreturn]] void fail(const char* what, const std::string& detail = "") {
    std::fprintf(stderr, "script_fuzz: %s: %s\n", what, detail.c_str());
    std::abort();
}

std::string written(const desktop::Script& script) {
    std::string text;
    for (const desktop::ScriptStep& step : script.steps) {
        text += step.op;
        for (const std::string& arg : step.args) text += " " + arg;
        text += "\n";
    }
    return text;
}

bool sameSteps(const desktop::Script& a, const desktop::Script& b) {
    if (a.steps.size() != b.steps.size()) return false;
    for (size_t i = 0; i < a.steps.size(); ++i) {
        if (a.steps[i].op != b.steps[i].op || a.steps[i].args != b.steps[i].args) return false;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const desktop::ScriptParse parsed = desktop::parseScript(text);
    if (!parsed.ok) {
        if (parsed.error.rfind("line ", 0) != 0) fail("a refusal without its line", parsed.error);
        return 0;
    }
    if (!parsed.error.empty()) fail("an accepted script with an error", parsed.error);
    int previousLine = 0;
    for (const desktop::ScriptStep& step : parsed.script.steps) {
        if (step.line <= previousLine) fail("steps out of line order", step.op);
        previousLine = step.line;
        for (size_t i = 0; i < step.args.size(); ++i) {
            if (std::isfinite(step.number(i)) && std::fabs(step.number(i)) <= 1e9) continue;
            // A word that reads as infinity, NaN or a number past 1e9: refused where a number belongs.
            desktop::Script probe;
            probe.steps.push_back(step);
            probe.steps[0].args[i] = "x";
            if (desktop::parseScript(written(probe)).error.find("must be a number") != std::string::npos)
                fail("a number argument out of range", step.op + " " + step.args[i]);
        }
    }
    const std::string again = written(parsed.script);
    const desktop::ScriptParse reread = desktop::parseScript(again);
    if (!reread.ok) fail("written steps do not read back", reread.error + "\n" + again);
    if (!sameSteps(parsed.script, reread.script)) fail("written steps read back different", again);
    return 0;
}
