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

# shellcheck source=private_display.sh
source "$here/private_display.sh"
start_private_display 1600x1000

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
