#!/usr/bin/env bash
# Installs the Debian packages Knotwork needs to build, test and play
# (`--packaging`: also those tools/package.sh needs to make and check the .deb).
# Skips what is already installed; uses sudo when not run as root.
#
# Another apt-get or dpkg at work (a second clone's set-up, the play and test
# commands started together, the system's own updates) holds the package manager's
# locks: this waits for them, saying so, up to KNOTWORK_APT_WAIT seconds (600).
# apt-get's output goes to KNOTWORK_SETUP_LOG when that is set, else to this
# script's output when that is a file or pipe (the play and test commands put it in
# their own log), else to build/logs/setup.log in this clone.
set -euo pipefail
cd "$(dirname "$0")/.."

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
  xvfb xauth xdotool x11-utils imagemagick
  # Xlib for the windowed test that reads a window's pixels back from the X server;
  # glxinfo shows what the server's GLX offers (the box present needs its copy of a
  # back buffer's boxes).
  libx11-dev mesa-utils
  # OpenGL and EGL on Mesa's llvmpipe: the accelerated renderer without a GPU or X server.
  # The headers and libraries let stage/gl build and its tests make an EGL context.
  libgl1-mesa-dri libegl-mesa0 libegl-dev libgles-dev
  clang-format-14
  # The browser game: Debian's emscripten builds it, headless Chromium tests it.
  emscripten chromium
)
if [ "${1:-}" = "--packaging" ]; then
  # CPack's .deb with its dependencies from dpkg-shlibdeps, and the three checkers.
  PACKAGES+=(dpkg-dev fakeroot file lintian desktop-file-utils appstream)
fi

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

if [ -n "${KNOTWORK_SETUP_LOG:-}" ]; then
  log=$KNOTWORK_SETUP_LOG
elif [ ! -t 1 ]; then
  log=/dev/stdout
else
  log=$PWD/build/logs/setup.log
fi
[ "$log" = /dev/stdout ] || { mkdir -p "$(dirname "$log")"; : >"$log"; }

wait_limit=${KNOTWORK_APT_WAIT:-600}
deadline=$((SECONDS + wait_limit))
said_wait=""

# Whether another process holds one of the package manager's locks (apt and dpkg
# take them with fcntl, so a try with fcntl sees them; nothing is kept).
locks_held() {
  $SUDO python3 - <<'PY'
import fcntl, os, sys
for path in ("/var/lib/dpkg/lock-frontend", "/var/lib/dpkg/lock", "/var/lib/apt/lists/lock",
             "/var/cache/apt/archives/lock"):
    try:
        fd = os.open(path, os.O_RDWR)
    except OSError:
        continue
    try:
        fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
        fcntl.lockf(fd, fcntl.LOCK_UN)
    except OSError:
        print(path)
        sys.exit(0)
    finally:
        os.close(fd)
sys.exit(1)
PY
}

say_waiting() {
  [ -n "$said_wait" ] && return 0
  said_wait=1
  local line="setup: waiting for the package manager ($1 is held by another apt-get or dpkg), at most ${wait_limit} s"
  echo "$line"
  [ "$log" = /dev/stdout ] || echo "$line" >>"$log"
  # The play and test commands keep this script's output in their log; say it on the
  # terminal too, where there is one.
  { [ -t 1 ] || echo "$line" >/dev/tty; } 2>/dev/null || true
}

wait_for_locks() {
  local held
  while held=$(locks_held); do
    say_waiting "$held"
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "setup: the package manager stayed busy for ${wait_limit} s ($held); try again later" >&2
      exit 1
    fi
    sleep 2
  done
}

# `apt_run ARGS...`: apt-get once the locks are free, again if another process took
# them in between, until the wait runs out.
apt_run() {
  local out rc
  out=$(mktemp)
  while :; do
    wait_for_locks
    local left=$((deadline - SECONDS))
    [ "$left" -gt 0 ] || left=1
    rc=0
    $SUDO apt-get -o DPkg::Lock::Timeout="$left" "$@" >"$out" 2>&1 || rc=$?
    cat "$out" >>"$log"
    if [ "$rc" -ne 0 ] && [ "$SECONDS" -lt "$deadline" ] &&
      grep -qE 'Could not get lock|Unable to acquire|Unable to lock' "$out"; then
      say_waiting "a lock"
      continue
    fi
    rm -f "$out"
    return "$rc"
  done
}

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! apt_run update -qq || ! apt_run install -y -qq --no-install-recommends "${missing[@]}"; then
  [ "$log" = /dev/stdout ] || tail -20 "$log" >&2
  if [ "$log" = /dev/stdout ]; then echo "setup: apt-get failed (its output is above)" >&2
  else echo "setup: apt-get failed; see $log" >&2; fi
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
