#!/usr/bin/env bash
# Builds everything (dev preset: warnings as errors, ASan + UBSan), checks the
# formatting and runs every test. Installs missing Debian packages first.
# One line per step on the screen; the whole output goes to build/logs/test.log.
# Exits non-zero when any step or any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/steps.sh

log=$PWD/build/logs/test.log
steps_begin "$log"
echo "Knotwork tests: the whole output goes to $log"
jobs=${KNOTWORK_JOBS:-$(nproc)}

step "set-up: checking the Debian packages (tools/setup.sh)" bash tools/setup.sh

mapfile -t sources < <(git ls-files '*.cpp' '*.hpp' '*.h' '*.java' | grep -v '^assets/')
if [ ${#sources[@]} -gt 0 ]; then
  if ! step "format check: ${#sources[@]} files against .clang-format (clang-format-14)" \
    clang-format-14 --dry-run --Werror "${sources[@]}"; then
    echo "fix them with: clang-format-14 -i <file>" >&2
    exit 1
  fi
fi

step "configure: dev preset (warnings as errors, ASan + UBSan) in build/dev" cmake --preset dev
step_progress "build: $jobs jobs" '^[[] *[0-9]+%[]]' cmake --build --preset dev -j "$jobs"

# The browser game: its libraries come from a cache outside the tree after the first
# time; the browser tests in ctest run against this page.
step_progress "web: the browser game in build/web (tools/web.sh)" '^[[] *[0-9]+%[]]' \
  env KNOTWORK_JOBS="$jobs" bash tools/web.sh

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
junit=$PWD/build/logs/tests.xml
rm -f "$junit"
start=$SECONDS
set +e
STEPS_NO_ERRORS=1 step_progress "tests: ctest, $jobs at a time" '^ *[0-9]+/[0-9]+ Test' \
  ctest --preset dev -j "$jobs" --timeout 600 --output-junit "$junit"
rc=$?
set -e
# ctest's own report is in the log; here a count and every failure in full.
python3 tools/test_report.py "$junit" "$((SECONDS - start))" "$log" || rc=1
exit "$rc"
