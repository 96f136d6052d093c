#!/usr/bin/env bash
# The frame benchmark in a window system: under Xvfb (started here, on whatever cores
# this script runs on) unless DISPLAY names one already. Arguments go to the benchmark:
#     bench/frame_ratio.sh --rounds 7 --frames 120
#     taskset -c 0,1 bench/frame_ratio.sh --ways 1,2,3
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bench="${FRAME_RATIO_BENCH:-$here/build/release/bench/frame_ratio_bench}"
if [[ -n "${DISPLAY:-}" ]]; then
  exec "$bench" "$@"
fi
# The screen holds every way's 1400 x 640 window whole, one under another: a window
# reaching past it, or covered by another, presents less.
exec xvfb-run -a -s "-screen 0 1400x12800x24 -nolisten tcp" "$bench" "$@"
