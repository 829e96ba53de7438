#!/usr/bin/env bash
# Speed and memory of a bot duel, with the built program.
#   headless: each seed's duel is timed to its "match_end" event; game time
#             over wall time, less the start-up, is its speed against real
#             time. Prints every seed and the median.
#   windowed: peak resident memory (/usr/bin/time -v) of a duel in a window,
#             under a virtual X server when there is no display.
# Usage: scripts/duel_figures.sh [BUILD_DIR] [SEEDS]   (default: build, 9)
set -euo pipefail
seeds=${2:-9}
source "$(dirname "$0")/figures_setup.sh"

# What a run costs before its first frame (content, sounds, the first scene).
start=$(date +%s.%N)
"$game" --headless --store "$tmp/store" --scene 2Player --bots both --seed 1 --frames 1 --log-level off
startup=$(echo "$(date +%s.%N) - $start" | bc -l)
printf 'start-up and one frame: %.3f s\n' "$startup"

speeds=()
for seed in $(seq 1 "$seeds"); do
  # First find when the match ends, then time a run that stops right there
  # (after it the winner screen idles, which would flatter the figure).
  "$game" --headless --store "$tmp/store" --scene 2Player --bots both --seed "$seed" --seconds 300 \
      --events "$tmp/events" --log-level off
  ended=$(grep -m1 '"event":"match_end"' "$tmp/events" | sed -E 's/.*"t":([0-9.]+).*/\1/' || true)
  if [ -z "$ended" ]; then
    printf 'seed %2d: the match did not end in 300 s\n' "$seed"
    continue
  fi
  start=$(date +%s.%N)
  "$game" --headless --store "$tmp/store" --scene 2Player --bots both --seed "$seed" --seconds "$ended" \
      --log-level off
  end=$(date +%s.%N)
  wall=$(echo "$end - $start" | bc -l)
  speed=$(echo "$ended / ($wall - $startup)" | bc -l)
  speeds+=("$speed")
  printf 'seed %2d: match of %6s s game time ran in %5.3f s wall; without start-up %5.0fx real time\n' \
      "$seed" "$ended" "$wall" "$speed"
done
[ ${#speeds[@]} -gt 0 ] || { echo "no duel ended" >&2; exit 1; }
median=$(printf '%s\n' "${speeds[@]}" | sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}')
printf 'headless bot duel: median %.0fx real time over %d seeds\n' "$median" "${#speeds[@]}"

run=()
if [ -z "${DISPLAY:-}" ]; then run=(xvfb-run -a -s "-screen 0 1280x720x24"); fi
"${run[@]}" /usr/bin/time -v "$game" --store "$tmp/store" --scene 2Player --bots both --seed 1 --seconds 30 \
    --log-level off 2>"$tmp/time" >/dev/null || true
peak_kb=$(sed -nE 's/.*Maximum resident set size \(kbytes\): ([0-9]+).*/\1/p' "$tmp/time")
printf 'windowed bot duel, 30 s: peak resident memory %s MB\n' "$(echo "${peak_kb:-0} / 1024" | bc)"
