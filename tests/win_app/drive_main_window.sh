#!/usr/bin/env bash
# Drives a running main window on the private test display as a user would: types "abc" into the
# flow field, presses "Calculate & review", waits for the input error box, dismisses it with
# Return and closes the main window. Screenshots of the window and of the box go to FOLDER.
# Usage: drive_main_window.sh FOLDER
set -euo pipefail
out="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$out"
source "$here/drive_helpers.sh"

main="$(timeout 20 xdotool search --sync --onlyvisible --name '^Brevanto - Orifexa v2\.1\.0$' | head -n1)" ||
  fail "no window titled 'Brevanto - Orifexa v2.1.0'"
sleep 1
xwd -root -silent | convert xwd:- "$out/main-window.png"

# The flow field (ID 101) sits at client x 282, y 206, 192 x 27; the button at 20, 652.
# Without a window manager xdotool warns about the input focus; the warnings say nothing.
xdotool mousemove --window "$main" 370 219 click 1 2>/dev/null
xdotool key --window "$main" ctrl+a 2>/dev/null
xdotool type --window "$main" --delay 50 abc 2>/dev/null
xdotool mousemove --window "$main" 90 670 click 1

box="$(timeout 10 xdotool search --sync --onlyvisible --name '^Check the engineering inputs$' | head -n1)" ||
  fail "no message box captioned 'Check the engineering inputs'"
sleep 0.5
xwd -root -silent | convert xwd:- "$out/input-error.png"
xdotool windowfocus "$box" 2>/dev/null
xdotool key Return
for _ in $(seq 50); do xdotool search --name '^Check the engineering inputs$' >/dev/null || break; sleep 0.1; done
xdotool search --name '^Check the engineering inputs$' >/dev/null && fail "the message box did not close on Return"

close_main_window "$main"
