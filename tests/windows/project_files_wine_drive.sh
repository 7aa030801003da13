#!/usr/bin/env bash
# The project files as a Windows user meets them, through the Windows program under Wine's X11
# driver on the private display, with Windows' own dialogs (Wine's comdlg32 and comctl32): as
# tests/win_app/project_files_drive.sh does on Linux, "Open…" opens a project mailed into
# another folder through the open dialog (the path typed into its file-name box, then Return),
# "Save as…" saves it elsewhere through the save dialog, `orifexa.exe that.json` starts with that
# project (whose fields "Save project" then writes back: the same project), a changed field
# meets the question on closing, Escape (Cancel) keeps the window and N ("Don't save") closes
# it. Screenshots go to FOLDER.
# Wine's dialogs are top-level X windows named by their titles, "Open", "Save As" and
# "Unsaved changes", which xdotool finds as it finds the program's own windows; without a
# window manager nothing gives them the keyboard focus, so each is focused before it is typed
# into.
# Usage: private_display.sh SIZE project_files_wine_drive.sh ORIFEXA.EXE FOLDER
set -euo pipefail
program="$(realpath "$1")"
out="$(realpath -m "$2")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
rm -rf "$out"
source "$here/tests/win_app/drive_helpers.sh"
source "$here/scripts/lib/wine.sh"
wine=/usr/lib/wine/wine64

# The private display runner gave this drive HOME and TEMP of its own.
orifexa_wine_prefix "$TEMP/wine" x11
app_pid=""
stop() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid"; fi
  /usr/lib/wine/wineserver -k 2>/dev/null || true
}
trap stop EXIT

# windows_path PATH: the path as the program under Wine names it.
windows_path() { echo "Z:$(echo "$1" | tr / '\\')"; }
# start ARGUMENTS...: the program in the background; its main window's id goes into main.
start() {
  (cd "$(dirname "$program")" && exec "$wine" "$(basename "$program")" "$@") >>"$out/orifexa.log" 2>&1 &
  app_pid=$!
  main="$(wait_main_window)"
}
# ended: the program has ended with status 0, or was killed by Wine as it exited (137; see
# scripts/test-windows), after its work was done.
ended() {
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app_pid" 2>/dev/null && fail "orifexa.exe still runs after its window was closed"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  if [ "$status" -eq 137 ]; then
    echo "project_files_wine_drive.sh: Wine killed orifexa.exe as it exited"
  elif [ "$status" -ne 0 ]; then
    fail "orifexa.exe ended with status $status"
  fi
}
# type_into_dialog TITLE PATH SHOT: the dialog titled TITLE takes the Windows path of PATH typed
# into its file-name box, which has the focus when it opens; SHOT is its screenshot.
type_into_dialog() {
  local dialog
  dialog="$(wait_shown "$1" "no dialog titled '$1'")"
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  shot "$3"
  xdotool type --delay 20 "$(windows_path "$2")" 2>/dev/null
  sleep 0.3
  xdotool key Return 2>/dev/null
  wait_gone "$dialog" || fail "the dialog '$1' did not close on Return"
}
# ask_to_close: the main window's close box, met by the question about unsaved changes.
ask_to_close() {
  python3 "$here/tests/win_app/x11_close_window.py" "$main"
  question="$(wait_box 'Unsaved changes')"
  xdotool windowfocus --sync "$question" 2>/dev/null
}

mailed="$TEMP/mailed"
sent="$TEMP/sent folder"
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
python3 "$here/tests/win_app/x11_close_window.py" "$main"
ended

# `orifexa.exe that.json`: its fields, shown, are what "Save project" (350, 652) writes.
start "$(windows_path "$sent/that.json")"
shot started-with-that-json
click "$main" 412 670
box="$(wait_box 'Project saved')"
dismiss_box "$box"
saved="$(find -L "$WINEPREFIX/drive_c/users" -path '*/Brevanto Bit Hydraulics Projects/Well-A.json' | head -n 1)"
[ -n "$saved" ] || fail "\"Save project\" wrote no Well-A.json into the projects folder"
cmp -s "$saved" "$sent/that.json" || fail "the started program did not show that.json's project"

# A changed flow (the field at 282, 206) meets the question on closing; Escape (Cancel) keeps
# the window.
click "$main" 370 219
xdotool key End shift+Home 2>/dev/null
xdotool type --delay 50 640 2>/dev/null
sleep 0.3
shot changed-field
ask_to_close
shot save-changes-question
xdotool key Escape 2>/dev/null
wait_gone "$question" || fail "the question did not close on Escape"
sleep 0.5
xdotool search --onlyvisible --name "^$MAIN_WINDOW_TITLE\$" >/dev/null || fail "Cancel closed the main window"
kill -0 "$app_pid" 2>/dev/null || fail "Cancel ended the program"
shot kept-after-cancel
# N is "Don't save": the program ends and the file keeps its flow.
ask_to_close
xdotool key n 2>/dev/null
ended
cmp -s "$saved" "$sent/that.json" || fail "\"Don't save\" saved the changed flow"
echo "project_files_wine_drive.sh: done"
