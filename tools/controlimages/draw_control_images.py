#!/usr/bin/python3
"""Draws the controls' placeholder images and the resource script that carries them.

Every image a control can ask for gets a PNG for the dark theme and one with the
"_D" suffix for the light theme: a simple shape in the shade of its theme, so a
picture shows which image a control chose. Run from anywhere; writes into
canvas/controls/images/ and canvas/controls/ControlImages.rc.
"""
from pathlib import Path

from PIL import Image, ImageDraw

ROOT = Path(__file__).resolve().parents[2]
IMAGES = ROOT / "canvas" / "controls" / "images"
SCRIPT = ROOT / "canvas" / "controls" / "ControlImages.rc"

# name -> (width, height, shape)
BASES = {"P_IconWell_N": (20, 20, "well")}
BASES.update({f"DisclosureTriangle_{frame:02d}": (12, 12, f"turn{frame}") for frame in range(5)})
for selected in ("", "Selected"):
    for look in ("P", "R", "N"):
        BASES[f"P_DisclosureTriangle{selected}_Sm_{look}"] = (12, 12, "down" if selected else "right")
for name in ("ConstrainedProportions", "UnconstrainedProportions"):
    BASES[name] = (12, 22, "link")
for name in ("Locked_Sm_R", "Locked_Sm_N", "Unlocked_Sm_R", "Unlocked_Sm_N"):
    BASES[name] = (12, 14, "lock")
for name in ("Pickwhip_R", "Pickwhip_N"):
    BASES[name] = (16, 16, "spiral")
for name in ("ClearEditControlDown", "ClearEditControlNormal"):
    BASES[name] = (14, 14, "cross")
for name in ("close_down", "close_over", "close_normal"):
    BASES[name] = (11, 11, "cross")
for name in ("flyout", "flyout_over"):
    BASES[name] = (16, 10, "right")
BASES["gripper"] = (8, 16, "grip")


def draw(width, height, shape, light, hot):
    image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    pen = ImageDraw.Draw(image)
    ink = (40, 40, 40, 255) if light else (220, 220, 220, 255)
    if hot:
        ink = (0, 120, 215, 255)
    w, h = width - 1, height - 1
    if shape == "well":
        pen.rectangle([0, 0, w, h], outline=ink, width=2)
    elif shape.startswith("turn"):
        frame = int(shape[4:])
        pen.polygon([(2, 2 + frame), (w - 2, h // 2), (2, h - 2 - frame)], fill=ink)
    elif shape == "right":
        pen.polygon([(2, 1), (w - 1, h // 2), (2, h - 1)], fill=ink)
    elif shape == "down":
        pen.polygon([(1, 2), (w - 1, 2), (w // 2, h - 1)], fill=ink)
    elif shape == "link":
        pen.line([(w // 2, 0), (w // 2, h)], fill=ink, width=2)
    elif shape == "lock":
        pen.rectangle([1, h // 2, w - 1, h], fill=ink)
        pen.arc([2, 0, w - 2, h], 180, 360, fill=ink, width=2)
    elif shape == "spiral":
        pen.ellipse([1, 1, w - 1, h - 1], outline=ink, width=2)
    elif shape == "cross":
        pen.line([(1, 1), (w - 1, h - 1)], fill=ink, width=2)
        pen.line([(w - 1, 1), (1, h - 1)], fill=ink, width=2)
    elif shape == "grip":
        for y in range(2, h, 3):
            pen.point([(w // 2, y)], fill=ink)
    return image


def main():
    IMAGES.mkdir(parents=True, exist_ok=True)
    lines = ["// The controls' placeholder images, drawn by tools/controlimages/draw_control_images.py."]
    for base, (width, height, shape) in sorted(BASES.items()):
        hot = base.endswith(("_R", "_P", "_over", "Down", "_down"))
        for suffix, light in (("", False), ("_D", True)):
            name = f"KW4_{base}{suffix}"
            draw(width, height, shape, light, hot).save(IMAGES / f"{name}.png", optimize=True)
            lines.append(f'{name.upper()} png "images/{name}.png"')
    SCRIPT.write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
