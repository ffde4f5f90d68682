#!/usr/bin/env python3
"""Draws the welcome screen's PNG art: python3 make_art.py <folder>.

Each picture comes twice: <id>.png for the plain art (type 578) and
<id>-alt.png for the variant a rolled-over button shows (type 579)."""
import sys
from PIL import Image, ImageDraw

ACCENT = (182, 38, 66)


def icon(fill, mark, alt):
    im = Image.new('RGBA', (16, 16), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    edge = ACCENT if alt else (90, 90, 90)
    d.rectangle((2, 1, 13, 14), fill=fill, outline=edge)
    mark(d, edge)
    return im


def page(d, edge):
    for y in (4, 7, 10):
        d.line((4, y, 11, y), fill=edge)


def folder(d, edge):
    d.rectangle((3, 5, 12, 12), outline=edge)


def arrow(d, edge):
    d.polygon([(5, 4), (11, 8), (5, 12)], fill=edge)


def question(d, edge):
    d.ellipse((5, 4, 10, 9), outline=edge)
    d.point((8, 12), fill=edge)


def book(d, edge):
    d.line((8, 2, 8, 13), fill=edge)


def stack(d, edge):
    for x in (4, 7, 10):
        d.line((x, 3, x, 12), fill=edge)


def check(d, edge, on):
    if on:
        d.line((4, 8, 7, 11), fill=edge)
        d.line((7, 11, 12, 4), fill=edge)


def banner(alt):
    im = Image.new('RGB', (650, 104), (40, 52, 72))
    d = ImageDraw.Draw(im)
    for x in range(650):
        d.line((x, 0, x, 103), fill=(40 + x // 13, 52 + x // 20, 72 + x // 10))
    logo(d, 20, 30, alt)
    d.text((80, 40), 'Welcome', fill=(255, 255, 255))
    return im


def logo(d, left, top, alt):
    """The product's mark, 41 by 41: a white "B" on the accent, or the reverse."""
    ground, ink = ((255, 255, 255), ACCENT) if alt else (ACCENT, (255, 255, 255))
    d.rounded_rectangle((left, top, left + 40, top + 40), radius=6, fill=ground)
    d.rectangle((left + 11, top + 8, left + 15, top + 32), fill=ink)
    d.rounded_rectangle((left + 11, top + 8, left + 27, top + 20), radius=6, outline=ink, width=4)
    d.rounded_rectangle((left + 11, top + 19, left + 30, top + 32), radius=7, outline=ink, width=4)


def fallback(alt):
    im = Image.new('RGB', (324, 93), (255, 255, 255))
    d = ImageDraw.Draw(im)
    d.rectangle((10, 10, 313, 82), outline=(200, 200, 200), fill=(250, 246, 240))
    d.ellipse((30, 26, 70, 66), fill=ACCENT)
    d.text((90, 40), 'Brivane', fill=(51, 51, 51))
    return im


def pictures(alt):
    white = (255, 255, 255, 255)
    return {
        1051: banner(alt),
        1055: icon(white, page, alt),
        1056: icon(white, folder, alt),
        1057: icon((250, 240, 220, 255), page, alt),
        1058: icon(white, arrow, alt),
        1059: icon(white, book, alt),
        1060: icon(white, stack, alt),
        1061: icon((235, 245, 255, 255), arrow, alt),
        1062: icon((255, 250, 230, 255), question, alt),
        1064: icon(white, page, alt),
        1065: icon(white, lambda d, e: check(d, e, False), alt),
        1066: icon(white, lambda d, e: check(d, e, True), alt),
        1067: fallback(alt),
        1105: icon(white, arrow, alt),
        1106: icon(white, folder, alt),
        1108: icon(white, question, alt),
    }


def main(folder):
    for alt, suffix in ((False, ''), (True, '-alt')):
        for number, im in pictures(alt).items():
            im.save('%s/%d%s.png' % (folder, number, suffix), optimize=True)


if __name__ == '__main__':
    main(sys.argv[1])
