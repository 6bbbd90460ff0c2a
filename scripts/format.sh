#!/usr/bin/env bash
# Formats the project's C++ sources and respells includes by their one path. With --check it changes
# nothing: it reports misspelt includes and files that differ from the format, then runs clang-tidy
# (.clang-tidy) over the dev build, niced; every stage runs and each failing one is named. --changed
# limits clang-tidy to the sources changed since the branch left main (committed or not) and those that
# include a changed header directly.
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
changed=false
for arg in "$@"; do
  case "$arg" in
    --check) check=true ;;
    --changed) changed=true ;;
    *)
      echo "usage: scripts/format.sh [--check [--changed]]" >&2
      exit 2
      ;;
  esac
done
if $changed && ! $check; then
  echo "format: --changed goes with --check" >&2
  exit 2
fi

roots=(engine host Classes desktop tests bench)
is_source() { grep -E '\.(cpp|h|hpp|cc)$'; }
existing() { while read -r f; do [ -f "$f" ] && echo "$f"; done; }

mapfile -t files < <(git ls-files -co --exclude-standard -- "${roots[@]/%//*}" | is_source | existing)
((${#files[@]})) || exit 0
if ! $check; then
  scripts/include-spelling.py --fix
  clang-format -i "${files[@]}"
  exit 0
fi

failed=()
scripts/include-spelling.py || failed+=("include spelling")
clang-format --dry-run --Werror "${files[@]}" || failed+=("clang-format")
if ((${#failed[@]})); then
  echo "format: run scripts/format.sh to fix the spelling and the format above" >&2
fi

# The translation units clang-tidy looks at: all of the dev build's, or with --changed those changed since
# the merge base with main and those including a changed header.
changed_units() {
  local base
  base=$(git merge-base HEAD main 2>/dev/null || git rev-parse HEAD)
  mapfile -t touched < <({ git diff --name-only "$base" -- "${roots[@]}"; git ls-files -o --exclude-standard -- "${roots[@]}"; } \
    | is_source | sort -u | existing)
  for f in "${touched[@]}"; do
    case "$f" in
      *.h | *.hpp) git grep --untracked -lE "#[[:space:]]*include[[:space:]]*\"([^\"]*/)?$(basename "$f" | sed 's/\./\\./g')\"" -- "${roots[@]}" | grep -E '\.(cpp|cc)$' || true ;;
      *) echo "$f" ;;
    esac
  done | sort -u
}

# The compile database comes from configuring the dev preset (generated headers are written then too).
[ -f build/dev/compile_commands.json ] || cmake --preset dev >/dev/null
tidy_log=build/dev/clang-tidy.log
units=("$(pwd)/(engine|host|Classes|desktop|tests|bench)/")
if $changed; then
  mapfile -t picked < <(changed_units)
  units=()
  for f in "${picked[@]}"; do units+=("$(pwd)/${f//./\\.}\$"); done
fi
if ((${#units[@]})); then
  nice -n 10 run-clang-tidy -p build/dev -j "$(nproc)" -quiet -extra-arg=-Wno-unknown-warning-option \
    -extra-arg=-Wno-error "${units[@]}" >"$tidy_log" 2>&1 || {
    # The same finding in a header comes once per unit including it, coloured or not.
    sed -E 's/\x1b\[[0-9;]*[A-Za-z]//g' "$tidy_log" | grep -E '(warning|error): ' | sort -u >&2 || true
    echo "format: clang-tidy found the problems above (full output: $tidy_log)" >&2
    failed+=("clang-tidy")
  }
else
  echo "format: no changed sources for clang-tidy"
fi

if ((${#failed[@]})); then
  printf -v stages '%s, ' "${failed[@]}"
  echo "format: failed: ${stages%, }" >&2
  exit 1
fi
