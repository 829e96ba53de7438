#!/usr/bin/env bash
# Builds the browser version (scripts/web.sh) and runs its tests in headless
# Chromium (tests/web/). REBOUND_SHOTS=DIR keeps the screenshots they take.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$(bash scripts/web.sh | tail -n 1)
REBOUND_WEB_DIR="$PWD/$dir" node --test tests/web/browser_test.mjs
