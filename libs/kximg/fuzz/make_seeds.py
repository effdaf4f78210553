#!/usr/bin/env python3
"""Writes the small seed files of the fuzz targets (made by hand, byte by byte)."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    folder = os.path.join(HERE, 'seeds', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def pcx(bits, planes, w, h, bpl, data):
    head = struct.pack('<BBBBHHHHHH', 10, 5, 1, bits, 0, 0, w - 1, h - 1, 800, 600)
    head += bytes(range(48)) + bytes([0, planes]) + struct.pack('<HH', bpl, 0) + bytes(58)
    return head + data


def png(w, h, colour_type, rows, palette=None, texts=()):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack(
            '>I', zlib.crc32(kind + body) & 0xFFFFFFFF)
    out = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, colour_type, 0, 0, 0))
    if palette is not None:
        out += chunk(b'PLTE', palette)
    for key, text in texts:
        out += chunk(b'tEXt', key + b'\0' + text)
    out += chunk(b'IDAT', zlib.compress(b''.join(b'\0' + r for r in rows)))
    return out + chunk(b'IEND', b'')


# PCX: a 5 x 3 RGB picture with runs and a 9 x 2 sixteen-colour picture.
put('fuzz_kximg_pcx', 'rgb.pcx', pcx(8, 3, 5, 3, 6, bytes([0xC6, 1, 0xC5, 2, 3, 0xC1, 0xC7] * 9)))
put('fuzz_kximg_pcx', 'sixteen.pcx', pcx(1, 4, 9, 2, 2, bytes([0xC8, 0x55, 0xC8, 0xAA])))

# PNG pictures: RGB and palette.
put('fuzz_kximg_png', 'rgb.png', png(4, 3, 2, [bytes(range(i, i + 12)) for i in range(3)]))
put('fuzz_kximg_png', 'palette.png', png(5, 2, 3, [bytes([0, 1, 2, 1, 0])] * 2, bytes(range(9))))

# Screenshots: a run-length file and a PNG with its time text.
palettes = bytes((i * 5) % 256 for i in range(384))
rows = b''.join(bytes([y % 64, 0xBF, 253, 0xFF, 62]) if y else bytes([0xBF, 255, 0x81, 61])
                for y in range(240))
put('fuzz_kximg_kxrle', 'screen.rle',
    b'Q&TRLE01\0' + b'10.05.2014 08:05:30\0' + palettes + struct.pack('>HH', 320, 240) + rows)
put('fuzz_kximg_png_screen', 'screen.png',
    png(320, 240, 3, [bytes((x // 8 + y) % 128 for x in range(320)) for y in range(240)],
        bytes((i * 3) % 256 for i in range(384)), [(b'Creation Time', b'10.05.2014 08:05')]))
