#!/usr/bin/env bash
# Prints what a phone downloads on its first visit: every file of the site, gzip-compressed
# as a server would send it, and the total against the download budget.
#   tools/web/site-size.sh SITE_DIR
set -euo pipefail
site=$1
budget=$((1500 * 1000))
total=0
for f in "$site"/*; do
  [ -f "$f" ] || continue
  case "$f" in *.gz | *.br) continue ;; esac  # the precompressed copies of the files counted
  size=$(gzip -9c "$f" | wc -c)
  total=$((total + size))
  printf '  %-22s %8d bytes gzipped\n' "$(basename "$f")" "$size"
done
printf 'web: download %d bytes gzipped (budget %d)\n' "$total" "$budget"
[ "$total" -lt "$budget" ] || echo "web: over the download budget" >&2
