#!/bin/bash
# Draws the maps' ground and wall textures and their sign post into assets/zones/ with ImageMagick (Debian package
# imagemagick) from seeded noise, so every run gives the same pictures. Every texture tiles: noise is
# blurred across its own edges and seams sit on the repeat. Run from the repository root.
set -euo pipefail
out=assets/zones
mkdir -p "$out/ground" "$out/walls" "$out/props"
S=128

# Seamless noise of one seed, softened by `blur` pixels, stretched to full range.
noise() {  # seed blur file
  convert -size ${S}x${S} xc: -seed "$1" +noise Random -channel G -separate +channel \
    -virtual-pixel tile -blur "0x$2" -auto-level "$3"
}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Prison flagstones: cold grey slabs, mottled, with dark seams on a 64 px grid shifted half a slab
# every other row; the seams sit at the repeat so tiles join.
noise 11 3 "$tmp/n1.png"
noise 12 1 "$tmp/n2.png"
convert "$tmp/n1.png" "$tmp/n2.png" -compose blend -define compose:args=60 -composite \
  +level-colors '#4a4d52','#8d9096' \
  -stroke '#26272b' -strokewidth 3 -fill none \
  -draw 'line 0,0 127,0' -draw 'line 0,64 127,64' \
  -draw 'line 0,0 0,63' -draw 'line 64,0 64,63' -draw 'line 32,64 32,127' -draw 'line 96,64 96,127' \
  -stroke 'rgba(255,255,255,0.10)' -strokewidth 1 \
  -draw 'line 2,2 62,2' -draw 'line 66,2 126,2' -draw 'line 34,66 94,66' -draw 'line 98,66 127,66' \
  "$out/ground/prison_flagstone.png"

# Yard dirt: warm packed earth with pebbles.
noise 21 4 "$tmp/d1.png"
noise 22 0.6 "$tmp/d2.png"
convert "$tmp/d1.png" "$tmp/d2.png" -compose blend -define compose:args=35 -composite \
  +level-colors '#5b4632','#9b7d58' "$tmp/dirt.png"
convert "$tmp/d2.png" -threshold 93% -morphology Dilate Disk:1 -virtual-pixel tile \
  -fill '#c2b49a' -opaque white -transparent black "$tmp/pebbles.png"
convert "$tmp/dirt.png" "$tmp/pebbles.png" -compose over -composite "$out/ground/yard_dirt.png"

# Debug meadow: green grass in two layers of blades.
noise 31 2 "$tmp/g1.png"
noise 32 0.5 "$tmp/g2.png"
convert "$tmp/g1.png" "$tmp/g2.png" -compose blend -define compose:args=45 -composite \
  +level-colors '#2f5a2a','#7aa84e' -virtual-pixel tile -motion-blur 0x2+80 "$out/ground/meadow.png"

# Prison brick wall face, 64 high so a wall band of 64 px shows it at its own aspect: rows of
# 16 px, bricks of 32, every other row shifted half a brick, mortar lines on the repeat.
noise 41 1.5 "$tmp/b1.png"
convert "$tmp/b1.png" -crop ${S}x64+0+0 +repage +level-colors '#5e3a2e','#9a6048' "$tmp/brick.png"
draw=()
for row in 0 1 2 3; do
  y=$((row * 16))
  draw+=(-draw "line 0,$y 127,$y")
  shift=$(( (row % 2) * 16 ))
  for x in 0 32 64 96; do
    bx=$(( (x + shift) % 128 ))
    draw+=(-draw "line $bx,$y $bx,$((y + 15))")
  done
done
convert "$tmp/brick.png" -stroke '#2b211c' -strokewidth 2 -fill none "${draw[@]}" \
  "$out/walls/prison_brick.png"

# Prison wall cap: the flat top of a wall seen from above, dark stone with a worn edge.
noise 51 2 "$tmp/c1.png"
convert "$tmp/c1.png" -crop ${S}x32+0+0 +repage +level-colors '#2e3034','#55585e' \
  -stroke '#1b1c1f' -strokewidth 2 -draw 'line 0,1 127,1' -draw 'line 0,30 127,30' \
  "$out/walls/prison_cap.png"

# Debug hedge: a leafy band for the meadow's edges.
noise 61 1 "$tmp/h1.png"
convert "$tmp/h1.png" -crop ${S}x48+0+0 +repage +level-colors '#1d3b1b','#4f7f35' \
  "$out/walls/hedge.png"

# A sign post: a weathered board on a stake, 32 x 40, its foot at the bottom middle.
noise 71 1 "$tmp/s1.png"
convert "$tmp/s1.png" -crop 28x16+0+0 +repage +level-colors '#6b4a2b','#a57a4a' "$tmp/board.png"
convert -size 32x40 xc:none -fill '#4a3220' -draw 'rectangle 14,14 17,39' \
  "$tmp/board.png" -geometry +2+2 -compose over -composite \
  -fill none -stroke '#2e1f12' -strokewidth 1 -draw 'rectangle 2,2 29,17' \
  -stroke 'rgba(40,28,16,0.8)' -draw 'line 6,7 25,7' -draw 'line 6,11 21,11' \
  "$out/props/sign.png"

for f in "$out"/ground/*.png "$out"/walls/*.png "$out"/props/*.png; do
  convert "$f" -strip -define png:exclude-chunks=date,time "$f"
done
