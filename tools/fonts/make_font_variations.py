#!/usr/bin/env python3
"""Writes the thirty font variations of the interface's fifteen sizes: labels in the book face, the
nine-patch widgets (buttons, option lists, tabs, text fields) in the bold face, which holds up over
tinted frames. Large sizes open their letters a little so display text does not crowd; small sizes
keep the face's own spacing so dense text stays compact. Spacing is whole pixels so glyphs stay on
the pixel grid. Run from the repository root."""

import json
import os

SIZES = [("xx_mini", 14), ("x_mini", 16), ("mini", 18), ("xx_small", 20), ("x_small", 24),
         ("small", 28), ("med_minus", 32), ("med", 38), ("med_plus", 42), ("large", 48),
         ("x_large", 54), ("xx_large", 60), ("huge", 72), ("x_huge", 84), ("xx_huge", 96)]

FOLDER = "assets/theme/font/"


def label_spacing(px):
    return 1 if px >= 54 else 0


def npb_spacing(px):
    return 2 if px >= 60 else 1 if px >= 32 else 0


def write(path, face, glyph, space):
    props = {"face": face, "spacing_glyph": glyph}
    if space:
        props["spacing_space"] = space
    with open(path, "w") as f:
        json.dump({"resource": 1, "type": "FontVariation", "properties": props}, f)
        f.write("\n")


def main():
    os.makedirs(FOLDER + "var", exist_ok=True)
    os.makedirs(FOLDER + "nine_patch", exist_ok=True)
    for name, px in SIZES:
        write(f"{FOLDER}var/label_var_{name}.res.json", "DejaVuSans.ttf", label_spacing(px), 0)
        glyph = npb_spacing(px)
        write(f"{FOLDER}nine_patch/npb_{name}.res.json", "DejaVuSans-Bold.ttf", glyph, glyph)


if __name__ == "__main__":
    main()
