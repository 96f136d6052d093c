#!/usr/bin/env bash
# Builds everything (dev preset: warnings as errors, ASan + UBSan), checks the
# formatting and runs every test. Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh

echo "== format check"
mapfile -t sources < <(git ls-files '*.cpp' '*.hpp' '*.h' '*.java' | grep -v '^assets/')
if [ ${#sources[@]} -gt 0 ]; then
  clang-format-14 --dry-run --Werror "${sources[@]}"
fi

jobs=$(nproc)
echo "== configure and build (dev preset, $jobs jobs)"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"

echo "== tests"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --preset dev -j "$jobs" --timeout 600
