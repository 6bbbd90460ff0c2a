#!/usr/bin/env bash
# Sets up the machine, builds, and runs the game on the sample content (arguments go to the game).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: no display here, so the start-up runs headless and saves screenshots in out/startup/:"
  set -x
  exec build/release/desktop/raisegame-headless --fresh-data --script desktop/scripts/startup.txt --out out/startup
fi
exec build/release/desktop/raisegame "$@"
