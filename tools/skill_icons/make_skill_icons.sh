#!/bin/bash
# Draws every skill's picture into assets/skill/images/<library>/<skill>.png with ImageMagick (Debian
# package imagemagick): a bold pictogram of what the skill does on a rounded tile in its library's colours,
# with small round badges for the buffs, debuffs and stagger it lands, so a hero's skills read as a set.
# Vector drawing only, so every run gives the same pictures; a 255-colour palette keeps them small. Run from the repository root.
set -euo pipefail
out=assets/skill/images
S=96        # the card draws the picture at about 84 px; a little more keeps it crisp when scaled
WOOD='#7a5232'
INK_DARK='#1b140f'

# Turns "cx cy points r1 r2 turn" into a star polygon; helpers for round shapes need trigonometry.
star() {
  awk -v cx="$1" -v cy="$2" -v n="$3" -v r1="$4" -v r2="$5" -v t="${6:-0}" 'BEGIN {
    pi = atan2(0, -1); s = "polygon"
    for (i = 0; i < 2 * n; i++) {
      r = (i % 2 == 0) ? r1 : r2; a = (i * pi / n) + t * pi / 180 - pi / 2
      s = s sprintf(" %.1f,%.1f", cx + r * cos(a), cy + r * sin(a))
    }
    print s }'
}
# A ring of n spokes from the centre, each line "line cx,cy x,y".
spokes() {
  awk -v cx="$1" -v cy="$2" -v n="$3" -v r="$4" -v t="${5:-0}" 'BEGIN {
    pi = atan2(0, -1)
    for (i = 0; i < n; i++) { a = i * 2 * pi / n + t * pi / 180
      printf "line %d,%d %.1f,%.1f\n", cx, cy, cx + r * cos(a), cy + r * sin(a) } }'
}
# A closed ring of n corners at radius r.
ring() {
  awk -v cx="$1" -v cy="$2" -v n="$3" -v r="$4" -v t="${5:-0}" 'BEGIN {
    pi = atan2(0, -1); s = "polygon"
    for (i = 0; i < n; i++) { a = i * 2 * pi / n + t * pi / 180
      s = s sprintf(" %.1f,%.1f", cx + r * cos(a), cy + r * sin(a)) }
    print s }'
}

# Every glyph draws in a 128 px box around (64,64) with $F its ink, $A its accent, $O its outline and
# $SW the outline width. Lines are drawn twice, dark and wide under light and narrow, to stay bold.
line2() {  # width mvg...
  local w=$1; shift
  echo "fill none stroke $O stroke-width $((w + SW)) $* stroke $F stroke-width $w $* fill $F"
}
solid() { echo "stroke $O stroke-width $SW fill ${1}"; }

