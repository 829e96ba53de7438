#!/usr/bin/env bash
# The sound mix of a bot duel, as a player would hear it: the program plays
# through OpenAL Soft's file output (the "wave" driver) into a WAV file, in a
# window under a virtual X server when there is no display, and sox reports
# on the recording: each channel's peak and RMS, the clip count, and the
# left-minus-right signal (zero when both channels are the same).
# Usage: scripts/sound_figures.sh [BUILD_DIR] [SECONDS] [SEED] [OUT.wav]
#        (default: build, 40, 3, a temporary file)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
seconds=${2:-40}
seed=${3:-3}
game="$dir/rebound-tanks"
[ -x "$game" ] || { echo "no $game: build it first" >&2; exit 1; }
command -v sox >/dev/null || { echo "sox is needed (apt-get install sox)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
out=${4:-$tmp/duel.wav}
printf '[general]\ndrivers=wave\n[wave]\nfile=%s\n' "$out" > "$tmp/alsoft.conf"
run=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  run=(xvfb-run -a -s "-screen 0 1280x720x24")
fi
ALSOFT_CONF="$tmp/alsoft.conf" ALSOFT_DRIVERS=wave "${run[@]}" "$game" --store "$tmp/store" --scene 2Player \
    --bots both --seed "$seed" --seconds "$seconds" --log-level warn
echo "recording: $out"
sox "$out" -n stats 2>&1 | grep -E 'Pk lev dB|RMS lev dB|Flat factor|Pk count|Length'
# Written as 16-bit samples, sox reports every sample at or past full scale.
sox "$out" -b 16 "$tmp/16bit.wav" 2>&1 | grep -iE 'clip' || echo "clipped samples: 0"
echo "left minus right:"
sox "$out" -n remix 1,2v-1 stat 2>&1 | grep -E 'Maximum amplitude|RMS +amplitude'
