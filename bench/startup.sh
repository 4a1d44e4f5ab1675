#!/bin/bash
# Start-up of the release game: instructions of a 0.1 s headless run under callgrind (with the
# build's index of the levels, and with every level checked in full as --content-dir does),
# and wall times (median of five) of that run and of an offscreen window's run to its first
# frame with the level on the board (a screenshot at game time 0, after which it ends).
#   bench/startup.sh [BUILD]   (build/release by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
game=$build/tavimo
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

instructions() {
  rm -rf "$tmp/data"
  valgrind --tool=callgrind --callgrind-out-file="$tmp/cg.out" "$game" --headless --max-seconds 0.1 \
    --data-dir "$tmp/data" "$@" 2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

# The median of five wall times in milliseconds of the command given.
median_ms() {
  local times=()
  for _ in 1 2 3 4 5; do
    rm -rf "$tmp/data"
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}

echo "Start-up (release build):"
if command -v valgrind >/dev/null; then
  indexed=$(instructions)
  full=$(instructions --content-dir content)
  printf '  0.1 s headless run: %s instructions; every level checked in full (--content-dir): %s\n' \
    "$(numfmt --to=si "$indexed")" "$(numfmt --to=si "$full")"
else
  echo "  (valgrind is not installed: no instruction counts)"
fi
printf '  0.1 s headless run, wall: %s ms (with every level checked in full: %s ms)\n' \
  "$(median_ms "$game" --headless --max-seconds 0.1 --data-dir "$tmp/data")" \
  "$(median_ms "$game" --headless --max-seconds 0.1 --data-dir "$tmp/data" --content-dir content)"
printf '  offscreen window, launch to its first frame with the level on the board, wall: %s ms\n' \
  "$(SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy median_ms "$game" --data-dir "$tmp/data" --screenshot 0 "$tmp/first.png")"
