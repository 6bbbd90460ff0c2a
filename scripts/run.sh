#!/usr/bin/env bash
# Sets up the machine, builds the runner (release), and runs the game on the sample content in a
# window; without a display, the start-up runs headless. Arguments go to the game either way.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
# Only the two programs and what they link: no tests, no benchmarks.
cmake --build --preset release --target raisegame raisegame-headless

headless() {
  # A fresh data folder (removed at exit) unless one is given; a later --script or --out wins.
  local start=(--script desktop/scripts/startup.txt --out out/startup)
  case " $* " in *" --data "*) ;; *) start=(--fresh-data "${start[@]}") ;; esac
  set -x
  exec build/release/desktop/raisegame-headless "${start[@]}" "$@"
}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display here, so the start-up runs headless and saves screenshots in out/startup/:"
  headless "$@"
fi
status=0
build/release/desktop/raisegame "$@" || status=$?
if [ "$status" -eq 3 ]; then
  echo "run: the display could not be opened, so the start-up runs headless instead:"
  headless "$@"
fi
exit "$status"
