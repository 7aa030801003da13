#!/usr/bin/env bash
# Drives a running main window whose project has a circulating system, on the private test
# display, as a user would: chooses "from the circulating system", types 650 into the flow
# field, presses "Calculate & review", takes a screenshot of the window into FOLDER
# ("losses-from-the-model.png") and closes it.
# Usage: drive_losses_from_model.sh FOLDER
set -euo pipefail
out="$1"
mkdir -p "$out"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_helpers.sh"

main="$(wait_main_window)"
# "from the circulating system" at client (662, 816), 240 x 24: its dot near the left end.
click "$main" 675 828
sleep 0.5
# The flow field (ID 101) at client x 282, y 206, 192 x 27; "Calculate & review" at 20, 652.
click "$main" 370 219
xdotool key --window "$main" ctrl+a 2>/dev/null
xdotool type --window "$main" --delay 50 650 2>/dev/null
click "$main" 90 670
sleep 1
import -window "$main" "$out/losses-from-the-model.png"
python3 "$here/x11_close_window.py" "$main"
