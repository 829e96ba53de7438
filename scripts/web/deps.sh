#!/usr/bin/env bash
# Builds SDL2, Bullet and Recast/Detour for the browser from the system's
# source packages, once each: the results stay under BUILD/deps/prefix, each
# stamped with its package version and the toolchain's, so later builds skip
# what is already there and a new package version rebuilds only that library.
#   scripts/web/deps.sh BUILD_DIR
set -euo pipefail
here=$(dirname "$(realpath "$0")")
build=$(realpath -m "$1")
deps="$build/deps"
prefix="$deps/prefix"
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)
emcc_version=$(emcc --version | sed -n 1p)
mkdir -p "$prefix"

version_of() { apt-cache show --no-all-versions "$1" 2>/dev/null | sed -n 's/^Version: //p' | sed -n 1p; }

# An older layout kept one stamp for SDL2 and Bullet together.
if [ -f "$prefix/.built" ]; then
  old=$(cat "$prefix/.built")
  for lib in sdl2 bullet; do
    v=$(sed -n "s/.*$lib=\([^ ]*\).*/\1/p" <<<"$old")
    [ -n "$v" ] && echo "$lib=$v $emcc_version" >"$prefix/.built-$lib"
  done
  rm -f "$prefix/.built"
fi

# build_lib NAME SOURCE_PACKAGE BINARY_PACKAGE [cmake options...]
# Fetches the source package (with Debian's patches applied), builds it as
# static libraries with the browser toolchain and installs it into the prefix.
build_lib() {
  local name=$1 source=$2 binary=$3
  shift 3
  local key stamp="$prefix/.built-$name"
  key="$name=$(version_of "$binary") $emcc_version"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then return 0; fi
  local src="$deps/src-$name" work="$deps/build-$name" log="$deps/$name.log"
  rm -rf "$src" "$work"
  mkdir -p "$src"
  echo "web: fetching and building $name for the browser (once)"
  bash "$here/fetch-source.sh" "$src" "$source"
  local dir
  dir=$(find "$src" -mindepth 1 -maxdepth 1 -type d | sed -n 1p)
  [ -n "$dir" ] || { echo "web: apt-get source $source gave no source folder" >&2; exit 1; }
  { emcmake cmake -S "$dir" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build "$work" --parallel "$jobs" &&
    cmake --install "$work"; } >"$log" 2>&1 || { tail -n 40 "$log" >&2; exit 1; }
  rm -rf "$src" "$work"
  echo "$key" >"$stamp"
}

build_lib sdl2 libsdl2 libsdl2-dev -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build_lib bullet bullet libbullet-dev -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_PYBULLET=OFF \
  -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF
# The same Recast/Detour the desktop build links (librecast-dev).
build_lib recast recastnavigation librecast-dev -DRECASTNAVIGATION_DEMO=OFF \
  -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
