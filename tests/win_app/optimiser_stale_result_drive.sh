#!/usr/bin/env bash
# Drives a running orifexa on the private test display as a user would, to see that a result
# the project has moved on from is never applied: opens the nozzle optimiser, maximises bit HHP
# until its chart preview is drawn, closes the optimiser, presses "Reset example", opens the
# optimiser again, presses "Use best set" and "Export CSV" (each must show the warning box,
# dismissed with Return), closes the optimiser and then the main window. HOME and TEMP must be
# the program's own. "optimiser-reopened.png" in FOLDER is the reopened window.
# Usage: optimiser_stale_result_drive.sh FOLDER
set -euo pipefail
out="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_helpers.sh"
title='Brevanto - Nozzle Optimiser v2\.1\.0'
stale='Optimiser result out of date'

main="$(wait_main_window)"

# "Nozzle optimiser" at (20, 740), 160 x 32; "Maximise bit HHP" at (405, 494), 175 x 36.
optimiser="$(open_window "$main" 100 756 "$title" 'optimiser')"
click "$optimiser" 492 512
wait_preview "$TEMP/Brevanto-Nozzle-Optimiser-preview/nozzle-optimiser-preview.bmp" 'optimiser'
# "Close" at (1017, 496), 80 x 32.
close_window "$optimiser" 1057 512 'optimiser'

# "Reset example" at (120, 696), 115 x 32, then the optimiser again.
click "$main" 177 712
sleep 0.5
optimiser="$(open_window "$main" 100 756 "$title" 'optimiser')"
import -window "$optimiser" "$out/optimiser-reopened.png"

# "Use best set" at (771, 496), 120 x 32, and "Export CSV" at (899, 496), 110 x 32: both refused.
click "$optimiser" 831 512
dismiss_box "$(wait_box "$stale")"
click "$optimiser" 954 512
dismiss_box "$(wait_box "$stale")"

close_window "$optimiser" 1057 512 'optimiser'
close_main_window "$main"
