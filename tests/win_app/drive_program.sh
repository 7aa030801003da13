#!/usr/bin/env bash
# Runs the real orifexa program on the private display of tests/private_display.sh, drives it
# with DRIVE_SCRIPT (which gets OUTPUT_FOLDER for its screenshots) and checks that the program
# ends with status 0 once the drive has closed its windows.
# Usage: private_display.sh SIZE drive_program.sh ORIFEXA DRIVE_SCRIPT OUTPUT_FOLDER
set -euo pipefail
program="$(realpath "$1")"
drive="$2"
out="$3"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -n "${ORIFEXA_TEST_DISPLAY:-}" ] && [ "$ORIFEXA_TEST_DISPLAY" = "${DISPLAY:-}" ] ||
  fail "shows windows: runs only under tests/private_display.sh"
rm -rf "$out"
mkdir -p "$out"

app_pid=""
trap 'if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid"; fi' EXIT
"$program" >"$out/orifexa.log" 2>&1 &
app_pid=$!
"$drive" "$out"

for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "orifexa still runs after its windows were closed"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || { cat "$out/orifexa.log"; fail "orifexa ended with status $status"; }
echo "$(basename "$drive"): done, and orifexa ended with status 0"
