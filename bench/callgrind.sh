#!/usr/bin/env bash
# The frame benchmark under callgrind: instruction counts do not depend on the machine's
# load, so two builds can be compared on a noisy machine. Prints the total instructions.
#   bench/callgrind.sh [BENCH_PROGRAM] [FILTER]
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build/release/bench/tavimo_bench}
filter=${2:-BM_GameFrame/balls:50/iterations:300}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# The filter names a run of a fixed iteration count: the same frames every time, so totals compare.
valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" \
    "$bench" --benchmark_filter="$filter" >"$out/bench.txt" 2>"$out/valgrind.txt"
total=$(callgrind_annotate "$out/callgrind.out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
echo "callgrind: $filter: $total instructions (Ir)"