g_dagger() {
  solid "$F"; echo "polygon 64,6 75,22 72,80 56,80 53,22"
  echo "stroke $O stroke-width 2 line 64,18 64,72"
  solid "$A"; echo "roundrectangle 36,78 92,90 4,4"
  solid "$WOOD"; echo "roundrectangle 57,90 71,112 3,3"
  solid "$A"; echo "circle 64,117 64,124"
}
g_sword() {
  solid "$F"; echo "polygon 64,0 77,16 77,80 51,80 51,16"
  echo "stroke $O stroke-width 2 line 64,14 64,74"
  solid "$A"; echo "roundrectangle 30,78 98,92 5,5"
  solid "$WOOD"; echo "roundrectangle 57,92 71,114 3,3"
  solid "$A"; echo "circle 64,119 64,127"
}
g_sword_broken() {
  solid "$F"; echo "polygon 51,50 60,44 66,52 77,46 77,80 51,80"
  echo "push graphic-context translate 10,-6 rotate 16 polygon 64,2 77,18 77,34 68,42 60,34 51,40 51,18 pop graphic-context"
  solid "$A"; echo "roundrectangle 30,78 98,92 5,5"
  solid "$WOOD"; echo "roundrectangle 57,92 71,114 3,3"
  solid "$A"; echo "circle 64,119 64,127"
}
g_spear() {
  solid "$WOOD"; echo "roundrectangle 58,36 70,126 4,4"
  solid "$A"; echo "rectangle 54,40 74,50"
  solid "$F"; echo "polygon 64,0 84,30 64,46 44,30"
}
g_axe() {
  solid "$WOOD"; echo "roundrectangle 58,10 70,124 4,4"
  solid "$F"; echo "path 'M 64,18 Q 116,8 116,48 Q 116,88 64,78 Z'"
  echo "polygon 60,30 30,42 60,54"
}
g_hammer() {
  solid "$WOOD"; echo "roundrectangle 57,46 71,124 4,4"
  solid "$F"; echo "roundrectangle 18,12 110,54 8,8"
  solid "$A"; echo "rectangle 52,12 76,54"
}
g_fist() {
  solid "$F"; echo "roundrectangle 28,40 98,108 20,20"
  echo "stroke $O stroke-width 4 line 46,42 46,66 line 63,40 63,66 line 80,42 80,66"
  solid "$F"; echo "roundrectangle 22,62 72,82 10,10"
  solid "$A"; echo "roundrectangle 38,104 90,124 4,4"
}
g_palm() {
  solid "$F"
  echo "roundrectangle 36,20 50,70 7,7 roundrectangle 51,8 65,66 7,7 roundrectangle 66,12 80,66 7,7"
  echo "roundrectangle 81,24 95,70 7,7"
  echo "push graphic-context translate 34,82 rotate -40 roundrectangle -22,-8 18,8 8,8 pop graphic-context"
  echo "roundrectangle 34,56 96,114 18,18"
}
g_arrow() {
  solid "$WOOD"; echo "rectangle 59,28 69,110"
  solid "$A"; echo "polygon 59,88 42,104 42,124 59,110 polygon 69,88 86,104 86,124 69,110"
  solid "$F"; echo "polygon 64,0 86,36 64,28 42,36"
}
g_arrows() {
  local x
  for x in 30 64 98; do
    echo "push graphic-context translate $x,$((x == 64 ? 70 : 58)) rotate 180 scale 0.6,0.6 translate -64,-64"
    g_arrow
    echo "pop graphic-context"
  done
}
g_crosshair() {
  line2 7 "circle 64,64 64,30"
  line2 7 "line 64,4 64,44 line 64,84 64,124 line 4,64 44,64 line 84,64 124,64"
  solid "$A"; echo "circle 64,64 64,74"
}
g_drop() {
  solid "$F"; echo "path 'M 64,8 C 64,8 26,58 26,82 A 38,38 0 0 0 102,82 C 102,58 64,8 64,8 Z'"
  echo "stroke none fill #ffffff fill-opacity 0.55 ellipse 48,84 7,12 0,360 fill-opacity 1"
}
g_spit() {
  echo "push graphic-context translate 80,64 rotate -90 scale 0.72,0.72 translate -64,-64"; g_drop
  echo "pop graphic-context"
  solid "$F"; echo "circle 26,40 26,47 circle 16,66 16,75 circle 28,90 28,96 circle 42,58 42,63"
}
g_shield() {
  solid "$F"; echo "path 'M 64,8 L 108,24 L 104,70 Q 94,104 64,120 Q 34,104 24,70 L 20,24 Z'"
  solid "$A"; echo "path 'M 64,30 L 90,39 L 87,68 Q 81,88 64,98 Q 47,88 41,68 L 38,39 Z'"
}
g_shield_broken() {
  g_shield
  echo "stroke $O stroke-width $((SW + 4)) fill none polyline 58,6 72,38 52,62 74,86 60,122"
}
g_battery() {
  solid "$F"; echo "roundrectangle 14,32 102,96 10,10 roundrectangle 100,50 116,78 4,4"
  solid "$O"; echo "rectangle 26,44 90,84"
  echo "stroke none fill #e0483a rectangle 32,50 46,78"
}
g_hourglass() {
  solid "$F"; echo "polygon 34,18 94,18 70,64 94,110 34,110 58,64"
  echo "stroke none fill $A polygon 46,34 82,34 64,58 polygon 64,84 86,108 42,108"
  solid "$A"; echo "roundrectangle 24,6 104,20 5,5 roundrectangle 24,108 104,122 5,5"
}
g_spiral() {
  line2 10 "path 'M 64,64 a 7,7 0 0 1 14,0 a 14,14 0 0 1 -28,0 a 21,21 0 0 1 42,0 a 28,28 0 0 1 -56,0 a 35,35 0 0 1 70,0 a 42,42 0 0 1 -84,0'"
}
g_stars() {
  line2 6 "ellipse 64,74 54,22 0,360"
  solid "$F"
  star 30 60 5 28 13; star 98 60 5 28 13; star 64 96 5 28 13
}
g_cloud() {
  local c="circle 44,76 44,98 circle 66,56 66,86 circle 90,76 90,98 roundrectangle 20,72 112,100 14,14"
  echo "stroke $O stroke-width $((SW * 2)) fill $O $c"
  echo "stroke none fill $F $c"
  echo "fill none stroke $O stroke-width 4 path 'M 36,112 L 28,124 M 64,112 L 56,126 M 92,112 L 84,124'"
}
g_eye() {
  solid "$F"; echo "path 'M 4,64 Q 64,4 124,64 Q 64,124 4,64 Z'"
  solid "$A"; echo "circle 64,64 64,88"
  echo "stroke none fill $O circle 64,64 64,76 fill #ffffff circle 72,56 72,61"
}
g_bolt() { solid "$F"; echo "polygon 78,2 26,72 60,72 44,126 104,48 70,48 92,2"; }
g_chevrons() {
  solid "$F"
  echo "polygon 6,18 36,18 72,64 36,110 6,110 42,64 polygon 52,18 82,18 118,64 82,110 52,110 88,64"
}
g_wing() {
  solid "$F"
  echo "path 'M 10,108 C 10,60 40,20 118,10 C 112,30 100,38 86,42 C 102,46 96,60 80,62 C 92,68 86,80 68,82 C 76,90 64,100 48,98 C 36,106 24,108 10,108 Z'"
  echo "fill none stroke $O stroke-width 4 path 'M 22,96 Q 50,60 96,28 M 30,100 Q 60,80 80,62 M 40,102 Q 56,92 68,82'"
}
g_heart() {
  solid "$F"; echo "path 'M 64,112 C 18,80 8,50 24,32 C 40,14 58,24 64,40 C 70,24 88,14 104,32 C 120,50 110,80 64,112 Z'"
  echo "stroke none fill #ffffff fill-opacity 0.5 ellipse 38,46 8,12 0,360 fill-opacity 1"
}
g_star8() {
  solid "$F"; star 64 64 8 62 28 22
  solid "$A"; star 64 64 8 30 14 0
}
g_gem() {
  solid "$F"; echo "polygon 38,16 90,16 116,46 64,118 12,46"
  echo "fill none stroke $O stroke-width 3 polyline 12,46 116,46 line 38,16 52,46 line 90,16 76,46"
  echo "line 52,46 64,118 line 76,46 64,118 line 64,16 52,46 line 64,16 76,46"
}
g_grin() {
  solid '#8a2a3a'; echo "path 'M 10,40 Q 64,72 118,40 Q 108,114 64,114 Q 20,114 10,40 Z'"
  solid '#fffaf0'; echo "path 'M 20,50 Q 64,78 108,50 L 104,66 Q 64,90 24,66 Z'"
  echo "stroke $O stroke-width 3 line 42,64 42,82 line 64,70 64,88 line 86,64 86,82"
  line2 6 "path 'M 4,44 Q 8,30 20,30 M 124,44 Q 120,30 108,30'"
}
g_ghost() {
  solid "$F"; echo "path 'M 22,122 L 22,56 Q 22,8 64,8 Q 106,8 106,56 L 106,122 L 92,108 L 78,122 L 64,108 L 50,122 L 36,108 Z'"
  echo "stroke none fill $O ellipse 48,52 8,12 0,360 ellipse 80,52 8,12 0,360 ellipse 64,82 8,11 0,360"
}
g_flame() {
  solid "$F"; echo "path 'M 64,4 C 82,34 106,48 106,82 C 106,108 88,124 64,124 C 40,124 22,108 22,82 C 22,60 34,48 44,34 C 46,52 52,60 58,62 C 56,40 58,22 64,4 Z'"
  solid "$A"; echo "path 'M 64,58 C 76,74 88,84 88,98 C 88,112 78,120 64,120 C 50,120 40,112 40,98 C 40,86 54,76 64,58 Z'"
}
g_jaws() {
  solid "$F"
  echo "polygon 8,22 120,22 120,58 110,58 100,80 90,58 78,58 68,84 58,58 46,58 36,80 26,58 8,58"
  echo "polygon 8,106 120,106 120,76 110,76 100,56 90,76 78,76 68,52 58,76 46,76 36,56 26,76 8,76"
}
g_claws() {
  local d
  for d in -24 0 24; do
    echo "push graphic-context translate $d,$((d / 2))"
    solid "$F"; echo "path 'M 18,104 Q 48,64 100,14 Q 72,70 30,112 Z'"
    echo "pop graphic-context"
  done
}
g_shout() {
  solid '#3a1420'; echo "ellipse 64,64 26,36 0,360"
  echo "stroke none fill #fffaf0 rectangle 46,34 82,44 rectangle 46,84 82,94"
  line2 8 "path 'M 28,36 Q 14,64 28,92 M 100,36 Q 114,64 100,92'"
  line2 8 "path 'M 12,20 Q -6,64 12,108 M 116,20 Q 134,64 116,108'"
}
g_horn() {
  solid "$F"; echo "path 'M 8,74 Q 20,52 48,50 L 104,14 Q 120,64 104,114 L 48,80 Q 24,82 8,74 Z'"
  solid "$A"; echo "path 'M 100,10 Q 118,64 100,118 L 112,120 Q 128,64 112,8 Z'"
  solid "$A"; echo "rectangle 44,50 54,80"
}
g_quake() {
  solid "$F"; echo "polygon 2,82 126,82 126,126 2,126"
  echo "stroke $O stroke-width 6 fill none polyline 64,82 54,98 70,108 60,126 polyline 30,82 24,100 polyline 96,82 104,102"
  solid "$A"; echo "polygon 14,70 28,50 40,72 polygon 86,70 100,44 114,66 polygon 52,46 64,30 74,48"
  line2 5 "line 64,4 64,20 line 30,16 38,32 line 98,16 90,32"
}
g_web() {
  line2 4 "$(spokes 64 64 8 62 22 | tr '\n' ' ')"
  line2 4 "fill none $(ring 64 64 8 20 22) $(ring 64 64 8 40 22) $(ring 64 64 8 60 22)"
  solid "$A"; echo "circle 64,64 64,72"
}
g_flask() {
  solid '#dff1f2'; echo "rectangle 52,10 76,46 circle 64,82 64,124"
  solid "$A"; echo "path 'M 27,86 Q 64,70 101,86 A 37,37 0 0 1 27,86 Z'"
  solid "$WOOD"; echo "roundrectangle 48,2 80,18 4,4"
  echo "stroke none fill #ffffff circle 52,98 52,103 circle 74,90 74,93 circle 44,70 44,74"
}
g_lantern() {
  line2 5 "circle 64,10 64,18"
  solid "#fff2a8"; echo "roundrectangle 38,30 90,102 10,10"
  echo "stroke none fill #ff9a2a path 'M 64,46 C 72,60 78,68 78,78 C 78,88 72,94 64,94 C 56,94 50,88 50,78 C 50,68 58,60 64,46 Z'"
  echo "stroke $O stroke-width 4 line 51,32 51,100 line 77,32 77,100"
  solid "$A"; echo "polygon 34,32 94,32 82,16 46,16 roundrectangle 32,100 96,114 4,4"
}
g_medic() {
  line2 7 "path 'M 44,38 L 44,20 L 84,20 L 84,38'"
  solid "$F"; echo "roundrectangle 12,36 116,114 12,12"
  solid '#d8333a'; echo "polygon 55,48 73,48 73,66 91,66 91,84 73,84 73,102 55,102 55,84 37,84 37,66 55,66"
}
g_flag() {
  solid "$WOOD"; echo "roundrectangle 18,6 30,126 4,4"
  solid "$F"; echo "path 'M 30,14 L 118,14 L 98,42 L 118,70 L 30,70 Z'"
  solid "$A"; star 62 42 5 18 8; echo "circle 24,8 24,16"
}
g_skull() {
  solid "$F"; echo "roundrectangle 38,78 90,116 10,10 circle 64,52 64,96"
  echo "stroke none fill $O circle 46,56 46,68 circle 82,56 82,68 polygon 64,70 57,84 71,84"
  echo "stroke $O stroke-width 3 line 52,98 52,116 line 64,98 64,116 line 76,98 76,116"
}
g_paw() {
  solid "$F"; echo "ellipse 64,88 32,26 0,360 ellipse 26,54 11,15 0,360 ellipse 50,30 12,16 0,360"
  echo "ellipse 78,30 12,16 0,360 ellipse 102,54 11,15 0,360"
  line2 5 "path 'M 6,120 Q 20,100 16,84'"
}
g_fang() {
  solid "$F"; echo "path 'M 30,8 Q 100,4 98,34 Q 92,82 50,124 Q 66,74 30,8 Z'"
  solid "$A"; echo "path 'M 30,8 Q 100,4 98,34 Q 70,26 30,8 Z'"
}
g_fangs() {
  solid '#c0344a'; echo "path 'M 6,16 Q 64,56 122,16 L 122,40 Q 64,80 6,40 Z'"
  solid "$F"; echo "polygon 26,40 38,106 52,50 polygon 76,50 90,106 102,40"
}
g_pawn() {  # x y scale fill
  echo "push graphic-context translate $1,$2 scale $3,$3"
  solid "$4"; echo "path 'M -24,34 Q -22,-4 0,-10 Q 22,-4 24,34 Z' circle 0,-26 0,-10"
  echo "pop graphic-context"
}
g_pawns() {
  g_pawn 22 78 0.8 "$BG2"; g_pawn 106 78 0.8 "$BG2"; g_pawn 64 70 1.3 "$A"
  solid "$F"; echo "polygon 52,2 76,2 64,18"
}
g_mask() {
  solid "$F"; echo "path 'M 4,46 Q 30,24 64,44 Q 98,24 124,46 Q 120,90 86,88 Q 70,86 64,72 Q 58,86 42,88 Q 8,90 4,46 Z'"
  echo "stroke none fill $O ellipse 40,58 13,9 0,360 ellipse 88,58 13,9 0,360"
  line2 5 "path 'M 64,44 Q 60,20 76,10'"
}
g_boot() {
  solid "$F"; echo "path 'M 38,6 L 78,6 L 78,66 Q 118,68 120,98 L 120,112 L 38,112 Z'"
  solid "$O"; echo "rectangle 38,106 120,120"
  solid "$A"; echo "rectangle 34,6 82,22"
  line2 5 "line 2,50 26,50 line 8,74 28,74"
}
g_wind() {
  line2 9 "path 'M 8,36 L 80,36 Q 100,36 100,22 Q 100,8 84,10'"
  line2 9 "path 'M 8,64 L 100,64 Q 122,64 120,84 Q 116,102 98,96'"
  line2 9 "path 'M 22,92 L 58,92 Q 76,92 74,108 Q 72,122 56,116'"
}
g_snowflake() {
  local a
  line2 8 "$(spokes 64 64 6 58 30 | tr '\n' ' ')"
  for a in 30 90 150 210 270 330; do
    line2 6 "$(awk -v a="$a" 'BEGIN { pi = atan2(0, -1); r = 36; x = 64 + r * cos(a * pi / 180); y = 64 + r * sin(a * pi / 180)
      for (s = -1; s <= 1; s += 2) { b = (a + s * 40) * pi / 180
        printf "line %.1f,%.1f %.1f,%.1f ", x, y, x + 18 * cos(b), y + 18 * sin(b) } }')"
  done
}
g_sun() {
  solid "$A"; star 64 64 12 62 36 0
  solid "$F"; echo "circle 64,64 64,94"
}
g_lift() {
  solid "$F"; echo "circle 64,42 64,76"
  line2 7 "line 40,88 40,112 line 64,90 64,124 line 88,88 88,112"
  solid "$A"; echo "polygon 64,0 80,14 48,14"
}
g_choke() {
  line2 14 "circle 64,64 64,30"
  solid "$A"; echo "polygon 2,64 26,48 26,80 polygon 126,64 102,48 102,80 polygon 64,2 48,22 80,22"
}
g_stinger() {
  solid "$F"; echo "polygon 64,126 54,70 74,70"
  solid "$A"; echo "ellipse 64,46 30,38 0,360"
  echo "stroke none fill $O rectangle 36,34 92,44 rectangle 36,56 92,64"
  solid '#dff1f2'; echo "ellipse 30,16 18,10 -30,330"
}
g_tail() {
  solid "$F"; echo "path 'M 8,120 Q 4,28 80,24 Q 124,24 118,70 L 106,58 L 98,82 Q 102,44 78,44 Q 30,46 30,120 Z'"
  line2 5 "path 'M 104,96 L 122,110 M 88,102 L 100,122'"
}
g_slime() {
  solid "$F"; echo "path 'M 10,108 Q 8,70 32,58 Q 38,18 66,18 Q 94,18 98,52 Q 122,66 116,108 Z'"
  echo "ellipse 28,112 7,10 0,360 ellipse 96,114 6,8 0,360"
  echo "stroke none fill $O circle 52,66 52,74 circle 82,66 82,74"
  echo "fill #ffffff fill-opacity 0.55 ellipse 52,34 10,6 -30,330 fill-opacity 1"
}
g_worm() {
  solid "$F"
  echo "circle 20,104 20,118 circle 36,82 36,98 circle 58,70 58,87 circle 82,72 82,89 circle 102,50 102,72"
  echo "stroke none fill $O circle 96,46 96,51 circle 110,46 110,51"
}
g_bubbles() {
  solid "$F"; echo "circle 42,86 42,118 circle 86,62 86,88 circle 92,106 92,122 circle 48,36 48,50"
  echo "stroke none fill #ffffff fill-opacity 0.5 circle 32,76 32,84 circle 78,52 78,58 fill-opacity 1"
}
g_chalice() {
  solid "$A"; echo "path 'M 26,30 L 102,30 Q 102,80 64,84 Q 26,80 26,30 Z' rectangle 58,82 70,104 ellipse 64,112 30,9 0,360"
  solid '#c0243a'; echo "ellipse 64,32 36,7 0,360"
  echo "path 'M 64,-4 C 64,-4 54,10 54,16 A 10,10 0 0 0 74,16 C 74,10 64,-4 64,-4 Z'"
}
g_book() {
  solid "$F"; echo "polygon 6,28 62,38 62,116 6,104 polygon 66,38 122,28 122,104 66,116"
  echo "stroke $O stroke-width 3 line 16,48 52,54 line 16,62 52,68 line 16,76 52,82 line 76,54 112,48"
  echo "line 76,68 112,62 line 76,82 112,76"
}
g_pot() {
  line2 5 "path 'M 46,36 Q 38,24 46,10 M 64,36 Q 56,22 64,6 M 82,36 Q 74,24 82,10'"
  solid "$A"; echo "path 'M 24,52 L 104,52 Q 112,114 64,116 Q 16,114 24,52 Z'"
  solid "$F"; echo "roundrectangle 16,42 112,56 6,6"
}
g_tree() {
  solid "$WOOD"; echo "polygon 54,70 74,70 80,124 48,124"
  local c="circle 64,40 64,72 circle 36,62 36,86 circle 92,62 92,86"
  echo "stroke $O stroke-width $((SW * 2)) fill $O $c"
  echo "stroke none fill $F $c"
  solid "$A"; echo "circle 64,44 64,52"
}
g_lotus() {
  line2 5 "ellipse 64,22 28,8 0,360"
  local r
  for r in -70 70 -35 35 0; do
    echo "push graphic-context translate 64,116 rotate $r translate -64,-116"
    solid "$([ "$r" = 0 ] && echo "$F" || echo "$A")"; echo "path 'M 64,116 Q 34,78 64,40 Q 94,78 64,116 Z'"
    echo "pop graphic-context"
  done
}
g_shell() {
  solid "$F"; echo "path 'M 8,100 Q 8,12 64,12 Q 120,12 120,100 Z'"
  echo "stroke $O stroke-width 4 fill none $(ring 64 62 6 20 0)"
  echo "line 84,62 112,72 line 44,62 16,72 line 74,45 86,20 line 54,45 42,20 line 74,79 80,100 line 54,79 48,100"
  solid "$A"; echo "roundrectangle 2,94 126,110 6,6"
}
g_mountain() {
  solid "$F"; echo "polygon 2,118 46,26 70,62 84,44 126,118"
  solid '#ffffff'; echo "polygon 46,26 58,48 50,44 42,54 34,46"
  solid "$A"; echo "rectangle 2,112 126,124"
}
g_drain() {
  echo "push graphic-context translate 54,64 scale 0.72,0.72 translate -64,-64"; g_bolt
  echo "pop graphic-context"
  line2 8 "path 'M 96,22 Q 126,70 84,108'"
  solid "$A"; echo "polygon 70,116 96,96 94,122"
}
g_dumbbell() {
  solid "$A"; echo "roundrectangle 20,56 108,72 4,4"
  solid "$F"; echo "roundrectangle 6,30 26,98 6,6 roundrectangle 24,20 46,108 6,6"
  echo "roundrectangle 102,30 122,98 6,6 roundrectangle 82,20 104,108 6,6"
}
g_bull() {
  solid '#efe6d2'; echo "path 'M 38,46 Q 4,42 8,8 Q 22,30 46,30 Z' path 'M 90,46 Q 124,42 120,8 Q 106,30 82,30 Z'"
  solid "$F"; echo "path 'M 34,38 Q 64,26 94,38 L 90,92 Q 64,126 38,92 Z'"
  solid "$A"; echo "ellipse 64,98 20,14 0,360"
  echo "stroke none fill $O circle 56,98 56,103 circle 72,98 72,103 circle 50,60 50,66 circle 78,60 78,66"
}
g_daggers_x() {
  echo "push graphic-context translate 64,64 rotate -35 translate -64,-64"; g_dagger; echo "pop graphic-context"
  echo "push graphic-context translate 64,64 rotate 35 translate -64,-64"; g_dagger; echo "pop graphic-context"
}
g_daggers_2() {
  echo "push graphic-context translate -18,0"; g_dagger; echo "pop graphic-context"
  echo "push graphic-context translate 18,10"; g_dagger; echo "pop graphic-context"
}
g_smite() {
  g_sun
  echo "push graphic-context translate 64,64 rotate -30 scale 0.8,0.8 translate -64,-64"; g_hammer
  echo "pop graphic-context"
}

