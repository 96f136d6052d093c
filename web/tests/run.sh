#!/usr/bin/env bash
# The browser game's tests: headless Chromium (SwiftShader's WebGL) driven by
# puppeteer-core against the page in build/web, served on 127.0.0.1.
#
#     bash web/tests/run.sh PAGE_DIR DESKTOP_PROGRAM WORK_DIR [--shots]
#
# puppeteer-core is installed once, at a pinned version, into a cache outside the tree.
# The title's reference picture is drawn by the desktop program's GL renderer.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
page=$1 desktop=$2 work=$3
shift 3
PUPPETEER=puppeteer-core@24.43.1
modules=${XDG_CACHE_HOME:-$HOME/.cache}/knotwork-web/npm-${PUPPETEER/@/-}
if [ ! -f "$page/index.html" ] || [ ! -f "$page/index.wasm" ]; then
  echo "web tests: no page in $page; build it with: bash tools/web.sh" >&2
  exit 1
fi
for tool in node npm chromium compare; do
  command -v "$tool" >/dev/null || { echo "web tests: $tool is missing (bash tools/setup.sh installs it)" >&2; exit 1; }
done
if [ ! -f "$modules/.done" ]; then
  mkdir -p "$modules"
  npm install --prefix "$modules" --no-audit --no-fund --loglevel=error "$PUPPETEER" >&2
  touch "$modules/.done"
fi
rm -rf "$work"
mkdir -p "$work"
# The desktop's title, in the same window size, after the same second.
printf 'wait 1\nshot title\nquit\n' >"$work/title.txt"
# Mesa keeps a few allocations to the end, which the sanitizer build would report.
ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$desktop" --headless --renderer gl --lang en \
  --data-dir "$work/desktop-data" --script "$work/title.txt" --screenshots "$work/desktop" >"$work/desktop.log" 2>&1 ||
  { cat "$work/desktop.log" >&2; exit 1; }
export KNOTWORK_NPM_PREFIX=$modules
exec node "$here/browser.mjs" "$page" "$work" "$@"
