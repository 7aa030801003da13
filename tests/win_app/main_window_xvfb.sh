#!/usr/bin/env bash
# Runs the real orifexa program on a private Xvfb display: the main window must open with the
# example's results, "abc" typed into the flow field and "Calculate & review" must bring up
# the input error box, and closing the window must end the program with status 0.
# Usage: main_window_xvfb.sh ORIFEXA OUTPUT_FOLDER   (screenshots are kept in OUTPUT_FOLDER)
set -euo pipefail
program="$1"
out="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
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

# A display of our own, numbered by the server; HOME private so nothing reaches ~/Documents.
Xvfb -displayfd 3 -screen 0 1400x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
export HOME="$work/home"
mkdir -p "$HOME"

"$program" >"$work/orifexa.log" 2>&1 &
app_pid=$!
"$here/drive_main_window.sh" "$out"

for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "orifexa still runs after its window was closed"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || { cat "$work/orifexa.log"; fail "orifexa ended with status $status"; }
echo "main window opened, the input error box appeared, and orifexa ended with status 0"
