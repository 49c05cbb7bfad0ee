#!/bin/bash
# Draws the interface kit's images (nine-patch frames, bars, cursor, input glyphs and key letters) into
# assets/ui/ with ImageMagick (Debian package imagemagick). Frames are light so the widgets' tint and
# focus glow colour them; run from the repository root.
set -euo pipefail
out=assets/ui
mkdir -p "$out/nine_patch" "$out/cursor" "$out/input"
C="convert -size"

# Button frame: a cream bevelled rim, a gloss band on top and a shade at the foot over a clear middle.
$C 48x48 xc:none \
  -fill 'rgba(255,255,255,0.20)' -draw 'roundrectangle 5,5 42,20 4,4' \
  -fill 'rgba(0,0,0,0.28)' -draw 'roundrectangle 5,30 42,42 4,4' \
  -fill none -stroke '#2a1c14' -strokewidth 3 -draw 'roundrectangle 1,1 46,46 8,8' \
  -stroke '#f4e6c8' -strokewidth 2 -draw 'roundrectangle 3,3 44,44 6,6' \
  -stroke 'rgba(255,255,255,0.55)' -strokewidth 1 -draw 'line 8,5 39,5' \
  "$out/nine_patch/button_frame.png"

# Panel frame: a double rim with corner studs and a shade along the foot, all inside the 14 px margins
# so nothing stretches; the tinted middle shows through.
$C 64x64 xc:none \
  -fill 'rgba(0,0,0,0.22)' -draw 'rectangle 7,51 56,56' \
  -fill none -stroke '#1e140e' -strokewidth 4 -draw 'roundrectangle 2,2 61,61 10,10' \
  -stroke '#e8d5ae' -strokewidth 2 -draw 'roundrectangle 4,4 59,59 8,8' \
  -stroke 'rgba(232,213,174,0.45)' -strokewidth 1 -draw 'roundrectangle 8,8 55,55 5,5' \
  -stroke none -fill '#f7e9c6' -draw 'circle 9,9 11,11' -draw 'circle 54,9 56,11' \
  -draw 'circle 9,54 11,56' -draw 'circle 54,54 56,56' \
  -fill '#5a4130' -draw 'point 9,9' -draw 'point 54,9' -draw 'point 9,54' -draw 'point 54,54' \
  "$out/nine_patch/panel_frame.png"

# Slider track: a sunken groove.
$C 32x16 xc:none \
  -fill none -stroke '#1a120c' -strokewidth 2 -draw 'roundrectangle 1,1 30,14 6,6' \
  -stroke '#d9c49c' -strokewidth 1 -draw 'roundrectangle 2,2 29,13 5,5' \
  -stroke 'rgba(0,0,0,0.45)' -draw 'line 5,3 26,3' \
  "$out/nine_patch/slider_track.png"

# Progress bar: a dark well, a glossy white fill the game tints, and a rim drawn over both.
$C 32x16 xc:none -fill '#1b1512' -draw 'roundrectangle 0,0 31,15 6,6' \
  -fill 'rgba(255,255,255,0.06)' -draw 'rectangle 4,3 27,6' "$out/nine_patch/progress_under.png"
$C 32x16 gradient:'#ffffff'-'#b8b8b8' -alpha set \
  \( +clone -fill black -colorize 100 -fill white -draw 'roundrectangle 2,2 29,13 4,4' \) \
  -alpha off -compose copy_opacity -composite \
  -fill 'rgba(255,255,255,0.55)' -draw 'rectangle 5,3 26,5' "$out/nine_patch/progress_fill.png"
$C 32x16 xc:none -fill none -stroke '#2a1c14' -strokewidth 2 -draw 'roundrectangle 1,1 30,14 6,6' \
  -stroke '#f0dfbd' -strokewidth 1 -draw 'roundrectangle 2,2 29,13 5,5' "$out/nine_patch/progress_over.png"

# Cursor: one picture per context, drawn at 32 x 32 with the hot spot at the top left.
arrow='path "M 3,2 L 3,25 L 9,19 L 13,29 L 17,27 L 13,18 L 21,18 Z"'
$C 32x32 xc:none -fill 'rgba(0,0,0,0.35)' -draw "translate 2,2 $arrow" \
  -fill '#f7ecd2' -stroke '#24170f' -strokewidth 2 -draw "$arrow" "$out/cursor/idle.png"
$C 32x32 xc:none -fill 'rgba(0,0,0,0.35)' -draw "translate 2,2 $arrow" \
  -fill '#ffd147' -stroke '#3a1f08' -strokewidth 2 -draw "$arrow" \
  -fill 'rgba(255,255,255,0.7)' -stroke none -draw 'polygon 5,6 5,14 9,10' "$out/cursor/hover.png"
$C 32x32 xc:none -fill none -stroke '#24170f' -strokewidth 4 -draw 'circle 16,16 16,5' \
  -draw 'line 16,1 16,9' -draw 'line 16,23 16,31' -draw 'line 1,16 9,16' -draw 'line 23,16 31,16' \
  -stroke '#ff6a3d' -strokewidth 2 -draw 'circle 16,16 16,5' \
  -draw 'line 16,1 16,9' -draw 'line 16,23 16,31' -draw 'line 1,16 9,16' -draw 'line 23,16 31,16' \
  -stroke none -fill '#ffd147' -draw 'circle 16,16 16,14' "$out/cursor/targeting.png"
