#!/usr/bin/env bash
# Runs the real orifexa program on a private Xvfb display: the main window must open with the
# example's results, "abc" typed into the flow field and "Calculate & review" must bring up
# the input error box, and closing the window must end the program with status 0.
# Usage: main_window_xvfb.sh ORIFEXA OUTPUT_FOLDER   (screenshots are kept in OUTPUT_FOLDER)
set -euo pipefail
program="$1"
out="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=private_display.sh
source "$here/private_display.sh"
start_private_display 1400x1000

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
