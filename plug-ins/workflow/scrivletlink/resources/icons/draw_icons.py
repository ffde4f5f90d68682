#!/usr/bin/python3
"""Draws the nine status icons of the lock adornment into this folder.

    /usr/bin/python3 draw_icons.py

The pictures are simple shapes drawn here; the PNG files are committed beside
this script, which is run again only when a picture changes.
"""
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
OUTLINE = (40, 40, 40, 255)
BLUE = (40, 110, 200, 255)
PAPER = (250, 250, 250, 255)
GREEN = (30, 150, 60, 255)
WOOD = (235, 170, 40, 255)
LEAD = (60, 60, 60, 255)
RED = (210, 30, 30, 255)
YELLOW = (250, 210, 20, 255)
GREY = (120, 120, 130, 255)


def globe(draw):
    draw.ellipse((0, 2, 11, 13), fill=BLUE, outline=OUTLINE)
    draw.line((0, 7, 11, 7), fill=PAPER)
    draw.ellipse((3, 2, 8, 13), outline=PAPER)
    draw.rectangle((8, 0, 15, 9), fill=PAPER, outline=OUTLINE)
    draw.line((9, 12, 15, 12), fill=GREEN, width=2)
    draw.polygon([(12, 9), (15, 12), (12, 15)], fill=GREEN)


def pencil(draw, dx=0, dy=0):
    draw.polygon([(dx + 11, dy + 1), (dx + 14, dy + 4), (dx + 5, dy + 13), (dx + 2, dy + 10)], fill=WOOD, outline=OUTLINE)
    draw.polygon([(dx + 2, dy + 10), (dx + 5, dy + 13), (dx + 1, dy + 14)], fill=LEAD)


def monitor(draw):
    draw.rectangle((0, 1, 13, 10), fill=GREY, outline=OUTLINE)
    draw.rectangle((2, 3, 11, 8), fill=PAPER)
    draw.rectangle((5, 11, 8, 13), fill=OUTLINE)
    draw.line((3, 14, 10, 14), fill=OUTLINE)
    pencil(draw, 2, 0)


def frame_symbol(draw):
    draw.rectangle((1, 1, 14, 14), fill=PAPER, outline=OUTLINE)
    draw.line((1, 1, 14, 14), fill=GREY)
    draw.line((1, 14, 14, 1), fill=GREY)


def struck_pencil(draw):
    pencil(draw)
    draw.line((1, 1, 14, 14), fill=RED, width=2)


def warning(draw):
    draw.polygon([(18, 7), (23, 17), (13, 17)], fill=YELLOW, outline=OUTLINE)
    draw.line((18, 10, 18, 14), fill=OUTLINE)


def question(draw):
    draw.ellipse((0, 0, 13, 13), fill=RED, outline=OUTLINE)
    draw.arc((4, 2, 9, 7), 180, 90, fill=PAPER)
    draw.line((7, 7, 7, 9), fill=PAPER)
    draw.point((7, 11), fill=PAPER)


def icon(name, size, *painters):
    image = Image.new('RGBA', size, (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    for paint in painters:
        paint(draw)
    image.save(os.path.join(HERE, name + '.png'), optimize=True)


icon('available', (16, 16), globe)
icon('available-out-of-date', (24, 18), globe, warning)
icon('editing', (16, 16), pencil)
icon('editing-out-of-date', (24, 18), pencil, warning)
icon('monitor-pencil', (16, 16), monitor)
icon('frame-out-of-date', (24, 18), frame_symbol, warning)
icon('in-use', (16, 16), struck_pencil)
icon('in-use-out-of-date', (24, 18), struck_pencil, warning)
icon('missing', (14, 14), question)
