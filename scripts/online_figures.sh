#!/usr/bin/env bash
# The relay's cost: its CPU time and memory while ROOMS rooms of two players
# play (inputs every tick, pings and digests as a game sends them), from
# relay_load processes over the loopback, against the idle server.
# Usage: scripts/online_figures.sh [ROOMS] [SECONDS] [LOADERS]   (1000 30 4)
# Needs the build with benchmarks (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
rooms=${1:-1000}
seconds=${2:-30}
loaders=${3:-4}
prog=build/rebound-tanks
load=build/bench/relay_load
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
"$prog" --server 0 --joins-per-minute 1000000 --log-level warning >"$work/server.out" 2>&1 &
server=$!
for _ in $(seq 100); do grep -q listening "$work/server.out" && break; sleep 0.05; done
address=$(sed -n 's/listening on //p' "$work/server.out")
hz=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$server/stat"; }
rss() { awk '/VmRSS/ {print $2}' "/proc/$server/status"; }

idle_rss=$(rss)
per=$((rooms / loaders))
for i in $(seq "$loaders"); do "$load" "$address" "$per" $((seconds + 20)) >"$work/load$i.json" 2>"$work/load$i.err" & done
# Let every room be made and joined, then measure a stretch of play.
sleep 12
c0=$(cpu)
t0=$(date +%s.%N)
sleep "$seconds"
c1=$(cpu)
t1=$(date +%s.%N)
busy_rss=$(rss)
wait $(jobs -p | grep -v "^$server$") || true
python3 - "$c0" "$c1" "$t0" "$t1" "$hz" "$idle_rss" "$busy_rss" "$rooms" "$work"/load*.json <<'PY'
import json, sys
c0, c1, t0, t1, hz, idle, busy, rooms = map(float, sys.argv[1:9])
loads = [json.load(open(f)) for f in sys.argv[9:]]
cpu = (c1 - c0) / hz / (t1 - t0)          # cores busy
per_room = cpu / rooms
print(json.dumps({
    "rooms": int(rooms),
    "players_started": sum(l["players_started"] for l in loads),
    "server_cores_busy": round(cpu, 3),
    "cpu_per_room_percent_of_a_core": round(per_room * 100, 4),
    "rooms_per_core": int(1 / per_room) if per_room else None,
    "memory_idle_kib": int(idle), "memory_busy_kib": int(busy),
    "memory_per_room_kib": round((busy - idle) / rooms, 1),
    "sent_bytes_per_player_s": round(sum(l["sent_bytes_per_player_s"] for l in loads) / len(loads)),
    "received_bytes_per_player_s": round(sum(l["received_bytes_per_player_s"] for l in loads) / len(loads)),
}, indent=1))
PY
