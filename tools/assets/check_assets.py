#!/usr/bin/env python3
"""Checks the game's pictures and the names the code asks for.

Pictures (art/sprites/**.svg): each is well-formed SVG with width, height and a matching
viewBox, uses nothing the renderer cannot draw fast or at all (bitmaps, text, fonts, filters,
scripts, animation, outside files), stays small, has a unique name, and, when rsvg-convert is
there, draws something visible.

Names: every sprite and clip name written as a literal in the game's code where a sprite or a
clip is expected (scene helpers, Image/SpriteRenderer/SpriteMask/AudioSource components, and
`.sprite =` / `.clip =` assignments) has its picture or its sound in the catalogue.

    check_assets.py [--root REPO] [--no-render]

Prints one line per fault and "N passed, M failed" at the end; exits 1 on any fault.
"""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

sys.dont_write_bytecode = True  # keep the source folders free of caches

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SVG_NS = "{http://www.w3.org/2000/svg}"
FORBIDDEN = {"image", "text", "tspan", "textPath", "font", "font-face", "script", "filter", "foreignObject",
             "animate", "animateTransform", "animateMotion", "set", "style"}
MAX_SVG_BYTES = 16 * 1024
HREF = re.compile(r"(?:^|\s)(?:xlink:)?href\s*=\s*\"([^\"]*)\"")
URL = re.compile(r"url\(\s*([^)#\s][^)]*)\)")


# --- pictures --------------------------------------------------------------------------------


def sprite_files(art):
    found = {}
    dupes = []
    for base, dirs, files in os.walk(art):
        dirs.sort()
        for f in sorted(files):
            if f.endswith(".svg"):
                name = f[:-4]
                path = os.path.join(base, f)
                if name in found:
                    dupes.append((name, found[name], path))
                else:
                    found[name] = path
    return found, dupes


def number(text):
    m = re.fullmatch(r"\s*([0-9.]+)\s*(px)?\s*", text or "")
    return float(m.group(1)) if m else None


def svg_faults(path):
    faults = []
    with open(path, "rb") as f:
        data = f.read()
    if len(data) > MAX_SVG_BYTES:
        faults.append(f"{len(data)} bytes: more than {MAX_SVG_BYTES} for a hand-drawn picture")
    try:
        root = ET.fromstring(data)
    except ET.ParseError as e:
        return faults + [f"not well-formed XML: {e}"]
    if root.tag != SVG_NS + "svg":
        return faults + ["the root element is not an SVG <svg>"]
    w, h = number(root.get("width")), number(root.get("height"))
    box = (root.get("viewBox") or "").replace(",", " ").split()
    if w is None or h is None or len(box) != 4:
        faults.append("needs width, height (in px) and a viewBox")
    else:
        bw, bh = float(box[2]), float(box[3])
        if abs(bw - w) > 1e-6 or abs(bh - h) > 1e-6:
            faults.append(f"width x height {w:g} x {h:g} does not match its viewBox {bw:g} x {bh:g}")
    for el in root.iter():
        tag = el.tag.split("}")[-1]
        if tag in FORBIDDEN:
            faults.append(f"uses <{tag}>, which the renderer does not draw (or draws slowly)")
        if el.get("style") is not None and "font" in el.get("style"):
            faults.append("asks for a font")
        if "font-family" in el.attrib:
            faults.append("asks for a font")
    text = data.decode("utf-8", errors="replace")
    for ref in HREF.findall(text):
        if not ref.startswith("#"):
            faults.append(f"refers to an outside file ({ref[:40]})")
    for ref in URL.findall(text):
        faults.append(f"refers to an outside resource ({ref[:40]})")
    return faults


