#!/usr/bin/env python3
"""Writes a movie in the QuickTime stand-in's file format (see MovieFile.h).

  write_movie.py OUT --size W H [--frame COLOURS]... [options]

Each --frame is one colour (RRGGBB or AARRGGBB, in hex) filling the frame, or
four colours parted by commas filling its quadrants: top left, top right,
bottom left, bottom right. --size gives the frames' size and, unless stated
otherwise, the natural bounds, movie box and poster box (0 0 H W).
"""
import argparse
import struct

MAGIC = b"QSMV"
VERSION = 1
POSTER_FRAME_EMPTY = 1
VIRTUAL_REALITY = 2


def colour(text):
    value = int(text, 16)
    return value if len(text) == 8 else 0xFF000000 | value


def frame_pixels(spec, width, height):
    colours = [colour(part) for part in spec.split(",")]
    if len(colours) == 1:
        colours *= 4
    if len(colours) != 4:
        raise SystemExit("a frame is one colour or four: " + spec)
    pixels = []
    for v in range(height):
        for h in range(width):
            pixels.append(colours[(2 if v >= height // 2 else 0) + (1 if h >= width // 2 else 0)])
    return pixels


def movie_bytes(width, height, frames, natural=None, movie_box=None, poster_box=None, time_scale=600,
                frame_duration=60, poster_time=0, flags=0):
    whole = (0, 0, height, width)
    header = MAGIC + struct.pack("<HH", VERSION, flags)
    for box in (natural or whole, movie_box or whole, poster_box or whole):
        header += struct.pack("<4i", *box)
    header += struct.pack("<iiiHHI", time_scale, frame_duration, poster_time, width, height, len(frames))
    body = b"".join(struct.pack("<%dI" % len(pixels), *pixels) for pixels in frames)
    return header + body


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out")
    parser.add_argument("--size", nargs=2, type=int, metavar=("W", "H"), default=(0, 0))
    parser.add_argument("--frame", action="append", default=[])
    for box in ("natural", "movie-box", "poster-box"):
        parser.add_argument("--" + box, nargs=4, type=int, metavar=("TOP", "LEFT", "BOTTOM", "RIGHT"))
    parser.add_argument("--time-scale", type=int, default=600)
    parser.add_argument("--frame-duration", type=int, default=60)
    parser.add_argument("--poster-time", type=int, default=0)
    parser.add_argument("--poster-empty", action="store_true", help="the poster picture's frame is empty")
    parser.add_argument("--vr", action="store_true", help="a VR movie")
    args = parser.parse_args()
    width, height = args.size
    frames = [frame_pixels(spec, width, height) for spec in args.frame]
    flags = (POSTER_FRAME_EMPTY if args.poster_empty else 0) | (VIRTUAL_REALITY if args.vr else 0)
    data = movie_bytes(width, height, frames, args.natural, args.movie_box, args.poster_box, args.time_scale,
                       args.frame_duration, args.poster_time, flags)
    with open(args.out, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
