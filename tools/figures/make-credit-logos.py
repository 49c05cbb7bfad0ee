#!/usr/bin/env python3
# Writes the two credit logos of the slot-select screen, data/figures/ui/made_with_*.figure.json.
# Run from the repository root.
import json, math
def circle(r, n=20, cx=0, cy=0):
    pts=[]
    for i in range(n):
        a=2*math.pi*i/n
        pts += [round(cx+r*math.cos(a),2), round(cy+r*math.sin(a),2)]
    return pts
def ellipse(rx, ry, n=16, cx=0, cy=0):
    pts=[]
    for i in range(n):
        a=2*math.pi*i/n
        pts += [round(cx+rx*math.cos(a),2), round(cy+ry*math.sin(a),2)]
    return pts
def shape(parts): return {"parts": parts}
def part(points, fill, outline="1a1420", w=2): return {"points": points, "fill": fill, "outline": outline, "outline_width": w}

# Pavo: a peacock's head before a spinning fan of feathers.
fan=[]
for i in range(8):
    a=2*math.pi*i/8
    cx, cy = 22*math.cos(a), 22*math.sin(a)
    fan.append(part(circle(7,8,round(cx,2),round(cy,2)), ["2f8f83","3c6fb0"][i%2], "15303a", 2))
    fan.append({"points": circle(3,6,round(cx,2),round(cy,2)), "fill": "e8c547"})
pavo={
 "figure":1,"name":"made_with_pavo","default_mix":0.1,
 "bones":[{"name":"root"},{"name":"fan","parent":"root","y":-32},{"name":"head","parent":"root","y":-32},
          {"name":"eyeL","parent":"head","x":-6,"y":-3},{"name":"eyeR","parent":"head","x":6,"y":-3},
          {"name":"mouth","parent":"head","y":7}],
 "slots":[{"name":"fan","bone":"fan","attachment":"fan"},{"name":"head","bone":"head","attachment":"head"},
          {"name":"eyeL","bone":"eyeL","attachment":"eye"},{"name":"eyeR","bone":"eyeR","attachment":"eye"},
          {"name":"mouth","bone":"mouth","attachment":"beak"}],
 "skins":[{"name":"default","attachments":{
   "fan":{"fan":shape(fan)},
   "head":{"head":shape([part(circle(14,12),"2c5fa8","101828",2)])},
   "eyeL":{"eye":shape([part(ellipse(3,3.5,10),"ffffff","101828",1),part(circle(1.5,8),"101010","101010",0.1)])},
   "eyeR":{"eye":shape([part(ellipse(3,3.5,10),"ffffff","101828",1),part(circle(1.5,8),"101010","101010",0.1)])},
   "mouth":{"beak":shape([part([-4,-2,4,-2,0,5],"f0b030","5a3a10",1)])}}}],
 "animations":[
   {"name":"spin","duration":6,"bones":{"fan":{"rotate":[{"time":0,"angle":0},{"time":3,"angle":180},{"time":6,"angle":360}]}}},
   {"name":"mwpv","duration":2,"bones":{"head":{"rotate":[{"time":0,"angle":0},{"time":1,"angle":4},{"time":2,"angle":0}]}}},
   {"name":"mouth","duration":0.6,"bones":{"head":{"rotate":[{"time":0,"angle":0},{"time":0.15,"angle":-8},{"time":0.3,"angle":8},{"time":0.45,"angle":-4},{"time":0.6,"angle":0}]}}},
   {"name":"eyeL","duration":0.5,"bones":{"head":{"rotate":[{"time":0,"angle":0},{"time":0.25,"angle":-10},{"time":0.5,"angle":0}]}}},
   {"name":"eyeR","duration":0.5,"bones":{"head":{"rotate":[{"time":0,"angle":0},{"time":0.25,"angle":10},{"time":0.5,"angle":0}]}}}]}
# Marrow: a dancing bone inside a spinning ring. The logos move by turning bones only.
bone_pts = [-16,-3, 16,-3, 16,3, -16,3]
knob=lambda cx,cy: part(circle(4,8,cx,cy),"f2ead8","3a2a20",1.5)
ring=[part(circle(20,16,round(20*math.cos(2*math.pi*i/10),2),0) if False else circle(3,6,round(24*math.cos(2*math.pi*i/10),2),round(24*math.sin(2*math.pi*i/10),2)),"c04a3a","3a1510",1) for i in range(10)]
marrow={
 "figure":1,"name":"made_with_marrow","default_mix":0.1,
 "bones":[{"name":"root"},{"name":"ring","parent":"root","y":-32},{"name":"bone","parent":"root","y":-32}],
 "slots":[{"name":"ring","bone":"ring","attachment":"ring"},{"name":"bone","bone":"bone","attachment":"bone"}],
 "skins":[{"name":"default","attachments":{
   "ring":{"ring":shape(ring)},
   "bone":{"bone":shape([part(bone_pts,"f2ead8","3a2a20",1.5),knob(-16,-3),knob(-16,3),knob(16,-3),knob(16,3)])}}}],
 "animations":[
   {"name":"spin","duration":5,"bones":{"ring":{"rotate":[{"time":0,"angle":0},{"time":2.5,"angle":-180},{"time":5,"angle":-360}]}}},
   {"name":"mwmr","duration":1.6,"bones":{"bone":{"rotate":[{"time":0,"angle":-4},{"time":0.8,"angle":4},{"time":1.6,"angle":-4}]}}},
   {"name":"dance1","duration":0.8,"bones":{"bone":{"rotate":[{"time":0,"angle":0},{"time":0.2,"angle":25},{"time":0.6,"angle":-25},{"time":0.8,"angle":0}]}}},
   {"name":"dance2","duration":0.8,"bones":{"bone":{"rotate":[{"time":0,"angle":0},{"time":0.4,"angle":90},{"time":0.8,"angle":0}]}}},
   {"name":"dance3","duration":1.0,"bones":{"bone":{"rotate":[{"time":0,"angle":0},{"time":1.0,"angle":180}]}}}]}
for name, fig in (("made_with_pavo", pavo), ("made_with_marrow", marrow)):
    open(f"data/figures/ui/{name}.figure.json","w").write(json.dumps(fig, indent=1)+"\n")
