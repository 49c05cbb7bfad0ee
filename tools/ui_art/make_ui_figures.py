#!/usr/bin/env python3
"""Writes the figures of the interface's animated glyphs: the key (one skin per letter, digit or F1), the
space bar, the mouse (skins L, M, R) and the drawn cursor, over the images make_ui_art.sh draws.
Run from the repository root after make_ui_art.sh."""

import json

INPUT = "assets/ui/input/"
CURSOR = "assets/ui/cursor/"
# The key names that have a skin, in the order of their cells in key_letters.png.
LETTERS = list("abcdefghijklmnopqrstuvwxyz0123456789") + ["f1"]
LETTER_CELL = 24


def region(path, w, h, x=0.0, y=0.0):
    return {"type": "region", "path": path, "width": w, "height": h, "x": x, "y": y}


def keys(kind, *rows):
    """Timeline keys from (time, value...) rows; kind names the values."""
    out = []
    for row in rows:
        key = {"time": row[0]}
        if kind == "scale":
            key.update({"x": row[1], "y": row[1]})
        elif kind == "translate":
            key.update({"x": row[1], "y": row[2]})
        elif kind == "rotate":
            key["angle"] = row[1]
        elif kind == "color":
            key["color"] = row[1]
        elif kind == "attachment":
            key["name"] = row[1]
        out.append(key)
    return out


def alpha(a):
    return "ffffff%02x" % round(a * 255)


