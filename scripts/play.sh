#!/usr/bin/env bash
# Sets everything up and starts the game; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh >/dev/null
exec ./build/rebound-tanks "$@"
