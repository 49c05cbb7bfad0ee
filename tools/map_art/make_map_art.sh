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

# The default wall skin: stone brick face 64 high and a 24 px cap of worn slabs seen from above.
dw="$out/walls/default"
mkdir -p "$dw/archways" "$out/cliffs/default" "$out/paths/default" "$out/paths/imperium"
cp "$out/walls/prison_brick.png" "$dw/stone_face.png"
noise 52 2 "$tmp/c2.png"
convert "$tmp/c2.png" -crop ${S}x24+0+0 +repage +level-colors '#3a3c41','#676a71' \
  -stroke '#1b1c1f' -strokewidth 2 -draw 'line 0,1 127,1' -draw 'line 0,22 127,22' \
  -draw 'line 0,1 0,22' -draw 'line 64,1 64,22' "$dw/stone_cap.png"
# Moss and a crack for the face, a pillar for the corners.
convert -size 24x16 xc:none -fill 'rgba(70,110,50,0.85)' -draw 'ellipse 12,9 11,6 0,360' \
  -fill 'rgba(110,150,70,0.8)' -draw 'ellipse 9,7 5,3 0,360' "$dw/moss.png"
convert -size 20x28 xc:none -stroke 'rgba(25,18,15,0.9)' -strokewidth 2 -fill none \
  -draw 'polyline 10,1 7,9 12,15 8,22 10,27' -draw 'line 12,15 17,19' "$dw/crack.png"
convert -size 20x88 xc:'#5a5d63' -fill '#45474c' -draw 'rectangle 0,0 3,87' -draw 'rectangle 16,0 19,87' \
  -fill '#7a7d84' -draw 'rectangle 0,0 19,5' -draw 'rectangle 0,82 19,87' "$dw/pillar.png"

# Archway art: the doorway's face (a dark opening under a brick arch) and its cap, 96 px wide; the
# sloped kinds lean the same art one way or the other.
noise 81 1.5 "$tmp/a1.png"
convert "$tmp/a1.png" -crop 96x64+0+0 +repage +level-colors '#66433a','#a06a52' \
  -fill '#120e0c' -draw 'roundrectangle 18,14 77,80 26,26' \
  -stroke '#2b211c' -strokewidth 2 -fill none -draw 'arc 16,10 79,72 180,360' \
  -draw 'line 0,16 16,16' -draw 'line 80,16 95,16' -draw 'line 0,40 16,40' -draw 'line 80,40 95,40' \
  "$dw/archways/archway_flat_face.png"
convert "$tmp/a1.png" -crop 96x24+0+64 +repage +level-colors '#3e4045','#6b6e75' \
  -stroke '#1b1c1f' -strokewidth 2 -draw 'line 0,1 95,1' -draw 'line 0,22 95,22' \
  -fill '#2a2b2f' -draw 'rectangle 18,6 77,17' "$dw/archways/archway_flat_cap.png"
for part in face cap; do
  convert "$dw/archways/archway_flat_$part.png" -virtual-pixel transparent -distort AffineProjection '1,0.5,0,1,0,0' \
    +repage "$dw/archways/archway_pos45_$part.png"
  convert "$dw/archways/archway_flat_$part.png" -virtual-pixel transparent -distort AffineProjection '1,-0.5,0,1,0,0' \
    +repage "$dw/archways/archway_neg45_$part.png"
done

# Cliff face: layered rock in earthy bands, 64 high, with stones and a fern for its face.
noise 91 2 "$tmp/r1.png"
noise 92 0.7 "$tmp/r2.png"
convert "$tmp/r1.png" "$tmp/r2.png" -compose blend -define compose:args=40 -composite \
  -crop ${S}x64+0+0 +repage +level-colors '#3f3226','#7e6a52' -virtual-pixel tile -motion-blur 0x3+0 \
  -stroke 'rgba(30,22,15,0.8)' -strokewidth 2 -draw 'line 0,20 127,20' -draw 'line 0,44 127,44' \
  -stroke 'rgba(160,140,110,0.35)' -strokewidth 1 -draw 'line 0,2 127,2' "$out/cliffs/default/cliff_face.png"
convert -size 18x14 xc:none -fill '#6f6a63' -draw 'ellipse 9,8 8,5 0,360' \
  -fill '#8d877f' -draw 'ellipse 7,6 4,2 0,360' "$out/cliffs/default/stone.png"
