#!/bin/sh
# bench/startup.sh: the desktop game's start-up, switch into level 1 and tour memory,
# windowed under Xvfb, on both renderers (see bench/startup_bench.cpp for what each
# number measures). Build the release preset first:
#
#     cmake --preset release && cmake --build --preset release -j 4
#     bench/startup.sh                      # 5 runs and 3 tours on each renderer
#     bench/startup.sh --runs 9 --tour-runs 0 --renderers sdl
#
# KNOTWORK_BUILD names another build folder (default build/release).
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KNOTWORK_BUILD:-$root/build/release}
exec xvfb-run -a -s "-screen 0 1600x900x24" "$build/bench/startup_bench" \
    --program "$build/knotwork" \
    --switch-script "$root/bench/switch_to_level1.txt" \
    --tour-script "$root/assets/walkthrough/tour.txt" "$@"
