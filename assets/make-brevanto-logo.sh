#!/usr/bin/env bash
# Draws the report logo, assets/brevanto-logo.jpg (990 x 300 pixels, the 3.3 : 1 box the
# PDF report gives it), with ImageMagick: a navy band holding a cyan three-nozzle bit face
# and the word mark. Run it again after changing the artwork.
set -euo pipefail
cd "$(dirname "$0")"

# shellcheck source=bit-face-mark.sh
source ./bit-face-mark.sh
font=$(fc-match -f '%{file}' 'DejaVu Sans:bold')
light=$(fc-match -f '%{file}' 'DejaVu Sans')

convert -size 990x300 xc:white \
  -fill "$navy" -draw 'roundrectangle 6,6 984,294 36,36' \
  "${bit_face_mark[@]}" \
  -font "$font" -pointsize 96 -fill white -annotate +280+165 'BREVANTO' \
  -font "$light" -pointsize 40 -fill "$cyan" -annotate +284+232 'Orifexa  bit hydraulics' \
  -quality 92 -sampling-factor 4:2:0 -strip brevanto-logo.jpg
