#!/usr/bin/env bash
# Formats the project's C++ sources and respells includes by their one path; with --check only reports
# files that differ, then runs clang-tidy (.clang-tidy) over every translation unit of the dev build.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -co --exclude-standard -- 'engine/*' 'host/*' 'Classes/*' 'desktop/*' 'tests/*' 'bench/*' \
  | grep -E '\.(cpp|h|hpp|cc)$' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
((${#files[@]})) || exit 0
if [ "${1:-}" != "--check" ]; then
  scripts/include-spelling.py --fix
  clang-format -i "${files[@]}"
  exit 0
fi
scripts/include-spelling.py
clang-format --dry-run --Werror "${files[@]}"

# The compile database comes from configuring the dev preset (generated headers are written then too).
[ -f build/dev/compile_commands.json ] || cmake --preset dev >/dev/null
run-clang-tidy -p build/dev -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option -extra-arg=-Wno-error \
  "$(pwd)/(engine|host|Classes|desktop|tests|bench)/" >build/dev/clang-tidy.log 2>&1 || {
  grep -E '(warning|error): ' build/dev/clang-tidy.log | sort -u >&2
  echo "format: clang-tidy found the problems above (full output: build/dev/clang-tidy.log)" >&2
  exit 1
}
