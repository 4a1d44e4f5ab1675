#!/usr/bin/env bash
# Runs one fuzz target: fuzz-target.sh BINARY NAME SECONDS WORKDIR
# New inputs go to WORKDIR/corpus/NAME (the seeds are only read); the first crash stops the
# run and is saved as WORKDIR/crashes/NAME-crash-<hash>, which the exit code reports.
set -euo pipefail
binary=$1 name=$2 seconds=$3 work=$4
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
case "$name" in
  # 16 KB holds the largest seed (the full fixture, 15 KB) and room to pass each bound of the
  # format (1,024 keys an object, 150 balls, 64 tracks, 256 points a path) one at a time. It
  # found as much in a minute as 64 KB did, over a quarter faster; and a corpus kept from a larger
  # bound (shipped levels with their meshes, 20 to 60 KB) ran at a third of the speed.
  level_fuzz)  seeds=("$here/seeds/level" "$root/tests/fixtures/levels/valid" "$root/tests/fixtures/levels/broken")
               dict=level.dict max_len=16384 ;;
  level_build_fuzz)
               seeds=("$root/content/levels" "$root/tests/fixtures/levels/valid" "$root/tests/fixtures/levels/broken")
               dict=level.dict max_len=262144 ;;
  script_fuzz) # libFuzzer reads folders only: the stored solutions are gathered into one.
               mkdir -p "$work/seeds/solutions"
               cp "$root"/content/levels/*.solution.json "$work/seeds/solutions/"
               seeds=("$root/content/scripts" "$here/seeds/script" "$work/seeds/solutions")
               dict=script.dict max_len=65536 ;;
  prefs_fuzz)  seeds=("$here/seeds/prefs") dict=prefs.dict max_len=16384 ;;
  prefs_startup_fuzz)
               seeds=("$here/seeds/prefs") dict=prefs.dict max_len=262144 ;;
  *) echo "fuzz-target.sh: no target named $name" >&2; exit 2 ;;
esac
mkdir -p "$work/corpus/$name" "$work/crashes"
# libFuzzer would cut an input longer than the target takes: one kept from a run under a
# larger bound only costs time, so it goes.
find "$work/corpus/$name" -type f -size +"${max_len}"c -delete
exec "$binary" "$work/corpus/$name" "${seeds[@]}" -dict="$here/$dict" -max_len="$max_len" \
  -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
  -artifact_prefix="$work/crashes/$name-"
