#!/usr/bin/env python3
"""Wraps a PNG picture into a one-picture .ico file (browsers read PNG inside an icon file).

Browsers that do not read the page's <link rel="icon"> ask for /favicon.ico on their own.
usage: png_to_ico.py IN.png OUT.ico
"""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG picture")
    return struct.unpack(">II", data[16:24])


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    with open(argv[1], "rb") as f:
        png = f.read()
    width, height = png_size(png)
    if width > 256 or height > 256:
        raise ValueError(f"{width}x{height} is larger than an icon file holds")
    header = struct.pack("<HHH", 0, 1, 1)  # reserved, type 1 (icon), one picture
    # Width and height 256 are written as 0; then colours, reserved, planes, bits per pixel,
    # the picture's size and where it starts (after this 22-byte header).
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), 6 + 16)
    with open(argv[2], "wb") as f:
        f.write(header + entry + png)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
