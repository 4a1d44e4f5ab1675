#!/usr/bin/env bash
# Builds SDL2 and Box2D for WebAssembly from Debian's own source packages, once, into a
# cache prefix that the web preset searches first (CMAKE_FIND_ROOT_PATH). Nothing comes
# from anywhere but the Debian archive the machine already uses.
#   tools/web/build-deps.sh CACHE_DIR
set -euo pipefail

cache=$(realpath -m "$1")
prefix=$cache/prefix
src=$cache/src
stamp=$prefix/.tavimo-deps-1

# The header-only libraries are the same for every target: their Debian headers and
# CMake package files are placed under the prefix, where the web preset looks for them.
stage_header_only() {
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  local dir
  for dir in nlohmann CLI glm stb; do ln -sfn "/usr/include/$dir" "$prefix/include/$dir"; done
  for dir in nlohmann_json CLI11 glm; do rm -rf "${prefix:?}/share/cmake/$dir"; cp -r "/usr/share/cmake/$dir" "$prefix/share/cmake/"; done
}

stage_header_only
[ -f "$stamp" ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)

# deb-src entries with the same archives, suites and keyrings as the machine's deb
# entries, so that `apt-get source` reads the same mirror the packages came from.
add_source_entries() {
  apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:' && return 0
  local list=/etc/apt/sources.list.d/tavimo-deb-src.sources
  local entries
  entries=$(deb_src_entries)
  if [ -z "$entries" ]; then
    echo "build-deps: no Debian deb entry found in /etc/apt to mirror as deb-src" >&2
    exit 1
  fi
  echo "build-deps: adding $list" >&2
  printf '%s\n' "$entries" | "${sudo[@]}" tee "$list" >/dev/null
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
}

# Debian archive URIs only: third-party repositories have no source packages to offer.
is_debian_uri() { [[ $1 =~ ^(https?|file|cdrom):.*/debian(-security|-ports)?/?$ ]]; }

deb_src_entries() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v RS= -v ORS='\n\n' '
      /(^|\n)Types:[^\n]*(^|[ \t])deb([ \t]|\n|$)/ && /(^|\n)URIs:[^\n]*\/debian(-security|-ports)?\/?([ \t]|\n|$)/ {
        sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print
      }' "$f"
  done
  local line
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    while read -r kind rest; do
      [ "$kind" = deb ] || continue
      local uri
      uri=$(printf '%s\n' "$rest" | sed -E 's/^\[[^]]*\] *//' | awk '{print $1}')
      is_debian_uri "$uri" || continue
      line="deb-src $rest"
      printf '%s\n' "$line"
    done <"$f"
  done
}

fetch_sources() {
  mkdir -p "$src"
  ( cd "$src" && ls -d libsdl2-*/ >/dev/null 2>&1 || apt-get source -qq libsdl2 )
  ( cd "$src" && ls -d box2d-*/ >/dev/null 2>&1 || apt-get source -qq box2d )
}

build_one() {
  local dir=$1
  shift
  local out=$cache/build/$(basename "$dir")
  # NODE_PATH: Debian's emscripten finds its JavaScript tools among the packaged modules.
  NODE_PATH=/usr/share/nodejs emcmake cmake -S "$dir" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$out.log" 2>&1 || { tail -20 "$out.log" >&2; exit 1; }
  cmake --build "$out" >>"$out.log" 2>&1 || { tail -20 "$out.log" >&2; exit 1; }
  cmake --install "$out" >>"$out.log" 2>&1
}

add_source_entries
fetch_sources
mkdir -p "$cache/build"
echo "build-deps: building SDL2 for WebAssembly (about two minutes, once)" >&2
build_one "$(ls -d "$src"/libsdl2-*/ | head -1)"
echo "build-deps: building Box2D for WebAssembly" >&2
build_one "$(ls -d "$src"/box2d-*/ | head -1)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
touch "$stamp"