g_up() { solid "$F"; echo "polygon 64,4 112,56 80,56 80,122 48,122 48,56 16,56"; }
g_down() { solid "$F"; echo "polygon 64,124 112,72 80,72 80,6 48,6 48,72 16,72"; }
g_face() {
  solid "$F"; echo "circle 64,64 64,6"
  echo "stroke none fill $O ellipse 44,46 8,12 0,360 ellipse 84,46 8,12 0,360"
  echo "path 'M 28,70 Q 64,110 100,70 Q 64,86 28,70 Z'"
}

# Badge of one effect, in the colours its effect icon wears in battle: glyph, ink, and whether it helps
# (green rim), hurts (red rim), draws the foes (orange) or staggers (yellow).
badge_info() {
  case $1 in
    bleed) echo "drop #f22938 bad" ;; toxin) echo "bubbles #94eb52 bad" ;;
    open) echo "shield_broken #ccd1e0 bad" ;; weak) echo "down #ffc7bd bad" ;;
    sapped) echo "battery #d6dbe6 bad" ;; slow) echo "hourglass #dbebf5 bad" ;;
    dazed) echo "stars #ffe659 bad" ;; warp) echo "spiral #db85ff bad" ;;
    dulled) echo "cloud #b8bdcc bad" ;; haunt) echo "ghost #ede8ff bad" ;;
    tough) echo "shield #c7d9f5 good" ;; aware) echo "eye #f7f5eb good" ;;
    amped) echo "up #ff9e38 good" ;; wired) echo "bolt #ffe64d good" ;;
    quick) echo "chevrons #ffeb73 good" ;; fleet) echo "wing #c2f2ff good" ;;
    heart) echo "heart #f55c75 good" ;; lucid) echo "gem #ccb3ff good" ;;
    grin) echo "face #ffd64d good" ;; heat) echo "flame #ff8c26 heat" ;;
    stagger) echo "star8 #ffdb47 jolt" ;;
    *) echo "unknown badge $1" >&2; exit 1 ;;
  esac
}

