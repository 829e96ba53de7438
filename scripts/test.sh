#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite.
# --sanitize builds and runs it under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
dir=$(bash scripts/build.sh "$@" | tail -n 1)
# Screenshot tests want an X server; give them a virtual one when there is none.
run=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  run=(xvfb-run -a -s "-screen 0 1280x720x24")
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
"${run[@]}" ctest --test-dir "$dir" --output-on-failure --timeout 900 -j "$(nproc)"
