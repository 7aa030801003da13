#!/usr/bin/env bash
# Draws the desktop icon, assets/orifexa-icon-{48,256}.png, from the report logo's mark
# (bit-face-mark.sh): the cyan three-nozzle bit face on a navy rounded square with a
# transparent surround. Run it again after changing the artwork.
set -euo pipefail
cd "$(dirname "$0")"

# shellcheck source=bit-face-mark.sh
source ./bit-face-mark.sh

for size in 48 256; do
  convert -size 300x300 xc:none \
    -fill "$navy" -draw 'roundrectangle 6,6 294,294 48,48' \
    "${bit_face_mark[@]}" \
    -resize "${size}x${size}" -strip "PNG32:orifexa-icon-$size.png"
done