def key_figure(name, cap_w, glow_w, letters):
    """A key cap that pops in, presses down when idle, glows and shrinks away. Its face bone carries the
    letter, so the letter rides down with the pressed cap."""
    figure = {
        "figure": 1,
        "name": name,
        "default_mix": 0.0,
        "bones": [
            {"name": "root"},
            {"name": "cap", "parent": "root"},
            {"name": "face", "parent": "cap", "y": -7.0},
            {"name": "glow", "parent": "root"},
        ],
        "slots": [
            {"name": "glow", "bone": "glow", "color": alpha(0), "attachment": "glow"},
            {"name": "cap", "bone": "cap", "attachment": "up"},
        ],
        "skins": [
            {
                "name": "default",
                "attachments": {
                    "glow": {"glow": region(INPUT + name + "_glow.png", glow_w, 64)},
                    "cap": {
                        "up": region(INPUT + name + "_up.png", cap_w, 44),
                        "down": region(INPUT + name + "_down.png", cap_w, 44),
                    },
                },
            }
        ],
    }
    if letters:
        figure["slots"].append({"name": "letter", "bone": "face", "attachment": "letter"})
        for i, letter in enumerate(LETTERS):
            cell = [(i % 6) * LETTER_CELL, (i // 6) * LETTER_CELL, LETTER_CELL, LETTER_CELL]
            art = region(INPUT + "key_letters.png", LETTER_CELL, LETTER_CELL)
            art["region"] = cell
            figure["skins"].append({"name": letter, "attachments": {"letter": {"letter": art}}})
    faded = {"cap": {"color": keys("color", (0.0, alpha(1)), (0.12, alpha(0.9)), (0.2, alpha(0)))}}
    if letters:
        faded["letter"] = faded["cap"]
    figure["animations"] = [
        {
            "name": "init",
            "bones": {
                "root": {
                    "scale": keys("scale", (0.0, 0.2), (0.08, 0.9), (0.13, 1.12), (0.19, 1.02), (0.24, 1.0))
                }
            },
        },
        {
            "name": "idle",
            "duration": 1.0,
            "bones": {"face": {"translate": keys("translate", (0.0, 0, 0), (0.44, 0, 0), (0.5, 0, 5),
                                                 (0.62, 0, 5), (0.68, 0, 0))}},
            "slots": {"cap": {"attachment": keys("attachment", (0.0, "up"), (0.47, "down"), (0.65, "up"))}},
        },
        {
            "name": "glow",
            "bones": {"glow": {"scale": keys("scale", (0.0, 0.9), (0.36, 1.1), (0.72, 0.9))}},
            "slots": {
                "glow": {"color": keys("color", (0.0, alpha(0.1)), (0.36, alpha(1)), (0.72, alpha(0)))}
            },
        },
        {
            "name": "deinit",
            "bones": {"root": {"scale": keys("scale", (0.0, 1.0), (0.06, 1.08), (0.2, 0.0))}},
            "slots": faded,
        },
    ]
    return figure


def mouse_figure():
    skins = [{"name": "default", "attachments": {}}]
    for s in "LMR":
        skins.append({"name": s, "attachments": {"mouse": {"body": region(INPUT + "mouse_%s.png" % s, 40, 56)}}})
    return {
        "figure": 1,
        "name": "mouse",
        "default_mix": 0.0,
        "bones": [{"name": "root"}, {"name": "body", "parent": "root"}],
        "slots": [{"name": "mouse", "bone": "body", "attachment": "body"}],
        "skins": skins,
        "animations": [
            {
                "name": "idle",
                "duration": 1.0,
                "bones": {
                    "body": {
                        "scale": keys("scale", (0.0, 1.0), (0.6, 1.0), (0.66, 0.95), (0.78, 1.0)),
                        "translate": keys("translate", (0.0, 0, 0), (0.6, 0, 0), (0.66, 0, 1), (0.78, 0, 0)),
                    }
                },
            }
        ],
    }


def cursor_figure():
    """The pointer's pictures have their hot spot at the top left, so they hang down and right of the
    figure's origin; the crosshair is centred on it and the hourglass spins about its own middle."""
    show = lambda arrow, aim, glass: {
        "arrow": {"attachment": keys("attachment", (0.0, arrow))},
        "aim": {"attachment": keys("attachment", (0.0, aim))},
        "glass": {"attachment": keys("attachment", (0.0, glass))},
    }

    def loop(name, picture, scales, step):
        frames = [(i * step, s) for i, s in enumerate(scales)] + [(len(scales) * step, scales[0])]
        return {
            "name": name,
            "duration": len(scales) * step,
            "bones": {"tip": {"scale": keys("scale", *frames)}},
            "slots": show(picture, "", ""),
        }

    return {
        "figure": 1,
        "name": "cursor",
        "default_mix": 0.0,
        "bones": [
            {"name": "root"},
            {"name": "tip", "parent": "root"},
            {"name": "aim", "parent": "root"},
            {"name": "spin", "parent": "root", "x": 16.0, "y": 16.0},
            {"name": "ring", "parent": "root"},
        ],
        "slots": [
            {"name": "arrow", "bone": "tip", "attachment": "idle"},
            {"name": "aim", "bone": "aim"},
            {"name": "glass", "bone": "spin"},
            {"name": "flash", "bone": "ring"},
        ],
        "skins": [
            {
                "name": "default",
                "attachments": {
                    "arrow": {
                        p: region(CURSOR + p + ".png", 32, 32, 16, 16) for p in ("idle", "hover", "dragging")
                    },
                    "aim": {"targeting": region(CURSOR + "targeting.png", 32, 32)},
                    "glass": {"busy": region(CURSOR + "busy.png", 32, 32)},
                    "flash": {"click": region(CURSOR + "click.png", 32, 32, 16, 16)},
                },
            }
        ],
        "animations": [
            loop("idle", "idle", [1.0, 1.0, 1.03, 1.05, 1.03], 0.22),
            loop("hover", "hover", [1.0, 1.06, 1.1, 1.06], 0.12),
            loop("dragging", "dragging", [0.94, 0.97, 1.0, 0.97], 0.15),
            {
                "name": "targeting",
                "duration": 0.64,
                "bones": {
                    "aim": {
                        "rotate": keys("rotate", (0.0, 0.0), (0.64, 90.0)),
                        "scale": keys("scale", (0.0, 1.0), (0.16, 1.06), (0.32, 1.0), (0.48, 0.94), (0.64, 1.0)),
                    }
                },
                "slots": show("", "targeting", ""),
            },
            {
                "name": "busy",
                "duration": 0.8,
                "bones": {"spin": {"rotate": keys("rotate", (0.0, 0.0), (0.5, 0.0), (0.8, 180.0))}},
                "slots": show("", "", "busy"),
            },
            {
                "name": "click",
                "duration": 0.2,
                "slots": {
                    "flash": {
                        "attachment": keys("attachment", (0.0, "click")),
                        "color": keys("color", (0.0, alpha(0.95)), (0.2, alpha(0.5))),
                    }
                },
                "bones": {"ring": {"scale": keys("scale", (0.0, 0.6), (0.2, 1.3))}},
            },
        ],
    }


def write(path, figure):
    with open(path, "w") as out:
        json.dump(figure, out, indent=1)
        out.write("\n")


write(INPUT + "key.figure.json", key_figure("key", 44, 64, True))
write(INPUT + "spacebar.figure.json", key_figure("spacebar", 132, 160, False))
write(INPUT + "mouse.figure.json", mouse_figure())
write(CURSOR + "cursor.figure.json", cursor_figure())
print("interface figures written")
