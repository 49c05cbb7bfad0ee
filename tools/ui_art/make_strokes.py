#!/usr/bin/env python3
"""Draws the styled lines' stroke textures and writes their variant files into assets/ui/line/: a
cream ink stroke with a slight wobble, tapered ends and a dry-brush grain, one picture per design width
and length, so a short stroke is not a long one squashed. The texture runs along the line (x) and
across it (y); a line's colour tints the cream. Pure Python (zlib only), deterministic. Run from the
repository root."""

import json
import math
import os
import struct
import zlib

OUT = "assets/ui/line/"
# Texels per design pixel: the strokes stay crisp when a line is drawn a little larger.
SCALE = 4
VARIANTS = [(3, 30), (3, 120), (8, 30), (8, 120)]
INK = (244, 230, 200)
RIM = (150, 120, 88)


def png(path, w, h, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def noise(seed, x):
    """Smooth value noise in 0..1 along x."""
    def at(i):
        n = (i * 374761393 + seed * 668265263) & 0xFFFFFFFF
        n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
        return (n & 0xFFFF) / 65535.0
    i = math.floor(x)
    t = x - i
    t = t * t * (3 - 2 * t)
    return at(i) * (1 - t) + at(i + 1) * t


def grain(seed, x, y):
    n = (x * 73856093 ^ y * 19349663 ^ seed * 83492791) & 0xFFFFFFFF
    n = ((n ^ (n >> 15)) * 2246822519) & 0xFFFFFFFF
    return (n & 0xFF) / 255.0


def stroke(width, length, seed):
    w, h = length * SCALE, width * SCALE + 4
    centre = h / 2.0
    half = width * SCALE * 0.42
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            u = (x + 0.5) / w
            # Ends taper to a point over the first and last few design pixels.
            taper_len = min(0.18, 6.0 / length)
            taper = min(1.0, u / taper_len, (1 - u) / taper_len)
            taper = math.sin(taper * math.pi / 2)
            # The hand wanders a little across the line and presses harder now and then.
            wobble = (noise(seed, u * length / 9.0) - 0.5) * width * SCALE * 0.18
            press = 0.85 + 0.3 * noise(seed + 7, u * length / 5.0)
            edge = half * taper * press
            d = abs((y + 0.5) - (centre + wobble))
            cover = max(0.0, min(1.0, edge - d + 0.5))
            if cover <= 0:
                row += [0, 0, 0, 0]
                continue
            # Dry-brush streaks along the stroke, stronger toward its edges and its tail.
            streak = noise(seed + 31 + y * 13, u * length / 2.5)
            dry = 1.0 - 0.35 * max(0.0, streak - 0.45) * (0.6 + d / max(edge, 1e-6)) * (0.7 + 0.6 * u)
            a = cover * dry * (0.9 + 0.1 * grain(seed, x, y))
            rim = min(1.0, max(0.0, (d - edge * 0.55) / max(edge * 0.45, 1e-6)))
            colour = [round(INK[k] * (1 - rim * 0.45) + RIM[k] * rim * 0.45) for k in range(3)]
            row += colour + [round(255 * max(0.0, min(1.0, a)))]
        rows.append(row)
    return w, h, rows


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, (width, length) in enumerate(VARIANTS):
        name = f"stroke_w{width}_l{length}"
        w, h, rows = stroke(width, length, 11 + i)
        png(OUT + name + ".png", w, h, rows)
        variant = {
            "resource": 1,
            "type": "QuibLineVariant",
            "resources": {"stroke": {"type": "Texture", "path": OUT + name + ".png"}},
            "properties": {"design_width": width, "design_length": length, "texture": {"res": "stroke"}},
        }
        with open(OUT + name + ".res.json", "w") as f:
            json.dump(variant, f)
            f.write("\n")


if __name__ == "__main__":
    main()
