#!/usr/bin/env python3
"""Writes a Windows icon group file from square 8-bit RGBA PNG images.

Usage: make_icon_group.py OUTPUT.ico IMAGE.png [IMAGE.png ...]

The images are stored in the order given. A 256-pixel image is stored as
its PNG bytes unchanged; every smaller one as an uncompressed 32-bit bitmap
(BITMAPINFOHEADER, bottom-up BGRA rows with straight alpha, then the 1-bit
AND mask, set where a pixel is fully transparent). Standard library only.
"""

import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
PNG_STORED_SIZE = 256
MAX_SIZE = 256


class IconError(Exception):
    pass


def read_png_rgba(path):
    """Returns (width, height, png bytes, rows of RGBA bytes top-down)."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(PNG_SIGNATURE):
        raise IconError(f"{path}: not a PNG file")

    header = None
    idat = []
    pos = len(PNG_SIGNATURE)
    while True:
        if pos + 8 > len(data):
            raise IconError(f"{path}: truncated chunk header")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc_bytes = data[pos + 8 + length:pos + 12 + length]
        if len(body) != length or len(crc_bytes) != 4:
            raise IconError(f"{path}: truncated {kind!r} chunk")
        if zlib.crc32(kind + body) != struct.unpack(">I", crc_bytes)[0]:
            raise IconError(f"{path}: bad CRC in {kind!r} chunk")
        pos += 12 + length
        if kind == b"IHDR":
            if length != 13:
                raise IconError(f"{path}: IHDR chunk of {length} bytes")
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break

    if header is None:
        raise IconError(f"{path}: no IHDR chunk")
    width, height, depth, colour, compression, filtering, interlace = header
    if (depth, colour, compression, filtering, interlace) != (8, 6, 0, 0, 0):
        raise IconError(
            f"{path}: only non-interlaced 8-bit RGBA is supported "
            f"(bit depth {depth}, colour type {colour}, interlace {interlace})")
    if width != height or not 1 <= width <= MAX_SIZE:
        raise IconError(f"{path}: {width}x{height} is not a square of 1 to {MAX_SIZE} pixels")

    raw = zlib.decompress(b"".join(idat))
    return width, height, data, unfilter(path, raw, width, height)


def unfilter(path, raw, width, height):
    """Undoes the PNG per-row filters for 4 bytes per pixel."""
    bpp = 4
    stride = width * bpp
    if len(raw) != height * (stride + 1):
        raise IconError(f"{path}: image data has {len(raw)} bytes, "
                        f"expected {height * (stride + 1)}")
    rows = []
    prior = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 0:
            pass
        elif kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prior[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prior[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prior[i]
                c = prior[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        else:
            raise IconError(f"{path}: unknown filter type {kind} in row {y}")
        rows.append(bytes(line))
        prior = line
    return rows


def dib_bytes(width, height, rows):
    """An icon bitmap: header, BGRA rows bottom-up, AND mask bottom-up."""
    mask_stride = (width + 31) // 32 * 4
    pixels = bytearray()
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(width):
            r, g, b, a = row[4 * x:4 * x + 4]
            pixels += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0,
                         len(pixels) + len(mask), 0, 0, 0, 0)
    return header + bytes(pixels) + bytes(mask)


def main(argv):
    if len(argv) < 3:
        raise IconError("usage: make_icon_group.py OUTPUT.ico IMAGE.png [IMAGE.png ...]")
    output, inputs = argv[1], argv[2:]

    images = []
    for path in inputs:
        width, height, png, rows = read_png_rgba(path)
        stored = png if width == PNG_STORED_SIZE else dib_bytes(width, height, rows)
        images.append((width, height, stored))

    # ICONDIR, then one 16-byte ICONDIRENTRY per image, then the images.
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for width, height, stored in images:
        out += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32,
                           len(stored), offset)
        offset += len(stored)
    for _, _, stored in images:
        out += stored

    with open(output, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    try:
        main(sys.argv)
    except (IconError, OSError, zlib.error) as e:
        sys.exit(f"make_icon_group.py: {e}")
