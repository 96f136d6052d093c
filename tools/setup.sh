#!/usr/bin/env bash
# Installs the Debian packages Knotwork needs to build, test and play.
# Skips what is already installed; uses sudo when not run as root.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config git python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpugixml-dev libmpg123-dev libdeflate-dev zlib1g-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  openjdk-17-jdk-headless default-jdk-headless
  librsvg2-bin sox lame
  # The Chinese face and the Latin one; UKai stays as a font collection the tests read.
  fonts-lxgw-wenkai fonts-quicksand fonts-arphic-ukai
  # pyftsubset (fonttools) and its library cut the Chinese face down to the game's characters.
  fonttools python3-fonttools
  xvfb xauth xdotool imagemagick
  # OpenGL and EGL on Mesa's llvmpipe: the accelerated renderer without a GPU or X server.
  # The headers and libraries let stage/gl build and its tests make an EGL context.
  libgl1-mesa-dri libegl-mesa0 libegl-dev libgles-dev
  clang-format-14
  # The browser game: Debian's emscripten builds it, headless Chromium tests it.
  emscripten chromium
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
if ! $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/tmp/knotwork-apt.log 2>&1; then
  tail -20 /tmp/knotwork-apt.log >&2
  echo "setup: apt-get failed; see /tmp/knotwork-apt.log" >&2
  exit 1
fi

# Fonts the asset build copies or cuts; name the package when a file is missing.
for f in /usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf:fonts-lxgw-wenkai \
         /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf:fonts-quicksand \
         /usr/bin/pyftsubset:fonttools; do
  path=${f%%:*}; pkg=${f##*:}
  if [ ! -f "$path" ]; then
    echo "setup: $path missing: install the Debian package $pkg" >&2
    exit 1
  fi
done
echo "setup: done"
