#!/usr/bin/env bash
# Writes NAME.gz (gzip -9) and NAME.br (brotli, best) beside every file of the site a
# browser downloads compressed, so that `./run web serve` sends them as they are instead of
# the 4.99 MB of plain files. PNG pictures are compressed already and stay as they are.
#   tools/web/precompress.sh SITE_DIR
set -euo pipefail
site=${1:?usage: precompress.sh SITE_DIR}
for f in "$site"/*; do
  [ -f "$f" ] || continue
  case "$f" in
    *.html | *.js | *.wasm | *.data | *.webmanifest | *.svg | *.json) ;;
    *) continue ;;
  esac
  gzip -9 -n -c "$f" >"$f.gz.tmp" && mv "$f.gz.tmp" "$f.gz"
  brotli -q 11 -f -o "$f.br.tmp" "$f" && mv "$f.br.tmp" "$f.br"
  touch -r "$f" "$f.gz" "$f.br"  # as old as what they hold: the server compares the two
done
