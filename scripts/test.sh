#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test. Usage: scripts/test.sh [preset] (default: dev)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