place() {  # cx cy scale turn outline glyph
  echo "push graphic-context translate $1,$2 rotate $4 scale $3,$3 translate -64,-64"
  SW=$5 "g_$6"
  echo "pop graphic-context"
}

badge() {  # cx cy effect
  local glyph ink kind rim inner
  read -r glyph ink kind <<<"$(badge_info "$3")"
  case $kind in
    good) rim='#5ccc80' inner='#1a4233' ;; bad) rim='#e0525c' inner='#4d1420' ;;
    heat) rim='#ff8529' inner='#4d1c0a' ;; *) rim='#f7c738' inner='#523d0f' ;;
  esac
  echo "stroke $INK_DARK stroke-width 8 fill none circle $1,$2 $(($1 + 24)),$2"
  echo "stroke $rim stroke-width 4 fill $inner circle $1,$2 $(($1 + 23)),$2"
  F=$ink A='#f6d36b' place "$1" "$2" 0.34 0 10 "$glyph"
}

# One library's tile: dark rim, a lit middle, and its ink ($F) and accent ($A) for the glyphs.
scheme() {
  case $1 in
    bandit)  BG1='#251a38' BG2='#5e4282' F='#efe6d2' A='#d8a84a' ;;
    brute)   BG1='#3a170f' BG2='#93402a' F='#f2e2cc' A='#e0a040' ;;
    jester)  BG1='#360c38' BG2='#a52c90' F='#ffe66a' A='#6ad8c8' ;;
    monk)    BG1='#45260a' BG2='#c9801f' F='#fff2d4' A='#ffd25a' ;;
    ranger)  BG1='#12301b' BG2='#3f7d3a' F='#efe8cf' A='#c9a46a' ;;
    reaper)  BG1='#12170f' BG2='#4f5e2a' F='#dfe8c8' A='#9ad04a' ;;
    base)    BG1='#1c242e' BG2='#4c5d72' F='#eef0f2' A='#c8a060' ;;
    monster) BG1='#28140c' BG2='#733c1f' F='#efe0c4' A='#c84a3a' ;;
    extra)   BG1='#0d282c' BG2='#2e747c' F='#e8f6f2' A='#f0c050' ;;
    chief)   BG1='#0f1838' BG2='#2f4ca0' F='#fff0c0' A='#f0c040' ;;
  esac
  O=$INK_DARK
}

