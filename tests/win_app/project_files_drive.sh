#!/usr/bin/env bash
# The project files as a desktop user meets them, through the real program on the private
# display: "Open…" opens a project mailed into another folder through the open dialog (the path
# typed, then Return), "Save as…" saves it elsewhere through the save dialog, `orifexa that.json`
# starts with that project (whose fields "Save project" then writes back: the same project), a
# changed field meets the question on closing, Cancel keeps the window and "Don't save" closes it.
# Screenshots go to FOLDER.
# Usage: private_display.sh SIZE project_files_drive.sh ORIFEXA FOLDER
set -euo pipefail
program="$(realpath "$1")"
out="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
rm -rf "$out"
source "$here/drive_helpers.sh"

app_pid=""
trap 'if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid"; fi' EXIT
# start ARGUMENTS...: the program in the background; its main window's id goes into main.
start() {
  "$program" "$@" >>"$out/orifexa.log" 2>&1 &
  app_pid=$!
  main="$(wait_main_window)"
}
# ended: the program has ended with status 0.
ended() {
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "orifexa still runs after its window was closed"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "orifexa ended with status $status"
}
# type_into_dialog TITLE PATH SHOT: the dialog titled TITLE takes the whole path typed over its
# name; SHOT is its screenshot.
type_into_dialog() {
  local dialog
  dialog="$(wait_shown "$1" "no dialog titled '$1'")"
  # Without a window manager nothing stacks the dialog over its owner.
  xdotool windowraise "$dialog" 2>/dev/null
  sleep 0.3
  shot "$3"
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  xdotool key ctrl+a 2>/dev/null
  xdotool type --delay 20 "$2" 2>/dev/null
  sleep 0.3
  xdotool key Return 2>/dev/null
  wait_gone "$dialog" || fail "the dialog '$1' did not close on Return"
}

mailed="$TEMP/mailed"
sent="$TEMP/sent folder"
projects="$HOME/Documents/Brevanto Bit Hydraulics Projects"
mkdir -p "$mailed" "$sent"
cat >"$mailed/Well A.json" <<'PROJECT'
{
  "app": "Brevanto - Orifexa v2.1.0",
  "project_name": "Well A",
  "sensitivity_minimum_32": 11,
  "sensitivity_maximum_32": 15,
  "inputs": {
    "nozzle_sizes_32": [13.0, 13.0, 14.0],
    "flow_gpm": 612.0,
    "mud_weight_ppg": 11.2,
    "discharge_coefficient": 0.95,
    "bit_diameter_in": 8.5,
    "surface_loss_psi": 350.0,
    "drillstring_loss_psi": 1250.0,
    "motor_loss_psi": 650.0,
    "annular_loss_psi": 250.0,
    "max_spp_psi": 5000.0
  }
}
PROJECT

# "Open…" (190, 784, 90 x 32) and "Save as…" (290, 784, 100 x 32).
start
click "$main" 235 800
type_into_dialog Open "$mailed/Well A.json" open-dialog
box="$(wait_box 'Project loaded')"
dismiss_box "$box"
shot opened-from-another-folder
click "$main" 340 800
type_into_dialog 'Save As' "$sent/that.json" save-as-dialog
box="$(wait_box 'Project saved')"
dismiss_box "$box"
grep -q '"project_name": "Well A"' "$sent/that.json" || fail "Save as… did not write Well A to $sent/that.json"
grep -q '"flow_gpm": 612.0' "$sent/that.json" || fail "Save as… did not write the flow of Well A"
# Nothing changed since the save: the window closes without a question.
python3 "$here/x11_close_window.py" "$main"
ended

# `orifexa that.json`: its fields, shown, are what "Save project" (350, 652) writes.
start "$sent/that.json"
shot started-with-that-json
click "$main" 412 670
box="$(wait_box 'Project saved')"
dismiss_box "$box"
cmp -s "$projects/Well-A.json" "$sent/that.json" || fail "the started program did not show that.json's project"

# A changed flow (the field at 282, 206) meets the question on closing; Cancel keeps the window.
click "$main" 370 219
xdotool key --window "$main" ctrl+a 2>/dev/null
xdotool type --window "$main" --delay 50 640 2>/dev/null
sleep 0.3
shot changed-field
python3 "$here/x11_close_window.py" "$main"
question="$(wait_box 'Unsaved changes')"
shot save-changes-question
xdotool windowfocus --sync "$question" key Escape 2>/dev/null
wait_gone "$question" || fail "the question did not close on Escape"
sleep 0.5
xdotool search --onlyvisible --name "^$MAIN_WINDOW_TITLE\$" >/dev/null || fail "Cancel closed the main window"
kill -0 "$app_pid" 2>/dev/null || fail "Cancel ended the program"
shot kept-after-cancel
close_main_window "$main"
ended
cmp -s "$projects/Well-A.json" "$sent/that.json" || fail "\"Don't save\" saved the changed flow"
echo "project_files_drive.sh: done"
