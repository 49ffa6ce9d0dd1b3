#!/usr/bin/env python3
"""Writes NAME.br (brotli, best) and NAME.gz (gzip -9) beside every text and wasm file of the
built page, so a server can send the smaller copy the browser accepts. Run by the build after
every file of the page is in place (the service worker included):

    compress.py PAGE_DIR [--brotli brotli]

A copy is written again only when its file is newer; copies whose file is gone are removed.
Both come out the same for the same file (no name or time inside), so two builds of one commit
give the same copies."""
import argparse
import gzip
import os
import shutil
import subprocess
import sys

# Pictures, fonts and sounds are compressed already; these are not.
COMPRESSED_KINDS = (".html", ".css", ".js", ".mjs", ".wasm", ".json", ".webmanifest", ".svg", ".tsv", ".txt",
                    ".ico")
COPIES = (".br", ".gz")


def wants_copies(name):
    return name.lower().endswith(COMPRESSED_KINDS)


def fresh(source, copy):
    return os.path.exists(copy) and os.path.getmtime(copy) >= os.path.getmtime(source)


def write_gzip(source, copy):
    with open(source, "rb") as f:
        data = f.read()
    part = copy + ".part"
    with open(part, "wb") as out:
        # No file name and a zero time in the header: the same bytes on every build.
        with gzip.GzipFile(filename="", mode="wb", compresslevel=9, fileobj=out, mtime=0) as z:
            z.write(data)
    os.replace(part, copy)


def write_brotli(brotli, source, copy):
    part = copy + ".part"
    subprocess.run([brotli, "-q", "11", "-n", "-f", "-o", part, source], check=True)
    os.chmod(part, 0o644)  # brotli makes its file readable by its owner only
    os.replace(part, copy)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("page")
    ap.add_argument("--brotli", default=shutil.which("brotli"))
    a = ap.parse_args()
    if not a.brotli:
        sys.exit("compress.py: no brotli command (Debian's brotli package; scripts/setup.sh installs it)")
    written = 0
    for folder, _, names in os.walk(a.page):
        for name in names:
            path = os.path.join(folder, name)
            if name.endswith(COPIES):
                if not os.path.exists(path[:-3]):
                    os.remove(path)
                continue
            if name.endswith(".part") or not wants_copies(name):
                continue
            if not fresh(path, path + ".gz"):
                write_gzip(path, path + ".gz")
                written += 1
            if not fresh(path, path + ".br"):
                write_brotli(a.brotli, path, path + ".br")
                written += 1
    if written:
        print(f"compress.py: {written} compressed copies written in {a.page}")


if __name__ == "__main__":
    main()
