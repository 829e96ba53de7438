#!/usr/bin/env bash
# Builds SDL2 and Bullet for the browser from the system's source packages,
# once: the result stays under BUILD/deps/prefix, keyed by the package
# versions, so later builds skip this step.
#   scripts/web/deps.sh BUILD_DIR
set -euo pipefail
build=$(realpath -m "$1")
deps="$build/deps"
prefix="$deps/prefix"
export NODE_PATH=/usr/share/nodejs

version_of() { apt-cache show --no-all-versions "$1" 2>/dev/null | sed -n 's/^Version: //p' | sed -n 1p; }
key="sdl2=$(version_of libsdl2-dev) bullet=$(version_of libbullet-dev) emcc=$(emcc --version | sed -n 1p)"
if [ -f "$prefix/.built" ] && [ "$(cat "$prefix/.built")" = "$key" ]; then
  exit 0
fi
rm -rf "$deps"
mkdir -p "$deps/src" "$prefix"
cd "$deps/src"
echo "web: fetching the SDL2 and Bullet sources (apt-get source)"
apt-get source -qq libsdl2 bullet >/dev/null 2>&1 || apt-get source libsdl2 bullet
sdl_dir=$(find . -maxdepth 1 -type d -name 'libsdl2-*' | sed -n 1p)
bullet_dir=$(find . -maxdepth 1 -type d -name 'bullet-*' | sed -n 1p)
[ -n "$sdl_dir" ] && [ -n "$bullet_dir" ] || { echo "web: apt-get source gave no SDL2 or Bullet folder" >&2; exit 1; }
jobs=$(nproc)

echo "web: building SDL2 for the browser (a few minutes, once)"
emcmake cmake -S "$sdl_dir" -B "$deps/sdl2-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  >"$deps/sdl2.log" 2>&1 || { tail -n 40 "$deps/sdl2.log" >&2; exit 1; }
cmake --build "$deps/sdl2-build" --parallel "$jobs" >>"$deps/sdl2.log" 2>&1 &&
  cmake --install "$deps/sdl2-build" >>"$deps/sdl2.log" 2>&1 || { tail -n 40 "$deps/sdl2.log" >&2; exit 1; }

echo "web: building Bullet for the browser (about a minute, once)"
emcmake cmake -S "$bullet_dir" -B "$deps/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF \
  -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
  -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DUSE_GRAPHICAL_BENCHMARK=OFF \
  >"$deps/bullet.log" 2>&1 || { tail -n 40 "$deps/bullet.log" >&2; exit 1; }
cmake --build "$deps/bullet-build" --parallel "$jobs" >>"$deps/bullet.log" 2>&1 &&
  cmake --install "$deps/bullet-build" >>"$deps/bullet.log" 2>&1 || { tail -n 40 "$deps/bullet.log" >&2; exit 1; }

rm -rf "$deps/src" "$deps/sdl2-build" "$deps/bullet-build"
echo "$key" >"$prefix/.built"
