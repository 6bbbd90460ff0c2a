#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test. Usage: scripts/test.sh [preset] (default: dev)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"

# ctest runs each test in a process of its own; each program runs once more as one whole process,
# so a test that leans on what an earlier one left behind fails here. Log lines go to a file.
for program in "build/$preset/tests/"*_tests; do
  [ -x "$program" ] || continue
  log="$program.whole-run.log"
  echo "Whole run of $(basename "$program") (log lines in $log)"
  "$program" --gtest_brief=1 2>"$log"
done
