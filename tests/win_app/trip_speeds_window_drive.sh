#!/usr/bin/env bash
# Drives a running orifexa on the private test display as a user would: loads the S-shaped
# example (which the caller has put into the projects folder) by its name, opens the trip-
# speeds window from the main window, calculates until the charts' preview is drawn, sets a
# schedule step of 1,000 ft and calculates again, exports the CSVs and charts and dismisses the
# box, saves the project, closes the window (the program must keep running) and then the main
# window. HOME and TEMP must be the program's own. Screenshots go to FOLDER, "trip-speeds.png"
# being the window alone after its second calculation.
# Usage: trip_speeds_window_drive.sh FOLDER
set -euo pipefail
out="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_helpers.sh"

main="$(wait_main_window)"

# The project name field (the thirteenth, at 282, 602, 192 x 27), then "Load" at (20, 696),
# 90 x 32.
click "$main" 378 615
xdotool key --window "$main" ctrl+a 2>/dev/null
xdotool type --window "$main" --delay 20 'S-shaped well - 12.25in section' 2>/dev/null
click "$main" 65 712
box="$(wait_box 'Project loaded')"
dismiss_box "$box"

# "Trip speeds" at (20, 784), 160 x 32.
window="$(open_window "$main" 100 800 'Brevanto - Trip Speeds v2\.1\.0' 'trip-speeds window')"
shot 1-window-opened

# "Calculate" at (20, 476), 150 x 36; the preview appears once its BMP is drawn.
preview="$TEMP/Brevanto-Trip-Speeds-preview/trip-speeds-preview.bmp"
click "$window" 95 494
wait_preview "$preview" 'trip-speeds window'
shot 2-calculated

# The schedule step (the sixth box, at 200, 382, 120 x 26), then calculate again.
click "$window" 260 395
xdotool key --window "$window" ctrl+a 2>/dev/null
xdotool type --window "$window" --delay 50 1000 2>/dev/null
rm -f "$preview"
click "$window" 95 494
wait_preview "$preview" 'trip-speeds window'
shot 3-every-1000-ft
import -window "$window" "$out/trip-speeds.png"

# "Export CSV" at (20, 520), 110 x 32.
click "$window" 75 536
box="$(wait_box 'Trip speeds exported')"
shot 4-export-message
exported_folder '*-trip-speeds-*' trip-speeds.csv trip-profile.csv trip-emw-chart.png trip-speeds-chart.png \
  >/dev/null
dismiss_box "$box"

# "Save project" at (350, 652), 124 x 36, with the main window in front.
xdotool windowraise "$main" 2>/dev/null
sleep 0.5
click "$main" 412 670
box="$(wait_box 'Project saved')"
dismiss_box "$box"
xdotool windowraise "$window" 2>/dev/null
sleep 0.5

# "Close" at (140, 520), 80 x 32: the window goes, the main window stays.
close_window "$window" 180 536 'trip-speeds window'

close_main_window "$main"
