#!/usr/bin/env bash
# Drives a running orifexa on the private test display as a user would: opens the nozzle optimiser
# from the main window, types the flows 400:700:25, maximises bit HHP until its chart preview
# is drawn, puts the best set into the main form, maximises again from there, exports the CSV
# and chart, dismisses the export box, closes the
# optimiser (the program must keep running) and then the main window. HOME and TEMP must be
# the program's own. Screenshots go to FOLDER, "nozzle-optimiser.png" being the optimiser
# alone after its run and "main-window-best-set.png" the main window with the best set, once
# the optimiser is closed.
# Usage: optimiser_window_drive.sh FOLDER
set -euo pipefail
out="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_helpers.sh"

main="$(wait_main_window)"

# "Nozzle optimiser" at (20, 740), 160 x 32.
optimiser="$(open_window "$main" 100 756 'Brevanto - Nozzle Optimiser v2\.1\.0' 'optimiser')"
shot 1-optimiser-opened

# The flows box (the fourth, at 250, 256, 130 x 26): the flows 400 to 700 gpm, so that the
# best case's losses differ from the main form's.
click "$optimiser" 315 269
xdotool key --window "$optimiser" ctrl+a 2>/dev/null
xdotool type --window "$optimiser" --delay 50 400:700:25 2>/dev/null

# "Maximise bit HHP" at (405, 494), 175 x 36; the preview appears once its BMP is drawn.
preview="$TEMP/Brevanto-Nozzle-Optimiser-preview/nozzle-optimiser-preview.bmp"
click "$optimiser" 492 512
wait_preview "$preview" 'optimiser'
shot 2-optimiser-after-run
import -window "$optimiser" "$out/nozzle-optimiser.png"

# "Use best set" at (771, 496), 120 x 32: the main form takes the set, its flow and the losses
# at that flow, and recalculates.
click "$optimiser" 831 512
sleep 1

# Optimising again from the main form as "Use best set" left it.
rm -f "$preview"
click "$optimiser" 492 512
wait_preview "$preview" 'optimiser'
shot 3-optimiser-after-second-run

# "Export CSV" at (899, 496), 110 x 32.
click "$optimiser" 954 512
box="$(wait_box 'Nozzle optimiser exported')"
shot 4-export-message
exported_folder '*-nozzle-optimiser-*' nozzle-optimiser.csv nozzle-optimiser-chart.png >/dev/null
dismiss_box "$box"

# "Close" at (1017, 496), 80 x 32: the optimiser goes, the main window stays.
close_window "$optimiser" 1057 512 'optimiser'
import -window "$main" "$out/main-window-best-set.png"

close_main_window "$main"
