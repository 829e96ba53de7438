#!/usr/bin/env bash
# Online duels through a slow network: a relay and the host's game on one
# test host, the guest's game on another, between network namespaces made
# here. The guest's link is delayed by a VDE switch and wirefilter (each way
# half the round trip, with jitter) and loses packets through nftables. At
# each round trip, two bot clients must play a whole match in step: the same
# events and digests on both sides. Needs root (CI runs as root); everything
# it makes is removed at the end, however it ends.
# Usage: scripts/online-net-test.sh [PROGRAM]   (default build/rebound-tanks)
set -euo pipefail
cd "$(dirname "$0")/.."
prog=$(realpath "${1:-build/rebound-tanks}")
rtts=(${REBOUND_NET_RTTS:-50 150 300})  # milliseconds
jitter=5                                 # each way: the round trip varies by about 10 ms
loss=2                                   # percent of packets lost, each way
if [ "$(id -u)" -ne 0 ]; then
  echo "online-net-test: network namespaces need root; run it as root (CI does)" >&2
  exit 1
fi
bash scripts/install-deps.sh --net

tag="rb$$"
work=$(mktemp -d)
hub="${tag}hub" srv="${tag}srv" gst="${tag}gst"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  # wirefilter runs under setsid in the hub: whatever is left there goes with it.
  for p in $(ip netns pids "$hub" 2>/dev/null); do kill "$p" 2>/dev/null || true; done
  for ns in "$gst" "$srv" "$hub"; do ip netns del "$ns" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# hub: bridge br0 joins the server's link and the far end of the guest's
# delay line; the guest's own link ends on bridge brg with tap ga, which the
# VDE hub reads; wirefilter carries frames between it and tap gb on br0.
setup_network() {
  local delay=$1
  for ns in "$hub" "$srv" "$gst"; do ip netns add "$ns"; done
  ip -n "$hub" link add br0 type bridge
  ip -n "$hub" link add brg type bridge
  ip link add "${tag}s0" netns "$srv" type veth peer name s1 netns "$hub"
  ip link add "${tag}g0" netns "$gst" type veth peer name g1 netns "$hub"
  ip -n "$hub" tuntap add dev ga mode tap
  ip -n "$hub" tuntap add dev gb mode tap
  ip -n "$hub" link set s1 master br0
  ip -n "$hub" link set gb master br0
  ip -n "$hub" link set g1 master brg
  ip -n "$hub" link set ga master brg
  for l in br0 brg s1 g1 ga gb lo; do ip -n "$hub" link set "$l" up; done
  ip -n "$srv" addr add 10.77.0.1/24 dev "${tag}s0"
  ip -n "$gst" addr add 10.77.0.2/24 dev "${tag}g0"
  for ns in "$srv" "$gst"; do
    ip -n "$ns" link set lo up
    ip -n "$ns" link set "$( [ "$ns" = "$srv" ] && echo "${tag}s0" || echo "${tag}g0")" up
  done
  # Static neighbours: no ARP through the lossy line.
  ip -n "$srv" neigh add 10.77.0.2 lladdr "$(ip -n "$gst" -br link show "${tag}g0" | awk '{print $3}')" dev "${tag}s0"
  ip -n "$gst" neigh add 10.77.0.1 lladdr "$(ip -n "$srv" -br link show "${tag}s0" | awk '{print $3}')" dev "${tag}g0"
  ip netns exec "$hub" vde_switch --daemon --hub --tap ga --sock "$work/vde" </dev/null >"$work/vde.log" 2>&1
  ip netns exec "$hub" setsid -f sh -c "sleep infinity | wirefilter -v $work/vde:tap://gb -d ${delay}+${jitter}" \
    </dev/null >"$work/wirefilter.log" 2>&1
  ip netns exec "$gst" nft -f - <<NFT
table inet rebound_loss {
  chain in { type filter hook input priority 0; numgen random mod 100 < $loss drop; }
  chain out { type filter hook output priority 0; numgen random mod 100 < $loss drop; }
}
NFT
  # The line is up once a ping goes through.
  for _ in $(seq 50); do ip netns exec "$gst" ping -c 1 -W 1 10.77.0.1 >/dev/null 2>&1 && return 0; done
  echo "online-net-test: the test network did not come up" >&2
  return 1
}

