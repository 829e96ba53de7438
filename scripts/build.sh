#!/usr/bin/env bash
# Configures and builds into build/ (or build-sanitize/ with --sanitize).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DREBOUND_BENCH=ON)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  args=(-DCMAKE_BUILD_TYPE=Debug -DREBOUND_SANITIZE=ON -DREBOUND_BENCH=OFF)
fi
# The build's own output goes to stderr: callers read the folder from the
# last line of stdout, and a failing build must still show its errors.
cmake -S . -B "$dir" -G Ninja "${args[@]}" >/dev/null
# REBOUND_JOBS caps the parallel jobs where several builds share a machine.
cmake --build "$dir" --parallel "${REBOUND_JOBS:-$(nproc)}" >&2
echo "$dir"
