#!/usr/bin/env python3
"""Draws every sprite (or the ones named) onto one PNG sheet for a quick look.

Each picture keeps its own proportions inside a cell, over a grey checker so that transparent
parts show. Needs rsvg-convert (Debian: librsvg2-bin).

    tools/assets/contact_sheet.py -o /tmp/sheet.png [--cell 200] [--cols 6] [name ...]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITES = os.path.normpath(os.path.join(HERE, "..", "..", "art", "sprites"))


def view_box(path):
    with open(path, encoding="utf-8") as f:
        head = f.read(2000)
    m = re.search(r'viewBox="\s*([-\d.]+)[ ,]+([-\d.]+)[ ,]+([-\d.]+)[ ,]+([-\d.]+)"', head)
    if not m:
        return 1.0, 1.0
    return float(m.group(3)), float(m.group(4))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("-o", "--output", required=True)
    ap.add_argument("--cell", type=int, default=200)
    ap.add_argument("--cols", type=int, default=6)
    ap.add_argument("--dir", default=SPRITES)
    ap.add_argument("names", nargs="*")
    a = ap.parse_args()
    names = a.names or sorted(f[:-4] for f in os.listdir(a.dir) if f.endswith(".svg"))
    cell, pad, label = a.cell, 10, 18
    rows = (len(names) + a.cols - 1) // a.cols
    width, height = a.cols * cell, rows * (cell + label)
    with tempfile.TemporaryDirectory() as tmp:
        parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                 f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">',
                 '<defs><pattern id="ck" width="20" height="20" patternUnits="userSpaceOnUse">'
                 '<rect width="20" height="20" fill="#d8d8d8"/><rect width="10" height="10" fill="#f4f4f4"/>'
                 '<rect x="10" y="10" width="10" height="10" fill="#f4f4f4"/></pattern></defs>',
                 f'<rect width="{width}" height="{height}" fill="#ffffff"/>']
        for i, name in enumerate(names):
            src = os.path.join(a.dir, name + ".svg")
            if not os.path.exists(src):
                print(f"no sprite {name}", file=sys.stderr)
                continue
            shutil.copy(src, os.path.join(tmp, name + ".svg"))
            vw, vh = view_box(src)
            box = cell - 2 * pad
            s = min(box / vw, box / vh)
            w, h = vw * s, vh * s
            x0 = (i % a.cols) * cell
            y0 = (i // a.cols) * (cell + label)
            parts.append(f'<rect x="{x0 + pad}" y="{y0 + pad}" width="{box}" height="{box}" fill="url(#ck)"/>')
            parts.append(f'<image x="{x0 + pad + (box - w) / 2:.1f}" y="{y0 + pad + (box - h) / 2:.1f}" '
                         f'width="{w:.1f}" height="{h:.1f}" preserveAspectRatio="none" xlink:href="{name}.svg"/>')
            parts.append(f'<text x="{x0 + cell / 2}" y="{y0 + cell + 10}" font-size="13" font-family="sans-serif" '
                         f'text-anchor="middle">{name}</text>')
        parts.append("</svg>")
        sheet = os.path.join(tmp, "sheet.svg")
        with open(sheet, "w", encoding="utf-8") as f:
            f.write("\n".join(parts))
        subprocess.run(["rsvg-convert", sheet, "-o", a.output], check=True)


if __name__ == "__main__":
    main()
