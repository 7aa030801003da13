#!/usr/bin/env bash
# Drives a running orifexa on the private test display as a user would: opens the well-path
# window from the main window, types into its three paste boxes the rows of the files in
# ROWS (survey.txt, pore.txt, fracture.txt: tab-separated figures under a header row, as a
# spreadsheet copies them), calculates until both chart previews are drawn, exports the CSVs and
# charts and dismisses the box, closes the window (the program must keep running) and then the
# main window. HOME and TEMP must be the program's own. Screenshots go to FOLDER, "well-path.png"
# being the window alone after its calculation.
# Usage: well_path_window_drive.sh FOLDER ROWS
set -euo pipefail
out="$1"
rows="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_helpers.sh"

main="$(wait_main_window)"

# "Well path" at (360, 740), 114 x 32.
window="$(open_window "$main" 417 756 'Brevanto - Well Path v2\.1\.0' 'well-path window')"
shot 1-window-opened

# paste_rows X Y FILE: clicks the paste box at X Y and types the file's rows into it, each
# ended with the Return key (xdotool types a line feed as a key of its own, which no edit box
# takes for Return).
paste_rows() {
  local line
  click "$window" "$1" "$2"
  while IFS= read -r line; do
    xdotool type --window "$window" --delay 2 -- "$line" 2>/dev/null
    xdotool key --window "$window" Return 2>/dev/null
  done <"$3"
}
# The survey box at (20, 141), 270 x 240; the pore pressure's at (20, 437) and the fracture
# gradient's at (20, 583), each 270 x 90.
paste_rows 155 261 "$rows/survey.txt"
paste_rows 155 482 "$rows/pore.txt"
paste_rows 155 628 "$rows/fracture.txt"
shot 2-pasted

# "Calculate" at (20, 686), 150 x 36; both previews appear once their BMPs are drawn.
previews="$TEMP/Brevanto-Well-Path-preview"
click "$window" 95 704
wait_preview "$previews/well-path-preview.bmp" 'well-path window'
wait_preview "$previews/pressure-window-preview.bmp" 'well-path window'
shot 3-calculated
import -window "$window" "$out/well-path.png"

# "Export CSV" at (20, 730), 110 x 32.
click "$window" 75 746
box="$(wait_box 'Well path exported')"
shot 4-export-message
exported_folder '*-well-path-*' survey.csv pressure-profile.csv well-path-chart.png pressure-window-chart.png >/dev/null
dismiss_box "$box"

# "Close" at (140, 730), 80 x 32: the window goes, the main window stays.
close_window "$window" 180 746 'well-path window'

python3 "$here/x11_close_window.py" "$main"
