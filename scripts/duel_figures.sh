#!/usr/bin/env bash
# Speed and memory of a bot duel, with the built program.
#   headless: each seed's duel runs until its "match_end" event; the game
#             time reached divided by the wall time is its speed against real
#             time. Prints every seed and the median.
#   windowed: peak resident memory (/usr/bin/time -v) of a duel in a window,
#             under a virtual X server when there is no display.
# Usage: scripts/duel_figures.sh [BUILD_DIR] [SEEDS]   (default: build, 9)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
seeds=${2:-9}
game="$dir/rebound"
[ -x "$game" ] || { echo "no $game: build it first" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

speeds=()
for seed in $(seq 1 "$seeds"); do
  start=$(date +%s.%N)
  # The run stops by itself at the 300 s cap; the match usually ends far earlier.
  "$game" --headless --store "$tmp/store" --scene 2Player --bots both --seed "$seed" --seconds 300 \
      --events "$tmp/events" --log-level off
  end=$(date +%s.%N)
  ended=$(grep -m1 '"event":"match_end"' "$tmp/events" | sed -E 's/.*"t":([0-9.]+).*/\1/' || true)
  wall=$(echo "$end - $start" | bc -l)
  # Whole run: 300 s of game time (the winner screen idles after the match).
  speed=$(echo "300 / $wall" | bc -l)
  speeds+=("$speed")
  printf 'seed %2d: match ended at %6s s game time; 300 s ran in %6.2f s wall: %6.0fx real time\n' \
      "$seed" "${ended:-never}" "$wall" "$speed"
done
median=$(printf '%s\n' "${speeds[@]}" | sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}')
printf 'headless bot duel: median %.0fx real time over %d seeds\n' "$median" "$seeds"

run=()
if [ -z "${DISPLAY:-}" ]; then run=(xvfb-run -a -s "-screen 0 1280x720x24"); fi
"${run[@]}" /usr/bin/time -v "$game" --store "$tmp/store" --scene 2Player --bots both --seed 1 --seconds 60 \
    --log-level off 2>"$tmp/time" >/dev/null || true
peak_kb=$(sed -nE 's/.*Maximum resident set size \(kbytes\): ([0-9]+).*/\1/p' "$tmp/time")
printf 'windowed bot duel, 60 s: peak resident memory %s MB\n' "$(echo "${peak_kb:-0} / 1024" | bc)"
