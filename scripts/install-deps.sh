#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the game needs, by group:
#   --runtime  what the built program needs to run (libraries, GL driver, fonts)
#   --build    what building it needs (compiler, CMake, headers, help2man, a GL driver)
#   --test     what the test suite and the package checks need
#   --fuzz     clang with libFuzzer and the sanitizer runtimes (scripts/fuzz.sh)
#   --net      network fault tools for scripts/online-net-test.sh
# With no group: runtime, build and test. Groups can be combined.
set -euo pipefail
runtime=(
  libsdl2-2.0-0 libepoxy0 libgl1-mesa-dri libegl1 libegl-mesa0
  libbullet3.24 librecast1 libopenal1 libtomlplusplus3 libfontconfig1 fonts-dejavu-core
)
# (The GL driver draws the screenshots the build takes for software centres.)
build=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libbullet-dev librecast-dev libopenal-dev libfontconfig-dev
  libglm-dev libstb-dev fonts-dejavu-core
  nlohmann-json3-dev libtomlplusplus-dev libcli11-dev libboost-dev help2man
  libgl1-mesa-dri libegl1 libegl-mesa0
)
# The suite, benchmarks, screenshots under a virtual X server, sound figures,
# and the checks of the install tree and the .deb.
test=(
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth sox bc time
  desktop-file-utils appstream dpkg-dev fakeroot file lintian
)
fuzz=(clang libclang-rt-dev llvm)
# Network faults between test hosts for the online tests: delay and jitter
# (VDE switch and wirefilter), loss (nftables), ping to see the round trip.
net=(vde2 nftables iproute2 iputils-ping)

packages=()
[ $# -eq 0 ] && set -- --runtime --build --test
for group in "$@"; do
  case "$group" in
    --runtime) packages+=("${runtime[@]}") ;;
    --build) packages+=("${build[@]}") ;;
    --test) packages+=("${test[@]}") ;;
    --fuzz) packages+=("${fuzz[@]}") ;;
    --net) packages+=("${net[@]}") ;;
    *) echo "usage: scripts/install-deps.sh [--runtime] [--build] [--test] [--fuzz] [--net]" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