convert -size 22x18 xc:none -stroke '#3f6b2f' -strokewidth 2 -fill none \
  -draw 'line 11,17 3,4' -draw 'line 11,17 11,1' -draw 'line 11,17 19,4' "$out/cliffs/default/fern.png"

# Paths: a dirt strip and flagstones for the imperium, 64 wide, with the junction sprites drawn
# from the same strip so their mouths meet the paths: exits north, south, east and west.
noise 101 3 "$tmp/p1.png"
convert "$tmp/p1.png" -crop ${S}x64+0+0 +repage +level-colors '#6a5238','#a4865e' \
  -stroke 'rgba(60,45,30,0.6)' -strokewidth 2 -draw 'line 0,1 127,1' -draw 'line 0,62 127,62' \
  "$out/paths/default/dirt_path.png"
convert "$tmp/p1.png" -crop ${S}x64+0+0 +repage +level-colors '#5d6066','#979aa1' \
  -stroke '#2d2e32' -strokewidth 2 -fill none -draw 'line 0,2 127,2' -draw 'line 0,62 127,62' \
  -draw 'line 0,32 127,32' -draw 'line 0,2 0,32' -draw 'line 64,2 64,32' -draw 'line 32,32 32,62' \
  -draw 'line 96,32 96,62' "$out/paths/imperium/flagstone_path.png"
junctions() {  # strip folder
  local strip=$1 dir=$2
  convert "$strip" -crop 64x64+0+0 +repage "$tmp/tile.png"
  convert "$tmp/tile.png" -rotate 90 "$tmp/tile_v.png"
  convert -size 64x64 xc:none "$tmp/tile.png" -compose over -composite "$tmp/hub.png"
  convert -size 128x128 xc:none \
    "$tmp/tile_v.png" -geometry +32+0 -compose over -composite \
    "$tmp/tile_v.png" -geometry +32+64 -compose over -composite \
    "$tmp/tile.png" -geometry +0+32 -compose over -composite \
    "$tmp/tile.png" -geometry +64+32 -compose over -composite "$dir/crossroads.png"
  convert -size 128x128 xc:none \
    "$tmp/tile_v.png" -geometry +32+64 -compose over -composite \
    "$tmp/tile.png" -geometry +0+32 -compose over -composite \
    "$tmp/tile.png" -geometry +64+32 -compose over -composite "$dir/t_junction.png"
  convert -size 128x128 xc:none \
    "$tmp/tile_v.png" -geometry +32+64 -compose over -composite \
    "$tmp/tile.png" -geometry +32+32 -compose over -composite \
    "$tmp/tile.png" -geometry +64+32 -compose over -composite "$dir/l_bend.png"
  convert -size 128x128 xc:none "$tmp/tile_v.png" -geometry +32+64 -compose over -composite \
    "$tmp/tile.png" -geometry +32+32 -compose over -composite \
    -fill "$(convert "$tmp/tile.png" -resize 1x1\! -format '#%[hex:p{0,0}]' info:)" \
    -draw 'ellipse 64,64 30,26 0,360' "$dir/dead_end.png"
}
junctions "$out/paths/default/dirt_path.png" "$out/paths/default"
junctions "$out/paths/imperium/flagstone_path.png" "$out/paths/imperium"
convert -size 14x10 xc:none -fill '#b7a890' -draw 'ellipse 7,5 6,4 0,360' "$out/paths/default/pebble.png"
convert -size 16x12 xc:none -fill 'rgba(60,110,40,0.9)' -draw 'ellipse 8,7 7,4 0,360' "$out/paths/default/tuft.png"

# The grass atlas the batched grass draws from: one tuft of blades in the region at (6, 6), 19 by 24,
# standing on the region's bottom edge, in the greens of the tufts' figures, with a clear margin so
# filtering never bleeds a neighbour in.
grass="$out/zone/imperium_prison/lumberge_path"
mkdir -p "$grass"
blade() {  # base-x height lean width colour
  local x=$1 h=$2 lean=$3 w=$4 top=$((30 - $2))
  echo "-fill $5 -draw \"polygon $((x - w)),29 $((x + lean)),$top $((x + w)),29\""
}
eval convert -size 32x36 xc:none -stroke "'#1c2a19'" -strokewidth 0.6 \
  "$(blade 10 16 -4 2 "'#33492e'")" "$(blade 19 18 4 2 "'#33492e'")" "$(blade 14 24 -1 2 "'#4c6b3b'")" \
  "$(blade 21 13 3 2 "'#4c6b3b'")" "$(blade 16 20 2 2 "'#73904d'")" "$(blade 12 12 -3 1 "'#73904d'")" \
  "$grass/b1.png"

