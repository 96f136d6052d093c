#!/usr/bin/env bash
# Builds the release and makes the Debian package build/release/package/
# knotwork_<version>_<arch>.deb with CPack, then checks it with lintian,
# desktop-file-validate and appstreamcli. Installs what it needs first
# (tools/setup.sh --packaging). One line per step on the screen; the whole output
# goes to build/logs/package.log, the checkers' reports to build/logs/package-*.txt.
# Exits non-zero when the build fails or a checker reports an error.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/steps.sh

log=$PWD/build/logs/package.log
steps_begin "$log"
echo "Knotwork package: the whole output goes to $log"
jobs=${KNOTWORK_JOBS:-$(nproc)}

step "set-up: the build's and the packaging's Debian packages (tools/setup.sh --packaging)" \
  bash tools/setup.sh --packaging
# The package's files are installed from this build as they are: a release build,
# nothing of the tests.
step "configure: release preset in build/release" cmake --preset release
step_progress "build: the game and its resources, $jobs jobs" '^[[] *[0-9]+%[]]' \
  cmake --build --preset release -j "$jobs" --target knotwork knotwork_assets knotwork_packaging

out=$PWD/build/release/package
rm -rf "$out"
step "package: cpack -G DEB" cpack --config build/release/CPackConfig.cmake -B "$out"
debs=("$out"/knotwork_*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "package: cpack made no .deb in $out" >&2; exit 1; }

reports=$PWD/build/logs
failed=0
# `check NAME COMMAND...`: its report to build/logs/package-NAME.txt; a non-zero exit
# fails the package.
check() {
  local name=$1
  shift
  local report=$reports/package-$name.txt
  printf 'check: %s ... ' "$name"
  if "$@" >"$report" 2>&1; then
    echo "ok$( [ -s "$report" ] && echo ", $(grep -c '' "$report") lines in $report")"
  else
    echo "FAILED (see $report)"
    grep -v -e '^N:' -e 'running with root' "$report" | head -n 20 | sed 's/^/  /'
    failed=1
  fi
}

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
# lintian's errors fail the package; its warnings and notes are listed in the report.
check lintian lintian --fail-on error --info --display-info "$deb"
check desktop-file-validate desktop-file-validate "$root"/usr/share/applications/*.desktop
check appstreamcli appstreamcli validate --no-net --explain "$root"/usr/share/metainfo/*.metainfo.xml

echo "package: $deb ($(du -h "$deb" | cut -f1))"
dpkg-deb --field "$deb" Package Version Architecture Depends Recommends | sed 's/^/  /'
if [ -s "$reports/package-lintian.txt" ]; then
  echo "lintian said:"
  # One line a tag: its level, name and how many files it names.
  grep -E '^[EWIP]: ' "$reports/package-lintian.txt" | awk '{print $1, $3}' | sort | uniq -c |
    awk '{printf "  %s %s (%d)\n", $2, $3, $1}'
fi
exit "$failed"
