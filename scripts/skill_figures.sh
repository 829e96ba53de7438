#!/usr/bin/env bash
# Win rates of the computer player's skills over seeded duels: player 1 is
# an autopilot at one skill (or the beginner profile: a new player who
# drives at the other tank and fires when it looks lined up), player 2 the
# computer opponent as the 2 PLAYERS page sets it up (stored p2_computer and
# computer_skill). Prints, for each pairing, how many of the duels each
# side won and how many ran out of time.
# Usage: scripts/skill_figures.sh [BUILD_DIR] [SEEDS] (default: build, 50)
set -euo pipefail
seeds=${2:-50}
source "$(dirname "$0")/figures_setup.sh"

# One duel: prints the winner's player number, or 0 when time ran out.
duel() {
  local p1=$1 p2=$2 seed=$3 store
  store=$(mktemp -d -p "$tmp")
  printf '{"p2_computer": 1, "computer_skill": %s, "ads_off": 1}\n' "$p2" > "$store/settings.json"
  "$game" --headless --store "$store" --scene 2Player --bots 1 --bot-skill "$p1" --seed "$seed" \
      --seconds 300 --events - --log-level off |
    sed -n 's/.*"event":"match_end","winner":\([12]\).*/\1/p' | head -1 | grep . || echo 0
}
export -f duel
export game tmp

printf '%-10s %-6s %8s %8s %8s\n' "player 1" "vs" "p1 wins" "p2 wins" "no end"
for pair in beginner:1 beginner:2 beginner:3 1:2 2:1 1:3 3:1 2:3 3:2; do
  p1=${pair%:*} p2=${pair#*:}
  results=$(seq 1 "$seeds" | xargs -P "$(nproc)" -I{} bash -c "duel $p1 $p2 {}")
  w1=$(grep -c '^1$' <<<"$results" || true)
  w2=$(grep -c '^2$' <<<"$results" || true)
  w0=$(grep -c '^0$' <<<"$results" || true)
  printf '%-10s %-6s %8d %8d %8d\n' "$p1" "skill $p2" "$w1" "$w2" "$w0"
done
