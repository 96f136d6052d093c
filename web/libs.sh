#!/usr/bin/env bash
# Builds the C libraries the game links, for WebAssembly, from Debian's source
# packages at the versions the desktop build uses. Built once into a cache outside
# the tree, keyed by those versions; prints the cache's prefix on its last line.
# Every library is built with CMake (or plain emcc) so that no configure script runs.
set -euo pipefail

PINS=(
  libsdl2=2.26.5+dfsg-1
  libsdl2-image=2.6.3+dfsg-1
  libsdl2-ttf=2.20.1+dfsg-2
  freetype=2.12.1+dfsg-5+deb12u4
  mpg123=1.31.2-1+deb12u1
  libdeflate=1.14-1
  pugixml=1.13-0.2
)
# Bumped when the way the libraries are built changes.
RECIPE=1

EMCC_VERSION=$(emcc --version 2>/dev/null | head -1 | grep -o '[0-9]\+\.[0-9]\+\.[0-9]\+' | head -1 || true)
[ -n "$EMCC_VERSION" ] || { echo "web-libs: emcc not found (apt-get install emscripten)" >&2; exit 1; }
KEY=$(printf '%s\n' "${PINS[@]}" "recipe=$RECIPE" "emcc=$EMCC_VERSION" | sha256sum | cut -c1-16)
CACHE=${XDG_CACHE_HOME:-$HOME/.cache}/knotwork-web
PREFIX=$CACHE/$KEY
JOBS=${KNOTWORK_JOBS:-$(nproc)}
[ "$JOBS" -gt 8 ] && JOBS=8

if [ -f "$PREFIX/.done" ]; then
  echo "$PREFIX"
  exit 0
fi

export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
WORK=$CACHE/work-$KEY
mkdir -p "$WORK/apt/lists/partial" "$WORK/apt/cache/archives/partial" "$WORK/src" "$PREFIX"
log() { echo "web-libs: $*" >&2; }
started=$SECONDS

# A private apt configuration that knows the source index, so the machine's own
# sources stay as they are.
cat >"$WORK/apt/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
LIST
cat >"$WORK/apt/apt.conf" <<CONF
Dir::Etc::SourceList "$WORK/apt/sources.list";
Dir::Etc::SourceParts "/nonexistent";
Dir::State::Lists "$WORK/apt/lists";
Dir::Cache "$WORK/apt/cache";
CONF
export APT_CONFIG=$WORK/apt/apt.conf
if [ ! -f "$WORK/src/.fetched" ]; then
  rm -rf "$WORK/src" && mkdir -p "$WORK/src"
  apt-get update -qq >&2 2>/dev/null
  (
    cd "$WORK/src"
    for pin in "${PINS[@]}"; do
      apt-get source -qq --download-only "$pin" >/dev/null 2>&1 ||
        { echo "web-libs: cannot fetch the source package $pin" >&2; exit 1; }
    done
    for dsc in *.dsc; do dpkg-source -x -q "$dsc" >/dev/null 2>&1; done
  )
  touch "$WORK/src/.fetched"
  log "sources fetched in $((SECONDS - started)) s"
fi
unset APT_CONFIG
# mpg123's CMake uses check_type_size without including its module.
echo 'include(CheckTypeSize)' >"$WORK/project-include.cmake"
src() { ls -d "$WORK/src/$1"-[0-9]*/ | head -1; }

CMAKE_COMMON=(
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX"
  -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX"
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
  "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch"
  -DCMAKE_C_FLAGS=-O2 -DCMAKE_CXX_FLAGS=-O2
)
# A library built by an earlier, interrupted run is not built again.
build() { # name source-dir cmake-args...
  local name=$1 dir=$2 t=$SECONDS
  shift 2
  [ -f "$PREFIX/.built-$name" ] && return 0
  rm -rf "$WORK/build/$name"
  emcmake cmake -S "$dir" -B "$WORK/build/$name" "${CMAKE_COMMON[@]}" "$@" >"$WORK/$name.log" 2>&1 ||
    { tail -30 "$WORK/$name.log" >&2; exit 1; }
  cmake --build "$WORK/build/$name" -j"$JOBS" >>"$WORK/$name.log" 2>&1 ||
    { tail -30 "$WORK/$name.log" >&2; exit 1; }
  cmake --install "$WORK/build/$name" >>"$WORK/$name.log" 2>&1 ||
    { tail -30 "$WORK/$name.log" >&2; exit 1; }
  touch "$PREFIX/.built-$name"
  log "$name built in $((SECONDS - t)) s"
}

build sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
build freetype "$(src freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
build sdl2_image "$(src libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
# With the stb backend SDL_image needs neither libjpeg nor libpng, but its package
# file still looks for them: it is told what the library was built with.
sed -i -e 's/if(SDL2IMAGE_JPG AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_JPG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
  -e 's/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED/' \
  "$PREFIX/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
build sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
build pugixml "$(src pugixml)" -DPUGIXML_BUILD_TESTS=OFF
build mpg123 "$(src mpg123)/ports/cmake" -DBUILD_PROGRAMS=OFF -DBUILD_LIBOUT123=OFF -DNETWORK=OFF \
  -DUSE_MODULES=OFF -DCMAKE_PROJECT_INCLUDE="$WORK/project-include.cmake"

# Only static libraries are built, whose targets end in "-static": the plain names the
# game links are made for them.
for lib in SDL2 SDL2_image SDL2_ttf; do
  config=$PREFIX/lib/cmake/$lib/${lib}Config.cmake
  grep -q 'knotwork: plain target' "$config" && continue
  cat >>"$config" <<CMAKE
# knotwork: plain target
if(TARGET $lib::$lib-static AND NOT TARGET $lib::$lib)
  add_library($lib::$lib INTERFACE IMPORTED)
  set_target_properties($lib::$lib PROPERTIES INTERFACE_LINK_LIBRARIES $lib::$lib-static)
endif()
CMAKE
done

# libdeflate 1.14 has only a Makefile: its library is a handful of C files.
t=$SECONDS
dir=$(src libdeflate)
mkdir -p "$WORK/build/libdeflate" "$PREFIX/lib" "$PREFIX/include"
(
  cd "$WORK/build/libdeflate"
  for c in "$dir"/lib/*.c "$dir"/lib/*/*.c; do
    emcc -O2 -I"$dir" -c "$c" -o "$(basename "$(dirname "$c")")_$(basename "$c" .c).o"
  done
  emar rcs "$PREFIX/lib/libdeflate.a" ./*.o
)
cp "$dir/libdeflate.h" "$PREFIX/include/"
log "libdeflate built in $((SECONDS - t)) s"

rm -rf "$WORK"
touch "$PREFIX/.done"
log "all libraries in $((SECONDS - started)) s: $PREFIX"
echo "$PREFIX"
