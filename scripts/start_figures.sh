#!/usr/bin/env bash
# Launch time and peak memory of the windowed game, as medians of several
# runs on two cores of software GL (under a virtual X server when there is
# no display):
#   loading:  the whole life of `--version` (the program and the libraries it
#             needs loaded, then an exit): what comes before main;
#   launch:   main to the first picture, from --frame-stats, with the
#             driver's shader cache warm and with it switched off;
#   memory:   peak resident memory (VmHWM) of a 20 s bot duel by day and at
#             night.
# Usage: scripts/start_figures.sh [PROGRAM] [RUNS] [CORES]
#        (default: the built program, 7 runs, cores 2,3)
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-}
if [ -z "$game" ]; then
  for candidate in build/rebound-tanks build/rebound; do
    if [ -x "$candidate" ]; then game=$candidate; break; fi
  done
fi
[ -n "$game" ] && [ -x "$game" ] || { echo "no program: build it first" >&2; exit 1; }
runs=${2:-7}
cores=${3:-2,3}
tmp=$(mktemp -d)
# Baked navigation meshes are kept for this run of the script alone, as they
# were when they lived beside its settings.
export XDG_CACHE_HOME="$tmp/cache"
trap 'rm -rf "$tmp"' EXIT
export LP_NUM_THREADS=2
pin=(taskset -c "$cores")
x=()
if [ -z "${DISPLAY:-}" ]; then x=(xvfb-run -a -s "-screen 0 1280x720x24"); fi

median() { sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
stat_of() { python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(d[sys.argv[2]])' "$@"; }

for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "${pin[@]}" "$game" --version >/dev/null
  echo $(( ($(date +%s%N) - start) / 1000 ))
done | median | awk '{printf "loading (--version, start to exit): %.1f ms\n", $1 / 1000}'

launch() {  # $1: scene, then environment settings
  local scene=$1; shift
  for i in $(seq "$runs"); do
    env "$@" "${x[@]}" "${pin[@]}" "$game" --store "$tmp/store" --scene "$scene" --frames 2 \
        --frame-stats "$tmp/launch" --log-level off >/dev/null 2>&1
    stat_of "$tmp/launch" first_present_ms
  done | median
}
for scene in MobilMenu 2Player; do
  printf 'main to first picture, %-9s warm shader cache %6.1f ms, none %6.1f ms\n' "$scene" \
      "$(launch "$scene" MESA_SHADER_CACHE_DISABLE=false)" "$(launch "$scene" MESA_SHADER_CACHE_DISABLE=true)"
done

peak() {  # $1: night 0 or 1
  mkdir -p "$tmp/store-$1"
  echo "{\"night_mode\": $1}" >"$tmp/store-$1/settings.json"
  for i in $(seq "$runs"); do
    "${x[@]}" "${pin[@]}" /usr/bin/time -f '%M' -o "$tmp/peak" "$game" --store "$tmp/store-$1" \
        --scene 2Player --bots both --seed "$i" --seconds 20 --log-level off >/dev/null 2>&1 || true
    tail -1 "$tmp/peak"
  done | median
}
printf 'peak memory of a windowed bot duel: by day %.1f MB, at night %.1f MB\n' \
    "$(echo "$(peak 0) / 1024" | bc -l)" "$(echo "$(peak 1) / 1024" | bc -l)"
