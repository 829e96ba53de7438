#!/usr/bin/env bash
# Installs the game the way a user or a packager would and checks the result:
#  1. `cmake --install` into a temporary prefix; the build folder is moved
#     away and the installed program, started from another folder, must find
#     its nine arenas in the prefix (not the built-in one);
#  2. the desktop entry and the metainfo validate; every icon size and the
#     manual page are there;
#  3. `cpack -G DEB` makes a package whose contents and dependencies are right;
#  4. a packager's configuration (no tests) asks for neither GoogleTest nor
#     Google Benchmark.
# Run after scripts/test.sh (it uses build/, building it if needed).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/install-deps.sh --runtime --build --test
dir=$(bash scripts/build.sh | tail -n 1)
work=$(mktemp -d)
away="$dir.moved-away"
restore() {
  if [ -d "$root/$away" ] && [ ! -e "$root/$dir" ]; then mv "$root/$away" "$root/$dir"; fi
  rm -rf "$work"
}
trap restore EXIT
fail() { echo "package-test: $*" >&2; exit 1; }

prefix="$work/prefix"
cmake --install "$dir" --prefix "$prefix" >/dev/null
echo "package-test: installed into $prefix"

# 1. The installed program on its own.
mv "$root/$dir" "$root/$away"
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && env -u REBOUND_DATA_DIR ALSOFT_DRIVERS=null "$prefix/bin/rebound-tanks" --headless \
  --scene 2Player --bots both --seed 7 --seconds 20 --store "$work/store" --events "$work/events.jsonl" \
  --log-level debug 2>"$work/log") || { cat "$work/log" >&2; fail "the installed program failed"; }
mv "$root/$away" "$root/$dir"
python3 - "$work/events.jsonl" "$prefix" "$work/log" <<'PY'
import json, os, re, sys
events = [json.loads(line) for line in open(sys.argv[1])]
prefix = os.path.realpath(sys.argv[2])
arenas = [e for e in events if e.get("event") == "arenas"]
assert arenas, "no arenas event"
a = arenas[0]
names = sorted(a["names"])
assert names == sorted("Level%d" % n for n in range(2, 11)), "arenas read: %s" % names
folder = os.path.realpath(a["folder"])
assert folder == os.path.join(prefix, "share", "rebound-tanks", "levels"), "arenas read from %s" % folder
loaded = [e["name"] for e in events if e.get("event") == "scene_loaded" and re.fullmatch(r"Level\d+", e.get("name", ""))]
assert loaded, "no arena scene was loaded"
log = open(sys.argv[3]).read()
assert "no arena is playable" not in log, "the built-in arena was played"
print("package-test: %d arenas from %s; arenas played: %s" % (len(names), folder, ", ".join(loaded)))
PY

# 2. Desktop entry, metainfo, icons, manual page, licence.
desktop=$(ls "$prefix"/share/applications/*.desktop)
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml)
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
appstreamcli validate --no-net "$metainfo" >"$work/appstream" || { cat "$work/appstream" >&2; fail "appstreamcli: $metainfo"; }
id=$(basename "$desktop" .desktop)
grep -q "^StartupWMClass=rebound-tanks$" "$desktop" || fail "no StartupWMClass in $desktop"
grep -q "^Icon=$id$" "$desktop" || fail "the desktop entry names another icon"
for size in 16 24 32 48 64 128 256 512; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  file "$png" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" || fail "icon $png"
done
man6="$prefix/share/man/man6/rebound-tanks.6"
grep -q '^\.TH REBOUND-TANKS "6"' "$man6" || fail "no manual page in section 6"
grep -q 'REBOUND_DATA_DIR' "$man6" || fail "the manual page lacks the environment"
[ -f "$prefix/share/doc/rebound-tanks/LICENSE" ] || fail "no licence"
echo "package-test: desktop entry, metainfo, 8 icon sizes, manual page and licence in place"

# 3. The Debian package.
rm -f "$dir"/rebound-tanks_*.deb
(cd "$dir" && cpack -G DEB >"$work/cpack" 2>&1) || { cat "$work/cpack" >&2; fail "cpack failed"; }
deb=$(ls "$dir"/rebound-tanks_*.deb)
dpkg-deb -c "$deb" >"$work/contents"
for path in ./usr/bin/rebound-tanks ./usr/share/rebound-tanks/levels/Level2.toml \
            "./usr/share/applications/$id.desktop" "./usr/share/icons/hicolor/256x256/apps/$id.png" \
            ./usr/share/man/man6/rebound-tanks.6 "./usr/share/metainfo/$id.metainfo.xml"; do
  grep -q " $path\$" "$work/contents" || fail "$deb lacks $path"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libopenal libbullet libfontconfig; do
  case "$depends" in *"$lib"*) ;; *) fail "$deb does not depend on $lib (Depends: $depends)" ;; esac
done
echo "package-test: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB, $(grep -c . "$work/contents") entries"
echo "package-test: Depends: $depends"

# 4. What a packager configures.
cmake -S . -B "$work/packager" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >"$work/configure" 2>&1 ||
  { cat "$work/configure" >&2; fail "the configuration without tests failed"; }
if grep -Eq '^(GTest|benchmark)_DIR:PATH=/' "$work/packager/CMakeCache.txt"; then
  fail "a configuration without tests still looks for GoogleTest or Google Benchmark"
fi
echo "package-test: a configuration without tests needs neither GoogleTest nor Google Benchmark"