teardown_network() {
  for p in $(ip netns pids "$hub" 2>/dev/null); do kill "$p" 2>/dev/null || true; done
  for ns in "$gst" "$srv" "$hub"; do ip netns del "$ns" 2>/dev/null || true; done
  rm -rf "$work/vde"
}

same_match() {  # host.ev guest.ev: the same match, decided, with digests
  python3 - "$1" "$2" <<'PY'
import json, sys
def match(path):
    out = []
    for line in open(path):
        e = json.loads(line)
        if e["event"] == "room_created" or e["event"].startswith("online_"):
            continue
        out.append(e)
    return out
h, g = match(sys.argv[1]), match(sys.argv[2])
ends = [e for e in h if e["event"] == "match_end"]
digests = [e for e in h if e["event"] == "digest"]
steps = [e for e in h + g if e["event"] == "out_of_step"]
ok = h == g and len(ends) == 1 and digests and not steps
print("in step" if ok else "NOT in step", "-", len(digests), "digests,", "winner", ends[0]["winner"] if ends else None)
sys.exit(0 if ok else 1)
PY
}

failed=0
passed=0
for rtt in "${rtts[@]}"; do
  setup_network $((rtt / 2))
  measured=$(ip netns exec "$gst" ping -c 10 -i 0.2 10.77.0.1 2>/dev/null | sed -nE 's/.*= [0-9.]+\/([0-9.]+)\/.*/\1/p')
  dir="$work/rtt$rtt"
  mkdir -p "$dir"
  # One seed for every run: the match then depends only on the input delay the
  # round trip picks, so a run at a given delay plays the same match each time
  # (at 300 ms, the capped 12 ticks: 84 s of play). A drawn seed now and then
  # gave a bot duel longer than the time allowed.
  ip netns exec "$srv" "$prog" --server 10.77.0.1:7000 --seed "${REBOUND_NET_SEED:-2}" >"$dir/server.out" 2>"$dir/server.err" &
  pids+=($!)
  for _ in $(seq 100); do grep -q listening "$dir/server.out" 2>/dev/null && break; sleep 0.05; done
  common=(--headless --server 10.77.0.1:7000 --seconds 240 --digest-every 30)
  timeout 320 ip netns exec "$srv" "$prog" "${common[@]}" --host --bots 1 --store "$dir/h" --events "$dir/host.ev" \
    2>"$dir/host.err" &
  host=$!
  code=""
  for _ in $(seq 200); do
    code=$(sed -nE 's/.*"event":"room_created","code":"([0-9A-Z]+)".*/\1/p' "$dir/host.ev" 2>/dev/null | head -n 1 || true)
    [ -n "$code" ] && break
    sleep 0.05
  done
  status=0
  if [ -z "$code" ]; then
    echo "online-net-test: no room at ${rtt} ms" >&2
    status=1
  else
    timeout 320 ip netns exec "$gst" "$prog" "${common[@]}" --join "$code" --bots 2 --store "$dir/g" \
      --events "$dir/guest.ev" 2>"$dir/guest.err" || status=$?
  fi
  wait "$host" || status=$?
  delay=$(sed -nE 's/.*"event":"online_delay".*"ticks":([0-9]+).*/\1/p' "$dir/guest.ev" 2>/dev/null | tr '\n' ' ' || true)
  result=$( [ "$status" -eq 0 ] && same_match "$dir/host.ev" "$dir/guest.ev" ) || status=1
  rtts_seen=$(sed -nE 's/.*"event":"online_delay".*"peer_rtt_ms":(-?[0-9]+),"rtt_ms":(-?[0-9]+).*/\2+\1/p' "$dir/guest.ev" 2>/dev/null | tr '\n' ' ' || true)
  echo "online-net-test: ${rtt} ms round trip (measured ${measured:-?} ms), ±${jitter} ms each way, ${loss} % loss: ${result:-failed}; input delay ${delay:-?}ticks (measured round trips, guest+host: ${rtts_seen:-?})"
  if [ "$status" -ne 0 ]; then
    failed=$((failed + 1))
    tail -n 3 "$dir/host.err" "$dir/guest.err" 2>/dev/null || true
  else
    passed=$((passed + 1))
  fi
  kill "${pids[-1]}" 2>/dev/null || true
  wait "${pids[-1]}" 2>/dev/null || true
  teardown_network
done
echo "online-net-test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
