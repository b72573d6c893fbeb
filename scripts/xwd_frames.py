#!/usr/bin/env python3
"""Converts X window dumps (xwd -root) to PNG and prints, per frame, the share of white pixels,
of the window background #181D28 and of the bare (black) root window. Standard library only."""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, 'rb').read()
    h = struct.unpack('>25I', data[:100])
    header_size, byte_order, bpp, bpl, ncolors = h[0], h[7], h[11], h[12], h[19]
    width, height = h[4], h[5]
    offset = header_size + ncolors * 12
    step = bpp // 8
    rows = []
    for y in range(height):
        line = data[offset + y * bpl: offset + y * bpl + width * step]
        row = bytearray(width * 3)
        for x in range(width):
            px = line[step * x: step * x + 3]
            b, g, r = px if byte_order == 0 else px[::-1]
            row[3 * x: 3 * x + 3] = bytes((r, g, b))
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return (struct.pack('>I', len(body)) + kind + body +
                struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b''.join(b'\x00' + row for row in rows)
    png = (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
           chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b''))
    open(path, 'wb').write(png)


def shares(width, height, rows):
    white = dark = black = total = 0
    for row in rows[::4]:
        for x in range(0, width, 4):
            r, g, b = row[3 * x: 3 * x + 3]
            total += 1
            if r > 235 and g > 235 and b > 235:
                white += 1
            elif (r, g, b) == (0x18, 0x1D, 0x28):
                dark += 1
            elif r < 5 and g < 5 and b < 5:
                black += 1
    return {name: round(100 * n / total, 1) for name, n in
            (('white', white), ('#181D28', dark), ('root', black))}


previous = None
for path in sys.argv[1:]:
    dump = open(path, 'rb').read()
    if dump == previous:
        print(path.rsplit('/', 1)[-1], 'unchanged')
        continue
    previous = dump
    width, height, rows = read_xwd(path)
    write_png(path.rsplit('.', 1)[0] + '.png', width, height, rows)
    print(path.rsplit('/', 1)[-1], shares(width, height, rows))