$C 32x32 xc:none -fill '#f7ecd2' -stroke '#24170f' -strokewidth 2 \
  -draw 'roundrectangle 6,12 26,28 5,5' -draw 'roundrectangle 6,6 11,16 2,2' \
  -draw 'roundrectangle 11,4 16,15 2,2' -draw 'roundrectangle 16,4 21,15 2,2' \
  -draw 'roundrectangle 21,7 26,16 2,2' "$out/cursor/dragging.png"
$C 32x32 xc:none -fill '#f7ecd2' -stroke '#24170f' -strokewidth 2 \
  -draw 'polygon 8,3 24,3 24,6 17,15 17,17 24,26 24,29 8,29 8,26 15,17 15,15 8,6' \
  -stroke none -fill '#ffb347' -draw 'polygon 11,7 21,7 16,13' -draw 'polygon 10,27 22,27 16,21' \
  -stroke '#24170f' -strokewidth 3 -draw 'line 6,2 26,2' -draw 'line 6,30 26,30' "$out/cursor/busy.png"
$C 32x32 xc:none -fill none -stroke 'rgba(255,236,180,0.9)' -strokewidth 2 -draw 'circle 5,5 5,14' \
  -stroke 'rgba(255,209,71,0.5)' -strokewidth 1 -draw 'circle 5,5 5,18' "$out/cursor/click.png"

# Input glyphs: a key cap up and pressed, the space bar, a glow halo, and the mouse with each button lit.
cap() { # $1 width, $2 file, $3 face top
  local w=$1 r=$(( $1 - 3 ))
  $C ${w}x44 xc:none -fill '#2a1f18' -draw "roundrectangle 1,6 $r,42 7,7" \
    -fill '#5b4a3c' -draw "roundrectangle 1,$3 $r,$(( $3 + 32 )) 7,7" \
    -fill '#efe3c8' -stroke '#2a1f18' -strokewidth 2 -draw "roundrectangle 3,$(( $3 + 1 )) $(( r - 2 )),$(( $3 + 28 )) 6,6" \
    -stroke none -fill 'rgba(255,255,255,0.65)' -draw "roundrectangle 7,$(( $3 + 3 )) $(( r - 6 )),$(( $3 + 7 )) 2,2" "$2"
}
cap 44 "$out/input/key_up.png" 1
cap 44 "$out/input/key_down.png" 6
cap 132 "$out/input/spacebar_up.png" 1
cap 132 "$out/input/spacebar_down.png" 6
$C 64x64 radial-gradient:'rgba(255,220,120,0.95)'-'rgba(255,140,26,0)' "$out/input/key_glow.png"
$C 160x64 radial-gradient:'rgba(255,220,120,0.95)'-'rgba(255,140,26,0)' "$out/input/spacebar_glow.png"
for b in L M R; do
  lit_l='#efe3c8'; lit_r='#efe3c8'; lit_m='#8f7a66'
  [ $b = L ] && lit_l='#ffb347'; [ $b = R ] && lit_r='#ffb347'; [ $b = M ] && lit_m='#ffb347'
  $C 40x56 xc:none -fill '#2a1f18' -draw 'roundrectangle 2,2 37,53 17,17' \
    -fill '#d9ccb0' -draw 'roundrectangle 4,4 35,51 15,15' \
    -fill "$lit_l" -draw 'path "M 6,22 L 6,17 Q 6,6 18,6 L 18,22 Z"' \
    -fill "$lit_r" -draw 'path "M 21,22 L 21,6 Q 33,6 33,17 L 33,22 Z"' \
    -stroke '#2a1f18' -strokewidth 2 -draw 'line 4,23 35,23' -draw 'line 19.5,5 19.5,23' \
    -fill "$lit_m" -draw 'roundrectangle 17,9 22,18 2,2' "$out/input/mouse_$b.png"
done

# Key letters: one 24 x 24 cell per key name (a-z, 0-9, then the function keys), six to a row, in the
# cap's ink; names of two characters are set smaller to fit the cap.
letters=(a b c d e f g h i j k l m n o p q r s t u v w x y z 0 1 2 3 4 5 6 7 8 9 f1)
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
cells=$(mktemp -d)
for i in "${!letters[@]}"; do
  glyph=$(printf '%s' "${letters[$i]}" | tr '[:lower:]' '[:upper:]')
  size=19; [ ${#glyph} -gt 1 ] && size=14
  $C 24x24 xc:none -font "$font" -pointsize $size -fill '#2a1f18' -gravity center -annotate +0+1 "$glyph" \
    "$cells/$(printf '%02d' "$i").png"
done
rows=()
for (( r = 0; r * 6 < ${#letters[@]}; r++ )); do
  row=()
  for c in 0 1 2 3 4 5; do
    i=$(( r * 6 + c ))
    [ $i -lt ${#letters[@]} ] && row+=("$cells/$(printf '%02d' $i).png")
  done
  convert "${row[@]}" -background none +append +repage "$cells/row$r.png"
  rows+=("$cells/row$r.png")
done
convert "${rows[@]}" -background none -append +repage "$out/input/key_letters.png"
rm -r "$cells"
echo "interface images written to $out"
