#!/usr/bin/env bash
# Drives a running orifexa whose project has a circulating system on the private test display:
# opens the study lab, chooses "from the circulating system", runs the default study until its
# preview is drawn, closes the study lab and then the main window. HOME and TEMP must be the
# program's own. Screenshots go to FOLDER.
# Usage: study_lab_model_losses_drive.sh FOLDER
set -euo pipefail
out="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_helpers.sh"

main="$(wait_main_window)"

# "Advanced study + reports" at (245, 696), 195 x 32.
lab="$(open_window "$main" 342 712 'Brevanto - Multi-Parameter Sensitivity Lab v2\.1\.0' 'study lab')"

# "from the circulating system" at (85, 664), 295 x 24.
click "$lab" 100 676
sleep 0.3
# "Run sensitivity study" at (20, 522), 165 x 36; the preview appears once the BMP is drawn.
click "$lab" 102 540
wait_preview "$TEMP/Brevanto-Bit-Hydraulics-preview/sensitivity-dashboard.bmp" 'study run'
shot study-lab-model-losses

# "Close" at (180, 567), 80 x 32: the study lab goes, the main window stays.
close_window "$lab" 220 583 'study lab'

python3 "$here/x11_close_window.py" "$main"
