#!/usr/bin/env bash
# Drives a running orifexa on the private test display as a user would: opens the study lab from
# the main window, runs the default study until its preview is drawn, exports the package,
# dismisses the export box, closes the study lab (the program must keep running) and then
# the main window. HOME and TEMP must be the program's own. Screenshots go to FOLDER,
# "study-lab.png" being the study lab alone after its run.
# Usage: study_lab_window_drive.sh FOLDER
set -euo pipefail
out="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_helpers.sh"

main="$(wait_main_window)"
shot 1-main-window

# "Advanced study + reports" at (245, 696), 195 x 32.
lab="$(open_window "$main" 342 712 'Brevanto - Multi-Parameter Sensitivity Lab v2\.1\.0' 'study lab')"
shot 2-study-lab-opened

# "Run sensitivity study" at (20, 522), 165 x 36; the preview appears once the BMP is drawn.
click "$lab" 102 540
wait_preview "$TEMP/Brevanto-Bit-Hydraulics-preview/sensitivity-dashboard.bmp" 'study run'
shot 3-study-lab-after-run
import -window "$lab" "$out/study-lab.png"

# "Export Word + PDF" at (195, 522), 150 x 36.
click "$lab" 270 540
box="$(wait_box 'Word, PDF and graphs exported')"
shot 4-export-message
exported_folder '*-multi-parameter-*' Brevanto-Bit-Hydraulics-Report.docx Brevanto-Bit-Hydraulics-Report.pdf \
  multi-parameter-sensitivity.csv sensitivity-dashboard.png sensitivity-dashboard.bmp >/dev/null
dismiss_box "$box"

# "Close" at (180, 567), 80 x 32: the study lab goes, the main window stays.
close_window "$lab" 220 583 'study lab'
shot 5-main-window-after-lab-closed

close_main_window "$main"
