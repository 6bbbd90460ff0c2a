#!/usr/bin/env bash
# Builds the libFuzzer targets (preset fuzz, clang) and runs every target found in the build.
# Usage: scripts/fuzz.sh [SECONDS]  (default 60): the time shared by all targets, split evenly.
# New inputs go to build/fuzz/corpus/<target>/, crashes to build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
budget="${1:-60}"
scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

mapfile -t arg_files < <(find build/fuzz -name '*.fuzzargs' | sort)
if ((${#arg_files[@]} == 0)); then
  echo "fuzz: no fuzz targets in build/fuzz" >&2
  exit 1
fi
per=$((budget / ${#arg_files[@]}))
((per >= 1)) || per=1

mkdir -p build/fuzz/artifacts
status=0
for arg_file in "${arg_files[@]}"; do
  program="${arg_file%.fuzzargs}"
  name="$(basename "$program")"
  [ -x "$program" ] || { echo "fuzz: $name was not built" >&2; status=1; continue; }
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  mapfile -t extra < "$arg_file"
  log="build/fuzz/$name.log"
  echo "fuzz: $name for ${per}s"
  if "$program" -max_total_time="$per" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="build/fuzz/artifacts/$name-" "$corpus" "${extra[@]}" >"$log" 2>&1; then
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb|^#[0-9]+.*DONE' "$log" | sed "s/^/fuzz: $name: /" || true
  else
    echo "fuzz: $name FAILED; the end of $log:" >&2
    tail -n 60 "$log" >&2
    status=1
  fi
done
exit $status