def png_has_ink(png):
    """True when a PNG written by rsvg-convert has any non-transparent pixel: transparent pixels
    are all-zero bytes, and PNG row filters keep all-zero rows all-zero."""
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        return False
    pos, idat, width, channels = 8, b"", 0, 4
    while pos < len(png):
        length, kind = struct.unpack(">I4s", png[pos:pos + 8])
        body = png[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width = struct.unpack(">I", body[:4])[0]
            channels = {6: 4, 2: 3, 0: 1, 4: 2}.get(body[9], 4)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = 1 + width * channels
    return any(any(raw[r + 1:r + stride]) for r in range(0, len(raw), stride))


def render_faults(rsvg, path, tmp):
    out = os.path.join(tmp, "check.png")
    r = subprocess.run([rsvg, "-w", "96", path, "-o", out], capture_output=True)
    if r.returncode != 0:
        return ["rsvg-convert cannot draw it: " + r.stderr.decode(errors="replace").strip()]
    with open(out, "rb") as f:
        if not png_has_ink(f.read()):
            return ["draws nothing visible"]
    return []


# --- names in the code -------------------------------------------------------------------------

STRING = r'"(?:[^"\\]|\\.)*"'
CALLS_THIRD_ARG = re.compile(r"(?<![\w.>])(?:layout::)?(sprite|image|button)\s*\(")
CALLS_FIRST_ARG = re.compile(r"addComponent\s*<\s*eng::(Image|SpriteRenderer|SpriteMask|AudioSource)\s*>\s*\(")
ASSIGN = re.compile(r"(?:\.|->)(sprite|clip)\s*=\s*(" + STRING + r")\s*;")


def strip_comments(src):
    out, i, n = [], 0, len(src)
    while i < n:
        if src.startswith("//", i):
            j = src.find("\n", i)
            i = n if j < 0 else j
        elif src.startswith("/*", i):
            j = src.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif src[i] in "\"'":
            q = src[i]
            j = i + 1
            while j < n and src[j] != q:
                j += 2 if src[j] == "\\" else 1
            out.append(src[i:j + 1])
            i = j + 1
        else:
            out.append(src[i])
            i += 1
    return "".join(out)


def arguments(src, open_paren):
    """The top-level arguments of the call whose '(' is at open_paren, as source text."""
    args, depth, start, i = [], 0, open_paren + 1, open_paren
    while i < len(src):
        c = src[i]
        if c in "\"'":
            q = c
            i += 1
            while i < len(src) and src[i] != q:
                i += 2 if src[i] == "\\" else 1
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(src[start:i].strip())
                return args
        elif c == "," and depth == 1:
            args.append(src[start:i].strip())
            start = i + 1
        i += 1
    return args


def literal(arg):
    return arg[1:-1] if re.fullmatch(STRING, arg or "") else None


def names_in_code(game):
    """(kind, name, where) for every sprite or clip name literal in the code."""
    found = []
    for base, dirs, files in os.walk(game):
        dirs.sort()
        for f in sorted(files):
            if not f.endswith((".cpp", ".hpp")):
                continue
            path = os.path.join(base, f)
            with open(path, encoding="utf-8") as fh:
                src = strip_comments(fh.read())

            def where(pos):
                return f"{os.path.relpath(path, ROOT)}:{src.count(chr(10), 0, pos) + 1}"

            for m in CALLS_THIRD_ARG.finditer(src):
                args = arguments(src, m.end() - 1)
                name = literal(args[2]) if len(args) >= 3 else None
                if name is not None:
                    found.append(("sprite", name, where(m.start())))
            for m in CALLS_FIRST_ARG.finditer(src):
                args = arguments(src, m.end() - 1)
                name = literal(args[0]) if args else None
                if name is not None:
                    found.append(("clip" if m.group(1) == "AudioSource" else "sprite", name, where(m.start())))
            for m in ASSIGN.finditer(src):
                found.append(("sprite" if m.group(1) == "sprite" else "clip", m.group(2)[1:-1], where(m.start())))
    return found


def clip_names(root):
    sys.path.insert(0, os.path.join(root, "sounds"))
    import generate  # the sound catalogue: effects, music and voice lines
    return set(generate.CLIPS) | set(generate.read_voice_lines())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=ROOT)
    ap.add_argument("--no-render", action="store_true", help="skip drawing each picture")
    ap.add_argument("--rsvg", default=shutil.which("rsvg-convert"))
    a = ap.parse_args()

    passed, failed = 0, 0

    def report(what, faults):
        nonlocal passed, failed
        if faults:
            failed += 1
            for f in faults:
                print(f"FAIL {what}: {f}")
        else:
            passed += 1

    sprites, dupes = sprite_files(os.path.join(a.root, "art", "sprites"))
    report("sprite names", [f"{n} twice: {p} and {q}" for n, p, q in dupes])
    rsvg = None if a.no_render else a.rsvg
    if not a.no_render and not rsvg:
        print("note: rsvg-convert not found; pictures are not drawn (Debian: librsvg2-bin)")
    with tempfile.TemporaryDirectory() as tmp:
        for name, path in sorted(sprites.items()):
            faults = svg_faults(path)
            if rsvg and not faults:
                faults = render_faults(rsvg, path, tmp)
            report(os.path.relpath(path, a.root), faults)

    clips = clip_names(a.root)
    missing = []
    for kind, name, where in names_in_code(os.path.join(a.root, "game")):
        if kind == "sprite" and name and name not in sprites:
            missing.append(f"{where}: sprite \"{name}\" has no art/sprites/{name}.svg")
        elif kind == "clip" and name and name not in clips:
            missing.append(f"{where}: clip \"{name}\" is not made by sounds/ (sfx.py, music.py, voice_lines.tsv)")
    report("names used by the game", missing)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
