#!/usr/bin/env bash
# Drives a running orifexa that shows the metric set on the private test display: opens the
# circulating-system window from the main window, calculates the example well until its chart
# preview is drawn, takes "circulating-system-metric.png" of the window alone into FOLDER, and
# closes the window and then the main window. HOME and TEMP must be the program's own.
# Usage: circulating_system_metric_drive.sh FOLDER
set -euo pipefail
out="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_helpers.sh"

main="$(wait_main_window)"

# "Circulating system" at (190, 740), 160 x 32.
window="$(open_window "$main" 270 756 'Brevanto - Circulating System v2\.1\.0' 'circulating-system window')"

# "Calculate losses" at (20, 470), 150 x 36; the preview appears once its BMP is drawn.
preview="$TEMP/Brevanto-Circulating-System-preview/circulating-system-preview.bmp"
click "$window" 95 488
wait_preview "$preview" 'circulating-system window'
sleep 0.5
import -window "$window" "$out/circulating-system-metric.png"

# "Close" at (140, 514), 80 x 32.
close_window "$window" 180 530 'circulating-system window'

close_main_window "$main"
