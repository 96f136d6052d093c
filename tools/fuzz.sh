#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build/fuzz and runs each for a
# while on a copy of its seeds (build/fuzz/corpus/NAME): a crash leaves its input in
# build/fuzz/findings/NAME and makes this script exit non-zero.
#   bash tools/fuzz.sh                 # every target, 120 s each
#   bash tools/fuzz.sh 300 png_fuzz    # one target, 300 s
# Needs clang (Debian: apt-get install clang); the normal build runs the same targets
# over their seeds only, with g++.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}
shift || true
compiler=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$compiler" ]; then
  echo "fuzz: clang++ not found; install it with: apt-get install clang" >&2
  exit 1
fi
out=build/fuzz
cmake -S fuzz -B "$out" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" -j "${KNOTWORK_JOBS:-8}" >/dev/null
# The seeds of each target, as fuzz/CMakeLists.txt gives them.
declare -A seeds=(
  [plist_fuzz]="fuzz/corpus/plist tests/data/plist"
  [settings_fuzz]="fuzz/corpus/settings"
  [settings_load_fuzz]="fuzz/corpus/settings"
  [truetype_fuzz]="fuzz/corpus/truetype tests/data/fonts"
  [script_fuzz]="fuzz/corpus/script"
  [sheet_fuzz]="fuzz/corpus/sheet tests/data/sheets"
  [image_header_fuzz]="fuzz/corpus/png fuzz/corpus/image_header"
  [png_fuzz]="fuzz/corpus/png"
)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(png_fuzz image_header_fuzz sheet_fuzz plist_fuzz settings_fuzz settings_load_fuzz truetype_fuzz script_fuzz)
status=0
for t in "${targets[@]}"; do
  corpus=$out/corpus/$t findings=$out/findings/$t
  mkdir -p "$corpus" "$findings"
  for s in ${seeds[$t]}; do find "$s" -maxdepth 1 -type f -exec cp -n {} "$corpus/" \;; done
  log=$out/$t.log
  if "$out/$t" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1; then
    result=ok
  else
    result="FAILED (inputs in $findings)"
    status=1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  echo "$t: $runs executions in ${seconds}s, $result (log: $log)"
done
exit "$status"