# Floor marks the distribution polygons scatter: for the prison's stone floors a crack, a damp stain,
# spilt straw, grit and a moss patch; for the meadow stones, leaves, flowers and clover. Soft edges,
# so they lie on any ground.
fp="$out/floor/prison" fm="$out/floor/meadow"
mkdir -p "$fp" "$fm"
convert -size 40x28 xc:none -stroke 'rgba(22,20,22,0.85)' -strokewidth 1.6 -fill none \
  -draw 'polyline 2,14 10,12 16,16 24,11 31,14 38,9' -strokewidth 1 -draw 'line 16,16 19,24' \
  -draw 'line 24,11 27,4' "$fp/crack.png"
convert -size 44x30 xc:none -fill 'rgba(28,30,34,0.45)' -draw 'ellipse 22,15 19,11 0,360' \
  -fill 'rgba(28,30,34,0.3)' -draw 'ellipse 30,12 9,6 0,360' -blur 0x2.5 "$fp/stain.png"
convert -size 36x24 xc:none -strokewidth 1.2 -stroke '#a88f52' -draw 'line 3,15 20,9' \
  -draw 'line 8,19 29,14' -stroke '#c4aa68' -draw 'line 12,6 33,12' -draw 'line 5,10 17,18' \
  -stroke '#8a7440' -draw 'line 19,20 34,18' "$fp/straw.png"
convert -size 28x20 xc:none -fill '#6c6e73' -draw 'ellipse 7,11 4,3 0,360' -draw 'ellipse 19,8 3,2 0,360' \
  -fill '#85878d' -draw 'ellipse 14,14 3,2 0,360' -draw 'ellipse 22,15 2,1.5 0,360' \
  -fill '#55575c' -draw 'ellipse 9,5 2,1.5 0,360' "$fp/grit.png"
convert -size 32x22 xc:none -fill 'rgba(72,96,52,0.75)' -draw 'ellipse 15,12 12,7 0,360' \
  -fill 'rgba(98,122,66,0.7)' -draw 'ellipse 11,10 6,4 0,360' -draw 'ellipse 22,13 4,3 0,360' \
  -blur 0x0.8 "$fp/moss.png"
convert -size 26x18 xc:none -fill '#7a766e' -draw 'ellipse 9,10 6,4 0,360' -fill '#948f86' \
  -draw 'ellipse 8,8 3,2 0,360' -fill '#6a665f' -draw 'ellipse 19,12 4,3 0,360' "$fm/stones.png"
convert -size 30x24 xc:none -fill '#8a6a2c' -draw 'ellipse 9,9 6,3 30,390' -fill '#a4522c' \
  -draw 'ellipse 20,15 6,3 -20,340' -fill '#b58c3a' -draw 'ellipse 14,18 4,2 0,360' "$fm/leaves.png"
convert -size 28x22 xc:none -fill '#3f6b2f' -draw 'ellipse 14,13 11,6 0,360' \
  -fill '#e8e2c8' -draw 'circle 8,10 10,10' -draw 'circle 19,8 21,8' -draw 'circle 15,15 17,15' \
  -fill '#e2c14a' -draw 'point 8,10' -draw 'point 19,8' -draw 'point 15,15' "$fm/flowers.png"
convert -size 26x20 xc:none -fill '#4f7d3a' -draw 'circle 9,9 13,9' -draw 'circle 16,8 20,8' \
  -draw 'circle 13,13 17,13' -fill '#6b9848' -draw 'circle 9,8 11,8' -draw 'circle 16,7 18,7' "$fm/clover.png"

for f in "$out"/ground/*.png "$out"/walls/*.png "$out"/walls/default/*.png "$out"/walls/default/archways/*.png \
  "$out"/cliffs/default/*.png "$out"/paths/*/*.png "$out"/props/*.png "$grass"/*.png "$out"/floor/*/*.png; do
  convert "$f" -strip -define png:exclude-chunks=date,time "$f"
done
