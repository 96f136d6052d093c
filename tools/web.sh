#!/usr/bin/env bash
# Builds the browser game into build/web (index.html, index.js, index.wasm, index.data
# and the page's icon, script and style), with Debian's emscripten and the libraries
# web/libs.sh builds once into ~/.cache/knotwork-web.
#
#     bash tools/web.sh            # build
#     bash tools/web.sh --serve    # build, then serve build/web on 127.0.0.1
#
# KNOTWORK_WEB_TREE and KNOTWORK_WEB_OUT name another build tree and page folder.
set -euo pipefail
cd "$(dirname "$0")/.."
serve=0
for arg in "$@"; do
  case "$arg" in
    --serve) serve=1 ;;
    *) echo "usage: bash tools/web.sh [--serve]" >&2; exit 2 ;;
  esac
done
jobs=${KNOTWORK_JOBS:-$(nproc)}
[ "$jobs" -gt 8 ] && jobs=8

if ! command -v emcc >/dev/null; then
  echo "web: emscripten is missing; installing it (tools/setup.sh)" >&2
  bash tools/setup.sh >&2
fi
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
started=$SECONDS
prefix=$(KNOTWORK_JOBS=$jobs bash web/libs.sh | tail -1)
[ -d "$prefix" ] || { echo "web: the libraries were not built" >&2; exit 1; }

tree=${KNOTWORK_WEB_TREE:-build/web-tree}
out=${KNOTWORK_WEB_OUT:-$PWD/build/web}
log=$PWD/build/logs/web-configure.log
mkdir -p "$(dirname "$log")"
# Only the cache's libraries: never the machine's own (they are not WebAssembly).
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
emcmake cmake -S . -B "$tree" -DCMAKE_BUILD_TYPE=Release -DKNOTWORK_SDL=OFF -DKNOTWORK_TESTS=OFF -DKNOTWORK_WERROR=OFF \
  -DKNOTWORK_WEB_OUTPUT="$out" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch" \
  -DCMAKE_CXX_FLAGS="-fexceptions" >"$log" 2>&1 ||
  { tail -30 "$log" >&2; exit 1; }
cmake --build "$tree" --target knotwork_web -j "$jobs"
echo "web: $out in $((SECONDS - started)) s"

if [ "$serve" = 1 ]; then
  port=${KNOTWORK_WEB_PORT:-8080}
  # A port in use gives way to one the system picks; the server prints it.
  if ! python3 -c "import socket,sys; socket.socket().bind(('127.0.0.1', int(sys.argv[1])))" "$port" 2>/dev/null; then
    echo "web: port $port is in use; taking a free one" >&2
    port=0
  fi
  echo "web: serving $out on 127.0.0.1 (Ctrl-C stops):"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out"
fi
