#!/usr/bin/env bash
# Drives a running orifexa on the private test display as a user would: opens the circulating-
# system window from the main window, calculates the example well until its chart preview is
# drawn, puts the losses into the main form, shortens the drill pipe to 8,800 ft and calculates
# again, exports the CSV and chart and dismisses the box, saves the project, resets the example,
# loads the project back, closes the window (the program must keep running) and then the main
# window. HOME and TEMP must be the program's own. Screenshots go to FOLDER,
# "circulating-system.png" being the window alone after its first calculation and
# "main-window-losses.png" the main window with the model's losses.
# Usage: circulating_system_window_drive.sh FOLDER
set -euo pipefail
out="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_helpers.sh"

main="$(wait_main_window)"

# "Circulating system" at (190, 740), 160 x 32.
window="$(open_window "$main" 270 756 'Brevanto - Circulating System v2\.1\.0' 'circulating-system window')"
shot 1-window-opened

# "Calculate losses" at (20, 470), 150 x 36; the preview appears once its BMP is drawn.
preview="$TEMP/Brevanto-Circulating-System-preview/circulating-system-preview.bmp"
click "$window" 95 488
wait_preview "$preview" 'circulating-system window'
shot 2-calculated
import -window "$window" "$out/circulating-system.png"

# "Use these losses" at (180, 470), 150 x 36: the main form takes the three losses and
# recalculates.
click "$window" 255 488
sleep 1
xdotool windowraise "$main" 2>/dev/null
sleep 0.5
import -window "$main" "$out/main-window-losses.png"
xdotool windowraise "$window" 2>/dev/null
sleep 0.5

# The drill pipe's length (string row 1, column 4, at 690, 166, 80 x 26), then calculate again.
click "$window" 730 179
xdotool key --window "$window" ctrl+a 2>/dev/null
xdotool type --window "$window" --delay 50 8800 2>/dev/null
rm -f "$preview"
click "$window" 95 488
wait_preview "$preview" 'circulating-system window'
shot 3-shorter-drill-pipe

# "Export CSV" at (20, 514), 110 x 32.
click "$window" 75 530
box="$(wait_box 'Circulating system exported')"
shot 4-export-message
exported_folder '*-circulating-system-*' circulating-system.csv circulating-system-chart.png >/dev/null
dismiss_box "$box"

# The main window in front of the circulating-system window, which covers its buttons.
xdotool windowraise "$main" 2>/dev/null
sleep 0.5

# "Save project" at (350, 652), 124 x 36, with the window open: its boxes are saved.
click "$main" 412 670
box="$(wait_box 'Project saved')"
dismiss_box "$box"

# "Reset example" at (120, 696), 115 x 32: the window shows the example well again.
click "$main" 177 712
sleep 1
xdotool windowraise "$window" 2>/dev/null
sleep 0.5
shot 5-after-reset
xdotool windowraise "$main" 2>/dev/null
sleep 0.5

# "Load" at (20, 696), 90 x 32: the project by its name, and the window shows its well.
click "$main" 65 712
box="$(wait_box 'Project loaded')"
dismiss_box "$box"
xdotool windowraise "$window" 2>/dev/null
sleep 0.5
shot 6-after-load

# "Close" at (140, 514), 80 x 32: the window goes, the main window stays.
close_window "$window" 180 530 'circulating-system window'

close_main_window "$main"
