#!/usr/bin/env python3
"""Draws the engine showcase's pictures (no downloaded art): a nine-slice panel and a star.
Run from this folder: python3 make_images.py"""
import math
import struct
import zlib


def write_png(path, w, h, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def coverage(d):
    """Anti-aliased edge: signed distance (negative inside) to alpha 0..1."""
    return max(0.0, min(1.0, 0.5 - d))


def rounded_box_distance(x, y, w, h, r):
    cx, cy = x - w / 2, y - h / 2
    qx, qy = abs(cx) - (w / 2 - r), abs(cy) - (h / 2 - r)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def panel(x, y):
    px, py = x + 0.5, y + 0.5
    d = rounded_box_distance(px, py, 64, 64, 16)
    a = coverage(d)
    border = coverage(d + 5)  # 1 inside the inner edge of a 5-pixel border
    shade = 255 - int(18 * py / 64)
    c = [int(shade * border + 120 * (1 - border))] * 3
    return (c[0], c[1], c[2], int(255 * a))


def star(x, y):
    px, py = x + 0.5 - 32, y + 0.5 - 32
    ang = math.atan2(py, px) + math.pi / 2
    r = math.hypot(px, py)
    k = (ang % (2 * math.pi / 5)) / (2 * math.pi / 5)
    edge = 13 + 16 * abs(1 - 2 * k) ** 1.6
    a = coverage(r - edge)
    glow = max(0.0, 1 - r / 30)
    return (255, int(190 + 50 * glow), int(40 + 80 * glow), int(255 * a))


write_png("panel.png", 64, 64, panel)
write_png("star.png", 64, 64, star)
