#!/usr/bin/env bash
# Installs every Debian/Ubuntu package the game needs to build, run and test
# (with --fuzz, also what the fuzz entry points need).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl1 libegl-mesa0
  libbullet-dev librecast-dev libopenal-dev
  libglm-dev libstb-dev fonts-dejavu-core
  nlohmann-json3-dev libtomlplusplus-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth sox bc time
)
# --fuzz: clang with its libFuzzer and sanitizer runtimes, and the symbolizer
# for readable crash reports (scripts/fuzz.sh).
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-dev llvm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
