#!/usr/bin/env bash
# Builds the fuzz entry points in fuzz/ with clang's libFuzzer and the address
# and undefined-behaviour sanitizers (into build-fuzz/), then runs each for
# SECONDS (default 60), all at once. Fails on any crash, leak, hang (an input
# taking over 10 s), memory blow-up or failed check.
#   Corpora grow in build-fuzz/corpus/<target>/, seeded from the shipped
#   arena files, fuzz/seeds/ and a navigation tile baked on the spot; whatever breaks a target is kept as
#   build-fuzz/crashes/<target>-*, with its log in build-fuzz/logs/.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
case "$seconds" in '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;; esac
bash scripts/install-deps.sh --build --fuzz

dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREBOUND_FUZZ=ON \
  -DBUILD_TESTING=OFF -DREBOUND_BENCH=OFF >/dev/null
cmake --build "$dir" --target fuzz_targets --parallel "$(nproc)"

targets=(arena settings input_script strings command_line relay nav_cache replay)
mkdir -p "$dir/crashes" "$dir/logs"
for t in "${targets[@]}"; do mkdir -p "$dir/corpus/$t"; done
# Seeds: the shipped files where a reader has them, small samples otherwise.
cp assets/levels/*.toml "$dir/corpus/arena/"
for t in settings input_script strings command_line relay replay; do cp fuzz/seeds/"$t"/* "$dir/corpus/$t/"; done
# The navigation cache's seed is a tile the navigation library bakes now, so
# it is always of the library's own format.
REBOUND_FUZZ_WRITE_SEED="$dir/corpus/nav_cache/baked-tile" ASAN_OPTIONS=detect_leaks=0 "$dir/fuzz/fuzz_nav_cache" \
  >"$dir/logs/nav_cache-seed.log" 2>&1 || { cat "$dir/logs/nav_cache-seed.log" >&2; echo "fuzz: no seed tile" >&2; exit 1; }

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:allocator_may_return_null=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pids=()
for t in "${targets[@]}"; do
  extra=()
  # The command line prints help and reasons on every run.
  [ "$t" = command_line ] && extra+=(-close_fd_mask=3)
  [ -f "fuzz/$t.dict" ] && extra+=("-dict=fuzz/$t.dict")
  "$dir/fuzz/fuzz_$t" "$dir/corpus/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$dir/crashes/$t-" "${extra[@]}" \
    >"$dir/logs/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
passed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  status=0
  wait "${pids[$i]}" || status=$?
  runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$dir/logs/$t.log" | tail -n 1)
  cov=$(grep -oE 'cov: [0-9]+' "$dir/logs/$t.log" | tail -n 1 || true)
  if [ "$status" -ne 0 ]; then
    failed=$((failed + 1))
    echo "fuzz $t: FAILED (status $status) after ${runs:-?} inputs; see $dir/logs/$t.log"
    grep -E 'ERROR|SUMMARY|runtime error|expected|Test unit written' "$dir/logs/$t.log" | head -n 8 || true
  else
    passed=$((passed + 1))
    echo "fuzz $t: clean, ${runs:-?} inputs in ${seconds} s, ${cov:-cov: ?}, corpus $(ls "$dir/corpus/$t" | wc -l)"
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
