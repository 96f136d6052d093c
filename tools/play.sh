#!/usr/bin/env bash
# Builds the game and plays it: a window where there is a display; without one,
# the walkthrough plays headless (every scripted level, in English and Chinese,
# from a fresh data folder) and writes its screenshots.
# One line per step on the screen; the build's whole output goes to
# build/logs/play.log, each walkthrough's to its own log beside its screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/steps.sh

log=$PWD/build/logs/play.log
steps_begin "$log"
echo "Knotwork: the build's whole output goes to $log"
jobs=${KNOTWORK_JOBS:-$(nproc)}

step "set-up: checking the Debian packages (tools/setup.sh)" bash tools/setup.sh
step "configure: release preset in build/release" cmake --preset release
step_progress "build: the game and its resources, $jobs jobs" '^[[] *[0-9]+%[]]' \
  cmake --build --preset release -j "$jobs" --target knotwork knotwork_assets

bin=build/release/knotwork
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${KNOTWORK_HEADLESS:-}" ]; then
  echo "play: opening the game's window (H shows the keys)"
  exec "$bin" "$@"
fi

out=${KNOTWORK_SHOTS:-$PWD/build/release/walkthrough}
scripts=(build/release/resources/walkthrough/*.txt)
if [ -d "$out" ]; then
  echo "walkthrough: no display, so playing headless; replacing the previous screenshots in $out"
else
  echo "walkthrough: no display, so playing headless; screenshots go to $out"
fi
rm -rf "$out"
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# What one run shows a player, read from its trace: the level won or lost.
outcome() {
  local trace=$1
  if grep -q '"ev":"win"' "$trace" 2>/dev/null; then echo "won"
  elif grep -q '"ev":"over"' "$trace" 2>/dev/null; then echo "lost"
  else echo "played"
  fi
}

failed=()
shots=0
start=$SECONDS
for script in "${scripts[@]}"; do
  name=$(basename "$script" .txt)
  line=$(printf '  %-16s' "$name")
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
    if "$bin" "${args[@]}" "$@" >"$dir/log.txt" 2>&1; then
      result=$(outcome "$dir/trace.jsonl")
    else
      result="FAILED (exit $?, see $dir/log.txt)"
      failed+=("$name-$lang")
    fi
    n=$(find "$dir" -name '*.png' | wc -l)
    shots=$((shots + n))
    line+=$(printf ' %s: %-6s %2d shots ' "$lang" "$result" "$n")
    rm -rf "$data"
  done
  echo "${line% }"
done

echo
echo "played ${#scripts[@]} walkthroughs in English and Chinese in $(steps_took "$start"): $shots screenshots"
echo "  screenshots: $out/<walkthrough>-<en|zh>/*.png"
echo "  traces:      $out/<walkthrough>-<en|zh>/trace.jsonl (what happened, one JSON object a line)"
echo "  logs:        $out/<walkthrough>-<en|zh>/log.txt, and the build's in $log"
if [ ${#failed[@]} -gt 0 ]; then
  echo "walkthrough: ${#failed[@]} runs failed: ${failed[*]}" >&2
  exit 1
fi
