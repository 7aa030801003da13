#!/usr/bin/env bash
# Draws the report logo, assets/brevanto-logo.jpg (990 x 300 pixels, the 3.3 : 1 box the
# PDF report gives it), with ImageMagick: a navy band holding a cyan three-nozzle bit face
# and the word mark. Run it again after changing the artwork.
set -euo pipefail
cd "$(dirname "$0")"

navy='#09283e'
cyan='#0fb3be'
font=$(fc-match -f '%{file}' 'DejaVu Sans:bold')
light=$(fc-match -f '%{file}' 'DejaVu Sans')

convert -size 990x300 xc:white \
  -fill "$navy" -draw 'roundrectangle 6,6 984,294 36,36' \
  -stroke "$cyan" -strokewidth 14 -fill none -draw 'circle 150,150 150,62' \
  -stroke none -fill "$cyan" \
  -draw 'circle 150,104 150,82' -draw 'circle 110,173 110,151' -draw 'circle 190,173 190,151' \
  -fill white -draw 'circle 150,150 150,136' \
  -font "$font" -pointsize 96 -fill white -annotate +280+165 'BREVANTO' \
  -font "$light" -pointsize 40 -fill "$cyan" -annotate +284+232 'Orifexa  bit hydraulics' \
  -quality 92 -sampling-factor 4:2:0 -strip brevanto-logo.jpg
