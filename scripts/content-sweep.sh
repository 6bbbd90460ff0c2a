#!/usr/bin/env bash
# Content-damage sweep: for every file of the content pack, runs the start-up road and a short
# play with the headless runner on a copy of the pack without that file, and again with the file
# replaced by random bytes (seeded: the same bytes every time). The exit status decides: 0, or 1
# (a script step failed, e.g. a scene that never comes), passes; a crash, a sanitizer report or a
# run that outlasts its time-out fails the sweep.
#
# Usage: scripts/content-sweep.sh [PRESET]   (default asan; the preset's runner must be built)
# Environment: SWEEP_JOBS (parallel runs, default: the number of cores), SWEEP_TIMEOUT (seconds a
# run may take, default 120), SWEEP_SEED (default 1), SWEEP_FILTER (a grep pattern: only the pack
# files it matches, to repeat one case). Failed cases keep their folder under
# build/PRESET/content-sweep/ with the runner's output and record.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-asan}"
runner="$PWD/build/$preset/desktop/raisegame-headless"
if [ ! -x "$runner" ]; then
  echo "content-sweep: no runner at $runner; build it: cmake --preset $preset && cmake --build --preset $preset" >&2
  exit 2
fi

export SWEEP_RUNNER="$runner"
export SWEEP_PACK="$PWD/content"
export SWEEP_WORK="$PWD/build/$preset/content-sweep"
export SWEEP_TIMEOUT="${SWEEP_TIMEOUT:-120}"
export SWEEP_SEED="${SWEEP_SEED:-1}"
export SWEEP_SCRIPTS="$PWD/desktop/scripts/startup.txt $PWD/desktop/scripts/short-play.txt"
# A sanitizer report has its own status, apart from a failed step's 1; leaks count as reports.
export ASAN_OPTIONS="exitcode=86:detect_leaks=1:abort_on_error=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="exitcode=86:halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
jobs="${SWEEP_JOBS:-$(nproc)}"

rm -rf "$SWEEP_WORK"
mkdir -p "$SWEEP_WORK"

# The pack as the game reads it: not its generator (tools/) nor its description.
mapfile -t files < <(cd "$SWEEP_PACK" && find . -type f ! -path './tools/*' ! -name README.md -printf '%P\n' | sort)
if [ -n "${SWEEP_FILTER:-}" ]; then
  mapfile -t files < <(printf '%s\n' "${files[@]}" | grep -E -- "$SWEEP_FILTER" || true)
fi
((${#files[@]})) || { echo "content-sweep: no pack files to damage" >&2; exit 2; }

# One case: a damaged copy of the pack, then each script on fresh data. Prints one result line.
run_case() {
  local index="$1" mode="$2" file="$3"
  local dir="$SWEEP_WORK/$index"
  mkdir -p "$dir"
  # Hard links keep the copy cheap; the damaged file is unlinked first, so the pack stays whole.
  cp -al "$SWEEP_PACK" "$dir/pack" 2>/dev/null || cp -r "$SWEEP_PACK" "$dir/pack"
  local target="$dir/pack/$file"
  local size
  size=$(stat -c %s "$target")
  rm -f "$target"
  if [ "$mode" = random ]; then
    python3 -c 'import random, sys
size = max(int(sys.argv[3]), 1)
open(sys.argv[2], "wb").write(random.Random(sys.argv[1]).randbytes(size))' "$SWEEP_SEED:$file" "$target" "$size"
  fi
  local failed="" statuses="" script name status
  for script in $SWEEP_SCRIPTS; do
    name=$(basename "$script" .txt)
    status=0
    timeout --kill-after=10 "$SWEEP_TIMEOUT" "$SWEEP_RUNNER" --no-jvm --data "$dir/data-$name" --content "$dir/pack" \
      --script "$script" --out "$dir/out-$name" >"$dir/$name.log" 2>&1 || status=$?
    statuses+=" $name=$status"
    case "$status" in
      0 | 1) ;;
      *) failed=yes ;;
    esac
  done
  if [ -n "$failed" ]; then
    echo "FAIL $mode $file:$statuses ($dir)"
  else
    echo "ok $mode $file:$statuses"
    rm -rf "$dir"
  fi
}
export -f run_case

start=$(date +%s)
results="$SWEEP_WORK/results.txt"
for i in "${!files[@]}"; do
  printf '%s\0%s\0%s\0' "$((2 * i))" deleted "${files[$i]}"
  printf '%s\0%s\0%s\0' "$((2 * i + 1))" random "${files[$i]}"
done | xargs -0 -n 3 -P "$jobs" bash -c 'run_case "$@"' run_case >"$results"
elapsed=$(($(date +%s) - start))

scripts_per_case=$(wc -w <<<"$SWEEP_SCRIPTS")
cases=$((2 * ${#files[@]}))
failures=$(grep -c '^FAIL' "$results" || true)
stopped=$(grep -Ec '=1( |$)' "$results" || true)
echo "content-sweep: ${#files[@]} files, $cases damaged packs, $((cases * scripts_per_case)) runs on $jobs jobs" \
  "in ${elapsed}s; $stopped packs stopped a script early (status 1); $failures failed"
if ((failures > 0)); then
  grep '^FAIL' "$results" | sort -k3
  first_dir=$(grep -m1 '^FAIL' "$results" | sed 's/.*(\(.*\))$/\1/')
  for log in "$first_dir"/*.log "$first_dir"/out-*/record.jsonl; do
    [ -f "$log" ] || continue
    echo "--- the end of $log:"
    tail -n 20 "$log"
  done
  exit 1
fi
