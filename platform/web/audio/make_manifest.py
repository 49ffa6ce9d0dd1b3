#!/usr/bin/env python3
"""Writes the web build's sounds/manifest.json: every clip's file, length and whether it streams.

The browser decodes sound asynchronously, but the game needs a clip's length the moment it plays
(a source stops by itself when its clip ends), so the lengths are read here, from the files'
headers, when the sounds are made.

usage: make_manifest.py --dir SOUNDS_DIR --out MANIFEST [--copy-to DIR [--mp3 LAME --sox SOX]]
With --copy-to the clip files are copied there too (only the ones that changed) and the manifest
written beside them. With --mp3 each clip also gets an MP3 copy there (decoded by sox, encoded by
lame), named in its entry as "mp3", for browsers that cannot play Ogg Vorbis (Safari before 17).
"""
import argparse
import json
import os
import shutil
import struct
import subprocess
import sys

# A clip this large and this long is played from an <audio> element instead of being decoded whole
# (the same rule as the desktop's streamed music).
STREAM_BYTES = 64 * 1024
STREAM_SECONDS = 8.0


def ogg_vorbis_seconds(data):
    """Length of an Ogg Vorbis stream: the last page's granule position over the sample rate."""
    if data[:4] != b"OggS":
        raise ValueError("not an Ogg file")
    # The first packet (on the first page) is the identification header.
    segments = data[26]
    body = 27 + segments
    if data[body:body + 7] != b"\x01vorbis":
        raise ValueError("not Ogg Vorbis")
    rate = struct.unpack_from("<I", data, body + 12)[0]
    if rate == 0:
        raise ValueError("sample rate 0")
    last = data.rfind(b"OggS")
    while last >= 0:
        # A page with no packet ending on it has granule position -1; look further back.
        granule = struct.unpack_from("<q", data, last + 6)[0]
        if granule >= 0:
            return granule / rate
        last = data.rfind(b"OggS", 0, last)
    raise ValueError("no page with a granule position")


def wav_seconds(data):
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError("not a WAVE file")
    pos, byte_rate, frames = 12, None, None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack_from("<I", data, pos + 4)[0]
        if tag == b"fmt ":
            byte_rate = struct.unpack_from("<I", data, pos + 16)[0]
        elif tag == b"data":
            frames = size
        pos += 8 + size + (size & 1)
    if not byte_rate or frames is None:
        raise ValueError("no fmt or data chunk")
    return frames / byte_rate


def clip_seconds(path):
    with open(path, "rb") as f:
        data = f.read()
    return ogg_vorbis_seconds(data) if path.endswith(".ogg") else wav_seconds(data)


def collect(sounds_dir):
    """clip name -> entry, for every .ogg (preferred) or .wav under the folder."""
    clips = {}
    for root, _dirs, files in os.walk(sounds_dir):
        for name in sorted(files):
            stem, ext = os.path.splitext(name)
            if ext not in (".ogg", ".wav"):
                continue
            path = os.path.join(root, name)
            clip = os.path.relpath(os.path.join(root, stem), sounds_dir).replace(os.sep, "/")
            if clip in clips and ext == ".wav":
                continue  # the .ogg wins, as on the desktop
            seconds = clip_seconds(path)
            size = os.path.getsize(path)
            clips[clip] = {
                "file": os.path.relpath(path, sounds_dir).replace(os.sep, "/"),
                "seconds": round(seconds, 6),
                "bytes": size,
                "stream": size >= STREAM_BYTES and seconds >= STREAM_SECONDS,
            }
    return dict(sorted(clips.items()))


def copy_changed(src, dst):
    if os.path.exists(dst) and os.path.getsize(dst) == os.path.getsize(src) and \
            os.path.getmtime(dst) >= os.path.getmtime(src):
        return
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    shutil.copy2(src, dst)


def make_mp3(src, dst, lame, sox):
    """An MP3 copy of a clip (made again only when the clip is newer)."""
    if os.path.exists(dst) and os.path.getmtime(dst) >= os.path.getmtime(src):
        return
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    # Voice and effects at the clips' own rate, mono: variable bit rate around 40 kbit/s.
    # No dither and sox's fixed random numbers: the same copy on every build.
    wav = subprocess.run([sox, "-D", "-R", src, "-t", "wav", "-"], check=True, capture_output=True).stdout
    subprocess.run([lame, "--quiet", "-V", "6", "-", dst + ".tmp"], input=wav, check=True, capture_output=True)
    os.replace(dst + ".tmp", dst)


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("--dir", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--copy-to")
    ap.add_argument("--mp3", metavar="LAME")
    ap.add_argument("--sox")
    args = ap.parse_args(argv)
    if args.mp3 and not (args.copy_to and args.sox):
        ap.error("--mp3 needs --copy-to and --sox")
    try:
        clips = collect(args.dir)
    except (OSError, ValueError, struct.error) as e:
        print("make_manifest.py: %s" % e, file=sys.stderr)
        return 1
    if args.copy_to:
        for entry in clips.values():
            src = os.path.join(args.dir, entry["file"])
            copy_changed(src, os.path.join(args.copy_to, entry["file"]))
            if args.mp3:
                mp3 = os.path.splitext(entry["file"])[0] + ".mp3"
                try:
                    make_mp3(src, os.path.join(args.copy_to, mp3), args.mp3, args.sox)
                except (OSError, subprocess.CalledProcessError) as e:
                    print("make_manifest.py: no MP3 copy of %s: %s" % (entry["file"], e), file=sys.stderr)
                    return 1
                entry["mp3"] = mp3
                entry["mp3_bytes"] = os.path.getsize(os.path.join(args.copy_to, mp3))
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out + ".tmp", "w") as f:
        json.dump({"version": 1, "clips": clips}, f, indent=1, sort_keys=True)
        f.write("\n")
    os.replace(args.out + ".tmp", args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
