#!/usr/bin/env bash
# Draws the desktop icon, assets/orifexa-icon-{48,256}.png, from the report logo's mark
# (make-brevanto-logo.sh): the cyan three-nozzle bit face on a navy rounded square with a
# transparent surround. Run it again after changing the artwork.
set -euo pipefail
cd "$(dirname "$0")"

navy='#09283e'
cyan='#0fb3be'

for size in 48 256; do
  convert -size 300x300 xc:none \
    -fill "$navy" -draw 'roundrectangle 6,6 294,294 48,48' \
    -stroke "$cyan" -strokewidth 14 -fill none -draw 'circle 150,150 150,62' \
    -stroke none -fill "$cyan" \
    -draw 'circle 150,104 150,82' -draw 'circle 110,173 110,151' -draw 'circle 190,173 190,151' \
    -fill white -draw 'circle 150,150 150,136' \
    -resize "${size}x${size}" -strip "PNG32:orifexa-icon-$size.png"
done
