#!/usr/bin/env bash
# Formats the project's C++ sources; with --check only reports files that differ.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -co --exclude-standard -- 'engine/*' 'host/*' 'Classes/*' 'desktop/*' 'tests/*' 'bench/*' \
  | grep -E '\.(cpp|h|hpp|cc)$' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
((${#files[@]})) || exit 0
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run --Werror "${files[@]}"
else
  clang-format -i "${files[@]}"
fi
