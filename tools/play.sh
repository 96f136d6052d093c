#!/usr/bin/env bash
# Builds the game and plays it: a window where there is a display; without one,
# the built-in walkthrough plays headless and writes screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
jobs=$(nproc)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target knotwork knotwork_assets

bin=build/release/desktop/knotwork
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi

out=${KNOTWORK_SHOTS:-build/release/walkthrough}
rm -rf "$out"
mkdir -p "$out"
data=$(mktemp -d)
script=build/release/resources/walkthrough.txt
args=(--headless --data-dir "$data" --screenshots "$out" --trace "$out/trace.jsonl")
if [ -f "$script" ]; then args+=(--script "$script"); fi
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin" "${args[@]}" "$@"
echo "No display: played the walkthrough headless; screenshots are in $out"
