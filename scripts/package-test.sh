#!/usr/bin/env bash
# Installs the game the way a user or a packager would and checks the result:
#  1. `cmake --install` into a temporary prefix; the build folder is moved
#     away and the installed program, started from another folder, must find
#     its nine arenas in the prefix (not the built-in one), keep its baked
#     meshes under XDG_CACHE_HOME and clear the old cache beside the
#     settings; with no display it says so in one line and fails at once;
#  2. the desktop entry and the metainfo validate; every icon size, the
#     screenshots and the manual page (with its FILES, ENVIRONMENT and EXIT
#     STATUS) are there;
#  3. `cpack -G DEB` makes a package whose contents and dependencies are
#     right, with no maintainer scripts, which lintian passes without an
#     error, and which warns once about placeholder identifiers;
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

# 1. The installed program on its own, with an old cache folder beside its
# settings as earlier versions kept it.
program="$prefix/games/rebound-tanks"
mv "$root/$dir" "$root/$away"
mkdir -p "$work/elsewhere" "$work/store/cache"
echo old >"$work/store/cache/navmesh-0123456789abcdef.bin"
(cd "$work/elsewhere" && env -u REBOUND_DATA_DIR ALSOFT_DRIVERS=null XDG_CACHE_HOME="$work/cache" "$program" --headless \
  --scene 2Player --bots both --seed 7 --seconds 20 --store "$work/store" --events "$work/events.jsonl" \
  --log-level debug 2>"$work/log") || { cat "$work/log" >&2; fail "the installed program failed"; }
ls "$work/cache/rebound-tanks"/navmesh-*.bin >/dev/null 2>&1 || fail "no baked mesh kept in \$XDG_CACHE_HOME/rebound-tanks"
[ ! -e "$work/store/cache" ] || fail "the old cache folder beside the settings is still there"
echo "package-test: meshes kept in \$XDG_CACHE_HOME/rebound-tanks ($(ls "$work/cache/rebound-tanks" | wc -l) files), the old folder removed"

# With no display: one line saying so, a failing status, and at once (a
# game left running unseen would be stopped by the timeout, status 124).
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ALSOFT_DRIVERS=null timeout 2 "$program" \
  --store "$work/store" >"$work/nodisplay.out" 2>"$work/nodisplay.err" || status=$?
said=$(cat "$work/nodisplay.out" "$work/nodisplay.err")
[ "$status" -ne 0 ] || fail "with no display the program exited 0"
[ "$status" -ne 124 ] || fail "with no display the program still ran after 2 s"
[ "$(printf '%s\n' "$said" | grep -c .)" -eq 1 ] || fail "with no display the program said more than one line: $said"
case "$said" in *"no display"*"--headless"*) ;; *) fail "with no display the program said: $said" ;; esac
echo "package-test: with no display: status $status, \"$said\""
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
for shot in menu duel; do
  png="$prefix/share/rebound-tanks/screenshots/$shot.png"
  file "$png" | grep -q "PNG image data, 1280 x 720" || fail "screenshot $png"
  grep -q "/$shot.png</image>" "$metainfo" || fail "the metainfo does not show $shot.png"
done
for element in '<developer_name>' '<url type="homepage">' '<release version=' '<li>'; do
  grep -q "$element" "$metainfo" || fail "the metainfo lacks $element"
done
man6="$prefix/share/man/man6/rebound-tanks.6.gz"
zcat "$man6" >"$work/man" || fail "no compressed manual page"
grep -q '^\.TH REBOUND-TANKS "6"' "$work/man" || fail "no manual page in section 6"
for section in OPTIONS '"EXIT STATUS"' ENVIRONMENT FILES; do
  grep -q "^\.SH $section\$" "$work/man" || fail "the manual page has no $section section"
done
for word in REBOUND_DATA_DIR XDG_CACHE_HOME settings.json replays; do
  grep -q "$word" "$work/man" || fail "the manual page does not mention $word"
done
if grep -Eq 'TEXT|UINT|FLOAT|INT:|Excludes' "$work/man"; then fail "the manual page shows the option parser's notes"; fi
[ -f "$prefix/share/doc/rebound-tanks/LICENSE" ] || fail "no licence"
[ -f "$prefix/share/rebound-tanks/fonts/DejaVuSans.ttf" ] || fail "the install tree carries no fonts"
echo "package-test: desktop entry, metainfo, 8 icon sizes, screenshots, manual page, licence and fonts in place"

# 3. The Debian package.
rm -f "$dir"/rebound-tanks_*.deb
(cd "$dir" && cpack -G DEB >"$work/cpack" 2>&1) || { cat "$work/cpack" >&2; fail "cpack failed"; }
deb=$(ls "$dir"/rebound-tanks_*.deb)
dpkg-deb -c "$deb" >"$work/contents"
for path in ./usr/games/rebound-tanks ./usr/share/rebound-tanks/levels/Level2.toml \
            "./usr/share/applications/$id.desktop" "./usr/share/icons/hicolor/256x256/apps/$id.png" \
            ./usr/share/man/man6/rebound-tanks.6.gz "./usr/share/metainfo/$id.metainfo.xml" \
            ./usr/share/doc/rebound-tanks/copyright ./usr/share/doc/rebound-tanks/changelog.Debian.gz \
            ./usr/share/rebound-tanks/screenshots/duel.png; do
  grep -q " $path\$" "$work/contents" || fail "$deb lacks $path"
done
if grep -q '\.ttf$' "$work/contents"; then fail "$deb carries font files instead of depending on fonts-dejavu-core"; fi
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libopenal libbullet libfontconfig fonts-dejavu-core; do
  case "$depends" in *"$lib"*) ;; *) fail "$deb does not depend on $lib (Depends: $depends)" ;; esac
done
dpkg-deb -e "$deb" "$work/control"
for script in preinst postinst prerm postrm triggers; do
  [ ! -e "$work/control/$script" ] || fail "$deb has a $script ($(tr '\n' ' ' <"$work/control/$script"))"
done
warned=$(grep -c "placeholder identifiers" "$work/cpack" || true)
[ "$warned" -eq 1 ] || fail "making a package with placeholder identifiers warned $warned times, not once"
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 ||
  { cat "$work/lintian" >&2; fail "lintian finds errors in $deb"; }
echo "package-test: lintian: no errors ($(grep -c '^W:' "$work/lintian" || true) warnings)"
echo "package-test: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB, $(grep -c . "$work/contents") entries"
echo "package-test: Depends: $depends"

# 4. What a packager configures.
cmake -S . -B "$work/packager" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >"$work/configure" 2>&1 ||
  { cat "$work/configure" >&2; fail "the configuration without tests failed"; }
if grep -Eq '^(GTest|benchmark)_DIR:PATH=/' "$work/packager/CMakeCache.txt"; then
  fail "a configuration without tests still looks for GoogleTest or Google Benchmark"
fi
echo "package-test: a configuration without tests needs neither GoogleTest nor Google Benchmark"
