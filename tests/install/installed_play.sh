#!/usr/bin/env bash
# installed_play.sh CMAKE BUILD_DIR OUT_DIR
# Installs BUILD_DIR into OUT_DIR/prefix and plays the installed program as a player
# would get it: no build tree in sight, no variable naming its resources.
set -euo pipefail
cmake=$1 build=$(realpath "$2") out=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out"
prefix=$out/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$out/install.log" || fail "cmake --install failed; see $out/install.log"

bin=$prefix/games/knotwork
share=$prefix/share
[ -x "$bin" ] || fail "no program at $bin"
for f in knotwork/game_resoure.plist knotwork/window_icon.png knotwork/walkthrough/level01.txt \
         knotwork/fzktjt.LICENSE.txt applications/org.knotwork.Knotwork.desktop \
         metainfo/org.knotwork.Knotwork.metainfo.xml man/man6/knotwork.6.gz doc/knotwork/copyright \
         icons/hicolor/scalable/apps/knotwork.svg icons/hicolor/16x16/apps/knotwork.png \
         icons/hicolor/512x512/apps/knotwork.png; do
  [ -f "$share/$f" ] || fail "the install has no $share/$f"
done
grep -qxF "Exec=$bin" "$share/applications/org.knotwork.Knotwork.desktop" ||
  fail "the menu entry does not start $bin: $(grep '^Exec' "$share/applications/org.knotwork.Knotwork.desktop")"
# A copied program must not reach back into the build that made it.
if grep -aqF "$build/resources" "$bin"; then fail "the build's resource folder is compiled into $bin"; fi

# Whatever the machine has installed stays out of it too: the data folders are empty.
play() {
  env -u KNOTWORK_RESOURCES XDG_DATA_DIRS="$out/no-data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    ASAN_OPTIONS=detect_leaks=0 "$bin" --headless --lang en --level 1 --data-dir "$out/data" "$@"
}

set +e
play --script "$share/knotwork/walkthrough/level01.txt" --trace "$out/trace.jsonl" \
  --screenshots "$out/shots" >"$out/play.log" 2>&1
code=$?
set -e
[ "$code" -eq 0 ] || fail "the installed program exited $code; see $out/play.log"
grep -q '"ev":"win"' "$out/trace.jsonl" || fail "level 1 was not won; see $out/trace.jsonl"
if grep -qi placeholder "$out/play.log"; then fail "pictures were missing: $(grep -i placeholder "$out/play.log" | head -3)"; fi
ls "$out/shots"/*.png >/dev/null 2>&1 || fail "the walkthrough's screenshots were not written"

# One picture gone is no reason to stop: it is drawn as a placeholder, said once.
mv "$share/knotwork/game_scene.png" "$out/game_scene.png"
printf 'wait 0.5\nquit\n' >"$out/short.txt"
set +e
play --script "$out/short.txt" >"$out/one-missing.log" 2>&1
code=$?
set -e
mv "$out/game_scene.png" "$share/knotwork/game_scene.png"
[ "$code" -eq 0 ] || fail "with one picture missing the program exited $code; see $out/one-missing.log"
[ "$(grep -c 'placeholder' "$out/one-missing.log")" -eq 1 ] &&
  grep -q 'game_scene.png.*placeholder' "$out/one-missing.log" ||
  fail "not one placeholder line for the missing picture: $(grep -i placeholder "$out/one-missing.log")"

# Without its resources the program stops at once and says where it looked.
mv "$share/knotwork" "$share/knotwork.hidden"
set +e
play >"$out/missing.log" 2>&1
code=$?
set -e
[ "$code" -ne 0 ] || fail "without its resources the program exited 0"
grep -q "cannot find the game's resources" "$out/missing.log" || fail "no message: $(cat "$out/missing.log")"
grep -qF "$share/knotwork (no such folder)" "$out/missing.log" || fail "the message does not name $share/knotwork"
[ "$(grep -c '' "$out/missing.log")" -le 8 ] || fail "more than the message was printed: $(cat "$out/missing.log")"
echo "the installed program won level 1 from $share/knotwork, and without it stopped with code $code"
