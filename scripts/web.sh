#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (index.html and its files):
# installs the toolchain, builds SDL2, Bullet and Recast/Detour for it once
# from the system's source packages, then builds the game.
#   bash scripts/web.sh            build
#   bash scripts/web.sh --serve    build, then serve build-web/ on port 8080
#                                  (REBOUND_PORT to change) to this network,
#                                  compressed, and print the address a phone
#                                  on the same network opens
set -euo pipefail
cd "$(dirname "$0")/.."
serve=0
for arg in "$@"; do
  case "$arg" in
    --serve) serve=1 ;;
    *) echo "usage: scripts/web.sh [--serve]" >&2; exit 2 ;;
  esac
done
out=build-web
export NODE_PATH=/usr/share/nodejs

bash scripts/web/install-deps.sh
bash scripts/web/deps.sh "$out"

emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DREBOUND_WEB_PREFIX="$PWD/$out/deps/prefix" >/dev/null
cmake --build "$out" --parallel "${REBOUND_JOBS:-$(nproc)}"
echo "$out"

if [ "$serve" -eq 1 ]; then
  port=${REBOUND_PORT:-8080}
  exec python3 scripts/web/serve.py "$out" "$port"
fi
