#!/usr/bin/env python3
"""Draws the busy bar's pictures as RGB PNG files into this folder.

Standard library only: the pixels are computed here and written with zlib and struct.
Every picture is opaque; what lies outside the rounded track is white, because the bar sits
on a white frame and its off-screen buffer is white too.

Run: python3 draw_pictures.py [output folder]
"""

import math
import os
import struct
import sys
import zlib

WHITE = (255, 255, 255)
# The track: a grey outline around a light body that darkens a little towards the bottom.
OUTLINE = (150, 150, 150)
DARK_EDGE = (112, 112, 112)
BODY_TOP = (250, 250, 250)
BODY_BOTTOM = (214, 214, 214)
HIGHLIGHT = (255, 255, 255)
# The glow: a glossy green, lighter above its middle, deeper below.
GLOW_TOP = (196, 244, 184)
GLOW_MIDDLE = (92, 212, 72)
GLOW_BOTTOM = (58, 176, 44)

TRACK_HEIGHT = 15
END_WIDTH = 21
CORNER_RADIUS = 7.0
SUPERSAMPLES = 4


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def to_bytes(colour):
    return tuple(max(0, min(255, int(round(c)))) for c in colour)


def body_colour(y):
    """Colour of the track's row y (0 = top outline, TRACK_HEIGHT - 1 = bottom outline)."""
    if y <= 0 or y >= TRACK_HEIGHT - 1:
        return OUTLINE
    if y == 1:
        return HIGHLIGHT
    return mix(BODY_TOP, BODY_BOTTOM, (y - 2) / (TRACK_HEIGHT - 4))


def write_png(path, pixels):
    height = len(pixels)
    width = len(pixels[0])
    raw = b"".join(b"\x00" + bytes(c for px in row for c in to_bytes(px)) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def rounded_end(mirrored):
    """The track's rounded end, 21 x 15; the rounded side is on the left unless mirrored.

    Each pixel averages SUPERSAMPLES^2 samples, so the curve is smooth against white.
    """
    top, bottom = 0.0, float(TRACK_HEIGHT)
    left = 0.0
    radius = CORNER_RADIUS

    def distance_outside(x, y):
        # Signed distance to the rounded outline: negative inside, positive outside.
        cx = max(left + radius - x, 0.0)
        cy = max(top + radius - y, y - (bottom - radius), 0.0)
        if x < left + radius:
            return math.hypot(cx, cy) - radius
        return max(top - y, y - bottom)

    pixels = []
    for row in range(TRACK_HEIGHT):
        line = []
        for col in range(END_WIDTH):
            total = [0.0, 0.0, 0.0]
            for sy in range(SUPERSAMPLES):
                for sx in range(SUPERSAMPLES):
                    x = col + (sx + 0.5) / SUPERSAMPLES
                    y = row + (sy + 0.5) / SUPERSAMPLES
                    d = distance_outside(x, y)
                    if d > 0:
                        sample = WHITE
                    elif d > -1.0:
                        sample = OUTLINE
                    else:
                        sample = body_colour(min(max(int(y), 1), TRACK_HEIGHT - 2))
                    for i in range(3):
                        total[i] += sample[i]
            line.append(tuple(t / SUPERSAMPLES**2 for t in total))
        pixels.append(line[::-1] if mirrored else line)
    return pixels


def track_body():
    return [[body_colour(y)] * 229 for y in range(TRACK_HEIGHT)]


def dark_edge():
    """The track's right edge while the glow runs.

    Its end pixels are white: beside the outline rows they round the corners off, and where the
    edge waits at its first place, one row of it lies below the track and must not show.
    """
    return [[WHITE if y in (0, TRACK_HEIGHT - 1) else DARK_EDGE] for y in range(TRACK_HEIGHT)]


def left_edge():
    return [[OUTLINE, HIGHLIGHT if 0 < y < TRACK_HEIGHT - 1 else OUTLINE]
            for y in range(TRACK_HEIGHT)]


def glow():
    """115 x 13: bright in the middle, fading to white at both ends (half a sine wave)."""
    width, height = 115, 13
    pixels = []
    for y in range(height):
        v = y / (height - 1)
        if v < 0.5:
            core = mix(GLOW_TOP, GLOW_MIDDLE, v / 0.5)
        else:
            core = mix(GLOW_MIDDLE, GLOW_BOTTOM, (v - 0.5) / 0.5)
        line = []
        for x in range(width):
            u = (x + 0.5) / width
            strength = math.sin(math.pi * u)
            line.append(mix(WHITE, core, strength))
        pixels.append(line)
    return pixels


PICTURES = {
    "bar_back_left.png": lambda: rounded_end(mirrored=False),
    "bar_back_right.png": lambda: rounded_end(mirrored=True),
    "bar_body.png": track_body,
    "back_right_edge.png": dark_edge,
    "left_edge.png": left_edge,
    "crystal.png": glow,
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, draw in PICTURES.items():
        write_png(os.path.join(folder, name), draw())


if __name__ == "__main__":
    main()
