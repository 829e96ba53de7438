#!/usr/bin/env bash
# Builds the browser version (scripts/web.sh) and runs its tests in headless
# Chromium (tests/web/), driven by playwright-core at the version
# scripts/web/package-lock.json pins. REBOUND_SHOTS=DIR keeps the screenshots
# they take.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web/install-deps.sh --test
dir=$(bash scripts/web.sh | tail -n 1)
npm_dir="$dir/npm"
mkdir -p "$npm_dir"
if ! cmp -s scripts/web/package-lock.json "$npm_dir/package-lock.json" || [ ! -d "$npm_dir/node_modules" ]; then
  cp scripts/web/package.json scripts/web/package-lock.json "$npm_dir/"
  (cd "$npm_dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi
# The online test joins a room that the desktop program hosts.
[ -x build/rebound-tanks ] || bash scripts/build.sh >/dev/null
# A case that hangs fails after five minutes instead of holding up the run.
REBOUND_WEB_DIR="$PWD/$dir" node --test --test-timeout=300000 tests/web/browser_test.mjs tests/web/online_test.mjs tests/web/online_menu_test.mjs tests/web/app_test.mjs
