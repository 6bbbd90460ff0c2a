#!/usr/bin/env bash
# Sets up the machine, builds, and runs the game on the sample content.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
if [ -x build/release/desktop/raisegame ]; then
  exec build/release/desktop/raisegame "$@"
fi
if [ -x build/release/desktop/raisegame-headless ]; then
  echo "run: the window runner is not built; running the headless start-up"
  exec build/release/desktop/raisegame-headless "$@"
fi
echo "run: the build is done, but no runner is part of it yet (desktop/ is still to come); nothing to start"
