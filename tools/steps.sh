# Shared by play.sh and test.sh: one short line per step on the screen, the
# whole output of every step in one log file. Source it, then call
# `steps_begin LOGFILE` once.

steps_begin() {
  STEPS_LOG=$1
  mkdir -p "$(dirname "$STEPS_LOG")"
  : >"$STEPS_LOG"
  STEPS_START=$SECONDS
}

# Seconds since the given start, for the end of a step line.
steps_took() { echo "$((SECONDS - $1)) s"; }

# `step "what it does" command...`: the command's output goes to the log only.
# On failure its last lines are shown, with the log's name.
step() {
  local what=$1
  shift
  local start=$SECONDS
  printf '%s ... ' "$what"
  echo "===== $what: $*" >>"$STEPS_LOG"
  if "$@" >>"$STEPS_LOG" 2>&1; then
    echo "ok ($(steps_took "$start"))"
  else
    local rc=$?
    echo "FAILED (exit $rc)"
    steps_fail_tail
    return "$rc"
  fi
}

steps_fail_tail() {
  echo "---- last lines of $STEPS_LOG" >&2
  tail -n 30 "$STEPS_LOG" >&2
  echo "---- the whole output is in $STEPS_LOG" >&2
}

# `step_progress "what" REGEX command...`: like step, but the command's lines
# carry a percentage (the first group of REGEX, an extended regex matched on
# each line), shown every 10 %: one line on a terminal, a few lines in a file.
step_progress() {
  local what=$1 regex=$2
  shift 2
  local start=$SECONDS
  echo "===== $what: $*" >>"$STEPS_LOG"
  local tty=0
  [ -t 1 ] && tty=1
  [ "$tty" = 1 ] || printf '%s:' "$what"
  set +e
  "$@" 2>&1 | tee -a "$STEPS_LOG" | awk -v what="$what" -v tty="$tty" -v re="$regex" '
    {
      if (match($0, re)) {
        s = substr($0, RSTART, RLENGTH)
        gsub(/[^0-9\/]/, "", s)
        n = split(s, part, "/")
        pct = (n == 2 && part[2] > 0) ? int(100 * part[1] / part[2]) : part[1] + 0
        tenth = int(pct / 10) * 10
        if (tenth > shown) {
          shown = tenth
          if (tty) printf "\r%s: %3d%%", what, shown
          else printf " %d%%", shown
          fflush()
        }
      }
    }
    BEGIN { shown = -1 }'
  local rc=${PIPESTATUS[0]}
  set -e
  if [ "$rc" -eq 0 ]; then
    if [ "$tty" = 1 ]; then printf '\r%s: 100%% ' "$what"; fi
    echo " ok ($(steps_took "$start"))"
  else
    echo " FAILED (exit $rc)"
    # Failed tests are reported by the caller, with their whole output.
    [ -n "${STEPS_NO_ERRORS:-}" ] || steps_fail_errors
  fi
  return "$rc"
}

# A failed build: its error lines (the first 40), then where the rest is.
steps_fail_errors() {
  if grep -q -E 'error|Error [0-9]' "$STEPS_LOG"; then
    echo "---- errors in $STEPS_LOG" >&2
    grep -E -A3 ': (fatal )?error|Error [0-9]' "$STEPS_LOG" | head -n 40 >&2
    echo "---- the whole output is in $STEPS_LOG" >&2
  else
    steps_fail_tail
  fi
}
