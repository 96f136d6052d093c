#!/bin/sh
# bench/idle.sh: how much of one core the desktop game takes while nothing needs
# drawing, windowed under Xvfb, on both renderers: the title screen (its frame
# animations run) and level 1 paused (its pause dialog over a still scene). Each run
# starts the program from a fresh data folder, lets it settle for 4 s, then reads its
# CPU time (user + system, /proc/PID/stat) over the next 5 s. It prints each run and
# the median of --runs runs (default 3); then, over the whole runs (KNOTWORK_TIMING's
# last line), frames a second (each a wake) and whether the animations kept their time:
# of the changes the director forecast before a sleep, how many were shown more than
# one 60 Hz frame after they were due, and the worst. Build the release preset first:
#
#     cmake --preset release && cmake --build --preset release -j8 --target knotwork
#     bench/idle.sh                 # 3 runs of each
#     bench/idle.sh 5 gl            # 5 runs, GL only
#
# KNOTWORK_BUILD names another build folder (default build/release).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KNOTWORK_BUILD:-$root/build/release}
runs=${1:-3}
renderers=${2:-"gl sdl"}
if [ -z "$IDLE_UNDER_XVFB" ]; then
  IDLE_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1600x900x24" "$0" "$@"
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The scripts only wait (a script's waits let the loop sleep as a player's pause does).
printf 'wait 30\nquit\n' > "$tmp/title.txt"
printf 'wait 0.5\ntap 390 70\nwait 0.5\nkey back\nwait 30\nquit\n' > "$tmp/paused.txt"
ticks=$(getconf CLK_TCK)
share() {  # renderer, script, extra arguments, file for the lateness line
  data=$(mktemp -d -p "$tmp")
  KNOTWORK_TIMING=1 "$build/knotwork" --data-dir "$data" --lang en --renderer "$1" --script "$2" $3 \
    >/dev/null 2>"$data/err" &
  pid=$!
  sleep 4
  a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 5
  b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid" 2>/dev/null || true  # SDL makes it a quit: the timing lines are written
  wait "$pid" 2>/dev/null || true
  grep -o '[0-9]* frames in [0-9.]* s, [0-9]* changes after a sleep, [0-9]* shown late (worst [0-9.]* ms' \
    "$data/err" >>"$4" || true
  echo "$a $b $ticks" | awk '{printf "%.1f", 100 * ($2 - $1) / $3 / 5}'
}
for renderer in $renderers; do
  for screen in title paused; do
    extra=""
    [ "$screen" = paused ] && extra="--level 1"
    values=""
    late="$tmp/late.$renderer.$screen"
    : >"$late"
    for i in $(seq "$runs"); do values="$values $(share "$renderer" "$tmp/$screen.txt" "$extra" "$late")"; done
    median=$(echo $values | tr ' ' '\n' | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}')
    printf '%-4s %-7s %5s %% of a core (median; runs:%s)\n' "$renderer" "$screen" "$median" "$values"
    # "160 frames in 9.2 s, 41 changes after a sleep, 0 shown late (worst 3.1 ms"
    awk '{f += $1; s += $4; c += $6; l += $11; w = $15 + 0 > w ? $15 + 0 : w}
      END {if (NR && s) printf "%12s %.1f wakes a second; late frames: %d of %d changes (worst %.1f ms after due)\n",
        "", f / s, l, c, w}' "$late"
  done
done
