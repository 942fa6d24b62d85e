#!/usr/bin/env bash
# The real program on a virtual X display, as a teacher would meet a crash: a change made in its
# window (File > File Properties..., the school's name typed), the program killed with SIGKILL,
# then started again on its file. The lock it left is the teacher's own on this machine: the
# program takes it back without a question and goes straight to offering the year back from its
# journal; after Yes and Save the file holds the change.
#
# Usage: scripts/smoke-recovery.sh BUILD_DIR        (needs xvfb-run and xdotool)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/smoke-recovery.sh BUILD_DIR}
program="$(pwd)/$build/src/app/vantaro"
tool="$(pwd)/$build/src/tools/vantaro-store"
generate="$(pwd)/$build/bench/vantaro-generate"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
store="$work/class.ods"
"$generate" class "$store" >/dev/null
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
export HOME="$work" PROGRAM="$program" STORE="$store" SHOTS="$build"

# Runs inside the virtual display.
cat >"$work/inside.sh" <<'INSIDE'
set -euo pipefail
fail() { echo "smoke-recovery: $*" >&2; exit 1; }
# The window of that name once it shows, as xdotool finds it.
window() {
  for _ in $(seq 1 120); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
    [[ -n "$id" ]] && { sleep 0.5; echo "$id"; return 0; }
    sleep 0.5
  done
  return 1
}
click() { xdotool mousemove --window "$1" "$2" "$3" click ${4:+--repeat $4 --delay 120} 1; sleep 0.5; }
# Presses Yes in the message box that shows next, and waits for it to go.
answerYes() {
  local box
  box=$(window '^Vantaro Message$') || return 1
  import -window root "$SHOTS/smoke-$1.png" 2>/dev/null || true
  click "$box" 423 20
  for _ in $(seq 1 60); do xdotool getwindowname "$box" >/dev/null 2>&1 || return 0; sleep 0.5; done
}

"$PROGRAM" "$STORE" >"$HOME/first.log" 2>&1 &
first=$!
# The main window, titled by its store ("class.ods - Vantaro").
main=$(window ' - Vantaro$') || fail "the main window did not show"
sleep 1
click "$main" 20 9                              # File
for _ in 1 2 3 4 5 6 7 8; do xdotool key Down; done
xdotool key Return                              # File Properties...
properties=$(window 'Year Properties') || fail "the year's property window did not show"
click "$properties" 195 219 2                   # the school's name, double-clicked
xdotool key ctrl+a
xdotool type --delay 30 "Smoke Recovered School"
xdotool key Escape                              # closes the window, keeping what was typed
sleep 1
grep -aq "Smoke Recovered School" "$(dirname "$STORE")/.class.ods.journal" || fail "the change is not in the journal"
kill -KILL "$first"
wait "$first" 2>/dev/null || true

"$PROGRAM" "$STORE" >"$HOME/second.log" 2>&1 &
second=$!
answerYes unsaved-changes || fail "the unsaved change was not offered back"
window ' - Vantaro$' >/dev/null || fail "the main window did not show again"
# The end asked for from outside: the recovered change is unsaved, so Save Before Exit asks.
kill -TERM "$second"
answerYes save-before-exit || fail "the recovered change was not offered for saving at the end"
for _ in $(seq 1 60); do kill -0 "$second" 2>/dev/null || break; sleep 0.5; done
kill -0 "$second" 2>/dev/null && { kill -KILL "$second"; fail "the program did not end after SIGTERM"; }
wait "$second" || fail "the program ended with status $?"
INSIDE

xvfb-run -a -s "-screen 0 1280x900x24" bash "$work/inside.sh"
"$tool" unpack "$store" "$work/text.xml"
grep -aq "Smoke Recovered School" "$work/text.xml" || { echo "smoke-recovery: the saved file lacks the recovered change" >&2; exit 1; }
[[ ! -e "$work/.class.ods.journal" ]] || { echo "smoke-recovery: a journal is left after a normal end" >&2; exit 1; }
echo "smoke-recovery: the change made before SIGKILL was recovered and saved"
