#!/usr/bin/env python3
"""Serves the built page (build/web/page) as the game wants a static host to: the .br or .gz copy
beside a file when the browser accepts it (Content-Encoding, Vary: Accept-Encoding), long-lived
caching for content-named files (a hash in the name, so a change is a new name) and revalidation
(ETag, 304) for everything else, the page and its service worker first of all. HTTP/1.1, so a
phone keeps its connection. scripts/serve-web.sh builds the page first, then runs this:

    serve_page.py PAGE_DIR [--host 127.0.0.1] [--port 8000]"""
import argparse
import email.utils
import hashlib
import http.server
import os
import re
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".ogg": "audio/ogg",
    ".mp3": "audio/mpeg",
    ".woff2": "font/woff2",
    ".tsv": "text/tab-separated-values; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
}
# A name holding a hash of its contents (sprinkles.3f2a9c1d.wasm) never changes its bytes.
CONTENT_NAMED = re.compile(r"\.[0-9a-f]{8,}\.[^./]+$")
LONG_LIVED = "public, max-age=31536000, immutable"
REVALIDATED = "no-cache"


def cache_control(rel):
    return LONG_LIVED if CONTENT_NAMED.search(rel) else REVALIDATED


def accepted(header):
    """The codings the browser accepts (q > 0), from its Accept-Encoding."""
    out = set()
    for part in (header or "").split(","):
        bits = part.strip().split(";")
        coding = bits[0].strip().lower()
        q = 1.0
        for b in bits[1:]:
            k, _, v = b.strip().partition("=")
            if k == "q":
                try:
                    q = float(v)
                except ValueError:
                    q = 0.0
        if coding and q > 0:
            out.add(coding)
    return out


def make_handler(root):
    root = os.path.realpath(root)

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        server_version = "sprinkles-serve"

        def log_message(self, fmt, *args):
            sys.stderr.write("serve: " + (fmt % args) + "\n")

        def do_HEAD(self):
            self.answer(body=False)

        def do_GET(self):
            self.answer(body=True)

        def fail(self, code, text):
            data = text.encode()
            self.send_response(code)
            self.send_header("Content-Type", "text/plain; charset=utf-8")
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            if self.command != "HEAD":
                self.wfile.write(data)

        def answer(self, body):
            rel = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path).lstrip("/")
            if rel == "" or rel.endswith("/"):
                rel += "index.html"
            path = os.path.realpath(os.path.join(root, rel))
            if not path.startswith(root + os.sep) or not os.path.isfile(path):
                return self.fail(404, "not found")
            ext = os.path.splitext(path)[1].lower()
            # The copy the browser takes, brotli first (the smaller).
            coding, send = None, path
            codings = accepted(self.headers.get("Accept-Encoding"))
            for name, suffix in (("br", ".br"), ("gzip", ".gz")):
                if name in codings and os.path.isfile(path + suffix):
                    coding, send = name, path + suffix
                    break
            st = os.stat(send)
            tag = '"%x-%x%s"' % (st.st_mtime_ns, st.st_size, "-" + coding if coding else "")
            has_copies = os.path.isfile(path + ".br") or os.path.isfile(path + ".gz")
            headers = [("Cache-Control", cache_control(rel)), ("ETag", tag),
                       ("Last-Modified", email.utils.formatdate(st.st_mtime, usegmt=True))]
            if has_copies:
                headers.append(("Vary", "Accept-Encoding"))
            if tag in [t.strip() for t in (self.headers.get("If-None-Match") or "").split(",")]:
                self.send_response(304)
                for k, v in headers:
                    self.send_header(k, v)
                self.end_headers()
                return
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
            if coding:
                self.send_header("Content-Encoding", coding)
            self.send_header("Content-Length", str(st.st_size))
            for k, v in headers:
                self.send_header(k, v)
            self.end_headers()
            if body:
                with open(send, "rb") as f:
                    while True:
                        chunk = f.read(1 << 16)
                        if not chunk:
                            break
                        self.wfile.write(chunk)

    return Handler


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("page")
    ap.add_argument("--host", default="127.0.0.1")
    ap.add_argument("--port", type=int, default=8000)
    a = ap.parse_args()
    server = http.server.ThreadingHTTPServer((a.host, a.port), make_handler(a.page))
    # The port actually taken (0 asks for a free one), for the tests.
    print(f"serve: listening on {server.server_address[1]}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
