#pragma once
// A headless script: one step a line, "op arg arg ..."; "#" starts a comment line. The steps
// and their arguments are listed in docs/desktop-runner.md and checked when the script is read.
#include <string>
#include <vector>

namespace desktop {

struct ScriptStep {
    int line = 0;
    std::string op;
    std::vector<std::string> args;  // for steps that take the rest of the line: that text, whole
    double number(std::size_t i) const;
};

struct Script {
    std::vector<ScriptStep> steps;
};

struct ScriptParse {
    Script script;
    bool ok = true;
    std::string error;  // "line N: why"
};

ScriptParse parseScript(const std::string& text);
// Reads and parses a file; a missing file is an error of its own.
ScriptParse loadScript(const std::string& path);

}  // namespace desktop
