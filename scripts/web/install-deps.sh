#!/usr/bin/env bash
# Installs from Debian what the browser build needs: the emscripten toolchain
# and CMake with Ninja, the header-only libraries the game's code includes,
# the DejaVu fonts and the font subsetter, the compressor for the served
# files, and dpkg-dev to unpack the source packages SDL2, Bullet and
# Recast/Detour are built from (scripts/web/fetch-source.sh reaches their
# source entries without adding any to the system).
#   scripts/web/install-deps.sh          the build
#   scripts/web/install-deps.sh --test   the build and its tests (Chromium, npm)
set -euo pipefail
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

packages=(emscripten cmake ninja-build python3 fonttools brotli fonts-dejavu-core dpkg-dev
          libglm-dev nlohmann-json3-dev libcli11-dev libtomlplusplus-dev libstb-dev)
command -v node >/dev/null || packages+=(nodejs)
case "${1:-}" in
  --test)
    packages+=(chromium ca-certificates)
    command -v npm >/dev/null || packages+=(npm)
    ;;
  "") ;;
  *) echo "usage: scripts/web/install-deps.sh [--test]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# An earlier version of this script left a source entry of its own in apt's
# setup; take it out, and the lists it brought with the next update.
need_update=0
for f in /etc/apt/sources.list.d/rebound-deb-src.sources /etc/apt/sources.list.d/rebound-deb-src.list; do
  if [ -f "$f" ]; then
    $sudo rm -f "$f"
    need_update=1
  fi
done

if [ ${#missing[@]} -gt 0 ] || [ "$need_update" -eq 1 ]; then
  $sudo apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
