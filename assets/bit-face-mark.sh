# Sourced by the artwork scripts: the brand colours and the bit-face mark, a cyan ring around
# three cyan nozzle discs and a white centre, centred at 150,150 on a navy ground, as
# ImageMagick drawing arguments.
navy='#09283e'
cyan='#0fb3be'
bit_face_mark=(
  -stroke "$cyan" -strokewidth 14 -fill none -draw 'circle 150,150 150,62'
  -stroke none -fill "$cyan"
  -draw 'circle 150,104 150,82' -draw 'circle 110,173 110,151' -draw 'circle 190,173 190,151'
  -fill white -draw 'circle 150,150 150,136'
)
