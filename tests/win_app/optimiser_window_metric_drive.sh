#!/usr/bin/env bash
# Drives a running orifexa whose windows show the metric set on the private test display: opens
# the nozzle optimiser from the main window, types the flows 1500:2300:100 (L/min), maximises
# bit HHP until its chart preview is drawn, takes "nozzle-optimiser-metric.png" of the
# optimiser alone into FOLDER, closes it and then the main window. HOME and TEMP must be the
# program's own.
# Usage: optimiser_window_metric_drive.sh FOLDER
set -euo pipefail
out="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/drive_helpers.sh"

main="$(wait_main_window)"

# "Nozzle optimiser" at (20, 740), 160 x 32.
optimiser="$(open_window "$main" 100 756 'Brevanto - Nozzle Optimiser v2\.1\.0' 'optimiser')"

# The flows box (the fourth, at 250, 256, 130 x 26), read in L/min.
click "$optimiser" 315 269
xdotool key --window "$optimiser" ctrl+a 2>/dev/null
xdotool type --window "$optimiser" --delay 50 1500:2300:100 2>/dev/null

# "Maximise bit HHP" at (405, 494), 175 x 36; the preview appears once its BMP is drawn.
preview="$TEMP/Brevanto-Nozzle-Optimiser-preview/nozzle-optimiser-preview.bmp"
click "$optimiser" 492 512
wait_preview "$preview" 'optimiser'
shot 1-optimiser-metric-after-run
import -window "$optimiser" "$out/nozzle-optimiser-metric.png"

# "Close" at (1017, 496), 80 x 32.
close_window "$optimiser" 1057 512 'optimiser'
close_main_window "$main"
