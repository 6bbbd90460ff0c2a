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
echo "run: the desktop runner is not built yet; running the headless start-up"
exec build/release/desktop/raisegame-headless "$@"