# skill: library name glyph turn ink group badges... ("-" keeps the library's ink, "#ink/#accent" sets
# both; group "all" adds
# two fainter copies behind, for a skill that reaches every foe or friend).
skill() {
  local lib=$1 name=$2 glyph=$3 turn=$4 ink=$5 group=$6; shift 6
  scheme "$lib"
  if [ "$ink" != - ]; then F=${ink%%/*}; [ "$ink" != "$F" ] && A=${ink#*/}; fi
  local mvg
  mvg="stroke $O stroke-width 4 fill $BG1 roundrectangle 2,2 125,125 20,20
    stroke none fill $BG2 fill-opacity 0.85 circle 64,60 64,122 fill-opacity 0.35 circle 64,60 64,6 fill-opacity 1
    fill none stroke #ffffff stroke-opacity 0.18 stroke-width 3 roundrectangle 7,7 120,120 16,16 stroke-opacity 1"
  local cx=64 cy=64 sc=0.78
  [ $# -gt 0 ] && { cx=58; cy=56; sc=0.7; }
  if [ "$group" = all ]; then
    mvg+=" fill-opacity 0.55 stroke-opacity 0.55 $(place 28 $((cy + 4)) 0.46 "$turn" 7 "$glyph")"
    mvg+=" $(place 100 $((cy + 4)) 0.46 "$turn" 7 "$glyph") fill-opacity 1 stroke-opacity 1"
    sc=0.64
  fi
  mvg+=" $(place $cx $cy $sc "$turn" 6 "$glyph")"
  [ $# -ge 1 ] && mvg+=" $(badge 98 98 "$1")"
  [ $# -ge 2 ] && mvg+=" $(badge 98 30 "$2")"
  mkdir -p "$out/$lib"
  convert -size 128x128 xc:none -draw "$mvg" -resize ${S}x${S} -depth 8 -dither None -colors 255 -strip \
    -define png:exclude-chunks=date,time -define png:compression-level=9 "$out/$lib/$name.png"
}

skill bandit backstab dagger 200 - one bleed
skill bandit pounce paw -15 - one open stagger
skill bandit fox_fang fang 0 - one grin
skill bandit double_stab daggers_x 0 - one open
skill bandit venomize dagger 30 '#b8f08a' one toxin
skill bandit curse_of_scurvy skull 0 - one sapped weak
skill bandit roast flame 0 '#ff8c26/#ffe05a' one
skill bandit palm_strike palm 0 - one stagger

skill base pierce spear 45 - one
skill base float lift 0 - one slow
skill base sting stinger 0 - one toxin
skill base choke choke 0 - one stagger
skill base strike sword 40 - one stagger
skill base stab daggers_2 35 - one
skill base shove palm 70 - one open
skill base smash hammer -30 - one stagger
skill base punch fist 0 - one tough

skill brute bullforce bull 0 - one stagger open
skill brute quake quake 0 - one stagger
skill brute shatter_blows fist 0 - all stagger
skill brute intimidate shout 0 - one weak heat
skill brute stable_stance mountain 0 - one tough aware
skill brute brace shield 0 - one heat
skill brute single_out pawns 0 - one open
skill brute sever axe 20 - one bleed

skill chief amp_up up 0 '#ff9e38' one
skill chief expose shield_broken 0 - one
skill chief harangue horn 0 - one warp dazed
skill chief surge chevrons 0 '#ffeb73' one
skill chief weaken sword_broken 0 - one sapped
skill chief rattle star8 0 '#ffd84a' one
skill chief dull cloud 0 '#b9b9c8' one
skill chief reinforce shield 0 '#9fb4c8' one
skill chief revitalize heart 0 '#ff5a6e' one heat
skill chief rally flag 0 - one fleet
skill chief bolster shield 0 '#9fb4c8' all
skill chief smite smite 0 - one stagger
skill chief poison_flask flask 0 '#fff0c0/#72d04a' all toxin
skill chief field_medic medic 0 - one tough
skill chief fairy_lantern lantern 0 - one aware

skill extra second_wind wind 0 - one quick lucid
skill extra flash_bang sun 0 '#ffffff' one dazed
skill extra war_cry horn 0 - one heart fleet
skill extra cheap_shot boot 0 - one open

skill jester mania grin 0 - one amped fleet
skill jester gun_show dumbbell -20 - one heat
skill jester confounding_web web 0 - one slow dazed
skill jester brain_freeze snowflake 0 '#bfeeff' one warp
skill jester slimify slime 0 '#8be05a' one slow weak
skill jester neck_bite fangs 0 '#ffffff' one bleed
skill jester creep mask 0 - one quick grin
skill jester energy_drain drain 0 - one dulled amped

skill monk sacred_stance lotus 0 - one lucid tough
skill monk kiai shout 0 - one stagger
skill monk divine_haste wing 0 - one quick wired
skill monk consult book 0 - one aware grin
skill monk deincarnate ghost 0 '#dfe8ff' one
skill monk pot_of_piety pot 0 - one heart
skill monk repreive sun 0 - one tough
skill monk "tree_god's_gift" tree 0 '#7fd05a' one lucid heart

skill monster bite jaws 0 - one bleed
skill monster claw_swipe claws 0 - one
skill monster spit_venom spit 0 '#72d04a' one toxin
skill monster roar shout 0 - one dazed heat
skill monster thrash tail 0 - one stagger
skill monster harden_shell shell 0 - one tough

skill ranger parasite arrow 45 - one toxin
skill ranger silencing_ooze flask 0 '#efe8cf/#a66ad8' one warp slow
skill ranger snipe arrow 90 - one stagger
skill ranger volley arrows 0 - one
skill ranger pinning_shot arrow 180 - one slow
skill ranger hunters_mark crosshair 0 - one open
skill ranger trailblaze boot 0 - one fleet quick

skill reaper parasite worm 0 - one toxin heart
skill reaper silencing_ooze slime 0 - one dulled dazed
skill reaper vampirize fangs 0 '#ffffff' one heart
skill reaper toxic_spew spit 0 '#9ad04a' all toxin
skill reaper putrid_boil bubbles 0 '#b8d050' one toxin sapped
skill reaper blood_ritual chalice 0 - one bleed amped
