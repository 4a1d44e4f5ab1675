#!/bin/bash
# Start-up of the release game, each wall time the median of seven launches with their spread:
# - a headless level start: launch to the level ready for its first tick, for a fresh run's
#   first level (small) and for the largest shipped level. The run is 0.1 s of game time, which
#   ends on the tick the level starts in (frame 6, once the analytics service has answered).
#   Its instructions under callgrind: the whole run, and the level's own start from its load
#   request (InGameManager::StartNewGame: reading, building and dealing the level);
# - the same first run with every level checked in full, as --content-dir does;
# - the largest level built from its file, with its stored meshes and baked at load (the
#   browser's compact copy);
# - an offscreen window, launch to its first frame with the level on the board (a screenshot at
#   game time 0, after which it ends), with Mesa's shader cache warm (what a player's machine
#   has after the first launch; the goal is judged on it) and cold (an empty cache: a first
#   launch). The cache is a folder of this run's own: nothing is written into the user's.
#   bench/startup.sh [--check] [BUILD]   (build/release by default; --check: exit 1 while a goal is unmet)
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
build=${1:-build/release}
game=$build/tavimo
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unmet=0

# The goals: instructions of the 0.1 s run, a headless level start, the window's first frame.
readonly RUN_INSTRUCTIONS_GOAL=300000000
readonly LEVEL_START_GOAL_MS=30
readonly FIRST_FRAME_GOAL_MS=150

# callgrind's count of instructions of a 0.1 s headless run with these arguments.
instructions() {
  rm -rf "$tmp/data"
  valgrind --tool=callgrind --callgrind-out-file="$tmp/cg.out" "$@" 2>&1 >/dev/null |
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
run_instructions() { instructions "$game" --headless --max-seconds 0.1 --data-dir "$tmp/data" "$@"; }
start_instructions() {
  instructions --toggle-collect='tavimo::InGameManager::StartNewGame(int)' \
    "$game" --headless --max-seconds 0.1 --data-dir "$tmp/data" "$@"
}

# Seven wall times in milliseconds of the command given, each from a fresh data folder (and
# from an empty shader cache when `cold` is set), printed as "median (least–most)".
wall_ms() {
  local times=()
  for _ in 1 2 3 4 5 6 7; do
    rm -rf "$tmp/data"
    [ -n "${cold:-}" ] && rm -rf "$tmp/shader-cache"
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
  done
  local sorted
  sorted=$(printf '%s\n' "${times[@]}" | sort -n)
  printf '%s ms (%s–%s)' "$(sed -n 4p <<<"$sorted")" "$(head -1 <<<"$sorted")" "$(tail -1 <<<"$sorted")"
}

# "met" or "not met" into $said for a figure against its goal (at most), counting the unmet
# ones (in this shell: never call it inside $(…)).
judge() {
  if [ "$1" -le "$2" ]; then
    said="met"
  else
    unmet=$((unmet + 1))
    said="not met"
  fi
}
si() { numfmt --to=si "$1"; }

echo "Start-up (release build; load average $(cut -d' ' -f1-3 /proc/loadavg)):"
have_valgrind=0
command -v valgrind >/dev/null && have_valgrind=1

# A fresh run's first level is the first tutorial; the largest is the last regular level.
level_start() {
  local label=$1
  shift
  local wall
  wall=$(wall_ms "$game" --headless --max-seconds 0.1 --data-dir "$tmp/data" "$@")
  judge "${wall%% *}" $LEVEL_START_GOAL_MS
  local line="    $label: $wall (goal ≤ $LEVEL_START_GOAL_MS ms: $said)"
  if [ $have_valgrind = 1 ]; then
    local whole own
    whole=$(run_instructions "$@")
    own=$(start_instructions "$@")
    line+=", $(si "$whole") instructions, $(si "${own:-0}") of them the level's own start"
    [ -z "${label##*fresh run*}" ] && first_run_instructions=$whole
  fi
  echo "$line"
}
echo "  headless level start, launch to the level ready for its first tick (median of seven, least–most):"
first_run_instructions=
level_start "tutorial-1-pull (small; a fresh run's first level)"
level_start "level-040-grand-finale (the largest), --start-level 39" --start-level 39

# A level built from its file (read, parsed, checked, baked, made into its template), the
# largest one: the shipped file with its stored meshes, and the browser's compact copy of it
# (the build's web-content/levels, made by tools/levelindex: "baked": "at load"), which the
# loader bakes. --level-file builds it at start, before play; the instructions are those of
# that build alone (LevelLibrary::Add), the wall time the whole 0.1 s run's.
level_build() {
  local label=$1 file=$2
  local line="    $label: $(wall_ms "$game" --headless --max-seconds 0.1 --data-dir "$tmp/data" --level-file "$file")"
  if [ $have_valgrind = 1 ]; then
    local own
    own=$(instructions --toggle-collect='tavimo::LevelLibrary::Add*' \
      "$game" --headless --max-seconds 0.1 --data-dir "$tmp/data" --level-file "$file")
    line+=", $(si "${own:-0}") instructions to build the level"
  fi
  echo "$line"
}
largest=level-040-grand-finale.json
if [ -f "$build/web-content/levels/$largest" ]; then
  echo "  a level built from its file, $largest (the run's wall: median of seven, least–most):"
  level_build "with its stored meshes ($(wc -c <content/levels/$largest) bytes)" "content/levels/$largest"
  level_build "baked at load, the browser's copy ($(wc -c <"$build/web-content/levels/$largest") bytes)" \
    "$build/web-content/levels/$largest"
else
  echo "  (no $build/web-content: build the target tavimo_web_levels for the level build's figures)"
fi

if [ $have_valgrind = 1 ]; then
  full=$(run_instructions --content-dir content)
  judge "$first_run_instructions" $RUN_INSTRUCTIONS_GOAL
  printf '  0.1 s headless run: %s instructions (goal ≤ %s: %s); every level checked in full (--content-dir): %s\n' \
    "$(si "$first_run_instructions")" "$(si $RUN_INSTRUCTIONS_GOAL)" "$said" "$(si "$full")"
else
  echo "  (valgrind is not installed: no instruction counts)"
fi
printf '  0.1 s headless run with every level checked in full, wall: %s\n' \
  "$(wall_ms "$game" --headless --max-seconds 0.1 --data-dir "$tmp/data" --content-dir content)"

first_frame() {
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DIR="$tmp/shader-cache" \
    "$game" --data-dir "$tmp/data" --screenshot 0 "$tmp/first.png"
}
echo "  offscreen window, launch to its first frame with the level on the board (median of seven, least–most):"
rm -rf "$tmp/shader-cache" "$tmp/data"
first_frame >/dev/null 2>&1 || true
warm=$(wall_ms first_frame)
judge "${warm%% *}" $FIRST_FRAME_GOAL_MS
printf '    Mesa'"'"'s shader cache warm: %s (goal ≤ %s ms: %s)\n' "$warm" $FIRST_FRAME_GOAL_MS "$said"
printf '    cold (an empty shader cache, as at the first launch): %s\n' "$(cold=1 wall_ms first_frame)"

if [ $check = 1 ] && [ $unmet -gt 0 ]; then
  echo "startup: $unmet goal(s) not met"
  exit 1
fi
exit 0
