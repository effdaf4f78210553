#!/usr/bin/env python3
"""Writes the seeds of fuzz_vdkview_wmf: small metafiles as other programs write them (vector
records only), with and without the placeable header.
    make_wmf_seeds.py FOLDER"""
import struct
import sys
from pathlib import Path


def record(function, *params):
    return struct.pack("<IH", 3 + len(params), function) + struct.pack(f"<{len(params)}H", *params)


def metafile(records, objects, width, height, placeable):
    body = b"".join(records) + record(0x0000)
    largest = max(len(r) // 2 for r in records)
    words = 9 + len(body) // 2
    head = struct.pack("<HHHIHIH", 1, 9, 0x0300, words, objects, largest, 0)
    if not placeable:
        return head + body
    fields = [0xCDD7, 0x9AC6, 0, 0, 0, width, height, 96, 0, 0]
    checksum = 0
    for w in fields:
        checksum ^= w
    return struct.pack("<10H", *fields) + struct.pack("<H", checksum) + head + body


def window(width, height):
    return [record(0x020B, 0, 0), record(0x020C, height, width)]  # origin, extent (y, x)


def brush(colour):
    return record(0x02FC, 0, colour & 0xFFFF, colour >> 16, 0)  # solid


def pen(style, width, colour):
    return record(0x02FA, style, width, 0, colour & 0xFFFF, colour >> 16)


def points(function, pts):
    flat = [c for p in pts for c in p]
    return record(function, len(pts), *flat)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    shapes = window(100, 50) + [
        brush(0x0000FF), record(0x012D, 0), record(0x041B, 40, 40, 10, 10),  # red square
        brush(0xFF0000), record(0x012D, 1), record(0x041B, 40, 90, 10, 60),  # blue square
    ]
    (out / "shapes_placeable.wmf").write_bytes(metafile(shapes, 2, 1000, 750, True))
    (out / "shapes.wmf").write_bytes(metafile(shapes, 2, 0, 0, False))
    lines = window(200, 100) + [
        pen(0, 3, 0x00FF00), record(0x012D, 0),
        record(0x0214, 10, 10), record(0x0213, 90, 190),                      # move, line
        points(0x0325, [(5, 5), (50, 95), (120, 20), (195, 80)]),             # polyline
        pen(2, 1, 0x000080), record(0x012D, 1), record(0x01F0, 0),            # dotted, delete
        brush(0x808000), record(0x012D, 0),
        points(0x0324, [(20, 20), (80, 30), (60, 90)]),                       # polygon
        record(0x0418, 95, 190, 50, 120),                                     # ellipse
        record(0x061C, 10, 10, 90, 180, 60, 100),                             # round rectangle
        record(0x0107, 3), record(0x0209, 0x00FF, 0x00FF),                    # fill mode, text colour
    ]
    (out / "lines.wmf").write_bytes(metafile(lines, 2, 0, 0, False))
    (out / "lines_placeable.wmf").write_bytes(metafile(lines, 2, 400, 200, True))


if __name__ == "__main__":
    main()
