#!/usr/bin/env bash
# Runs the real orifexa program on a private Xvfb display and drives the study lab through it
# (study_window_drive.sh); the program must end with status 0 once both windows are closed.
# Screenshots stay in the output folder.
# Usage: study_lab_xvfb.sh ORIFEXA_PROGRAM OUTPUT_FOLDER
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$(realpath "$1")"
out="$2"
rm -rf "$out"
mkdir -p "$out"

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid"; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A display of our own, numbered by the server; HOME and TEMP private.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
export HOME="$work/home" TEMP="$work/temp"
mkdir -p "$HOME" "$TEMP"

"$program" >"$work/orifexa.log" 2>&1 &
app_pid=$!
"$here/study_window_drive.sh" "$out"

for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "orifexa still runs after its windows were closed"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || { cat "$work/orifexa.log"; fail "orifexa ended with status $status"; }
echo "study lab under Xvfb: opened, ran, exported, closed; orifexa ended with status 0"
