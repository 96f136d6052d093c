#!/usr/bin/env bash
# Builds the game and plays it: a window where there is a display; without one,
# the walkthrough plays headless (every scripted level, in English and Chinese,
# from a fresh data folder) and writes its screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
jobs=$(nproc)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target knotwork knotwork_assets

bin=build/release/knotwork
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${KNOTWORK_HEADLESS:-}" ]; then
  exec "$bin" "$@"
fi

out=${KNOTWORK_SHOTS:-$PWD/build/release/walkthrough}
rm -rf "$out"
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for script in build/release/resources/walkthrough/*.txt; do
  name=$(basename "$script" .txt)
  for lang in en zh; do
    data=$(mktemp -d)
    dir="$out/$name-$lang"
    mkdir -p "$dir"
    args=(--headless --lang "$lang" --data-dir "$data" --script "$script"
          --screenshots "$dir" --trace "$dir/trace.jsonl")
    # A script that plays one level starts in it; the tour starts at the title screen.
    case "$name" in
      level[0-9]*) digits=${name#level}; digits=${digits%%[!0-9]*}; args+=(--level "$((10#$digits))") ;;
    esac
    "$bin" "${args[@]}" "$@" 2>"$dir/log.txt"
    rm -rf "$data"
  done
done
echo "No display: played the walkthrough headless; screenshots are in $out"
