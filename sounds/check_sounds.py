#!/usr/bin/env python3
"""Checks a folder of generated clips against the catalogue: every clip is there and decodes,
lasts a sane time (a loop exactly its stated length), is neither silent nor too loud, starts and
ends without a click, a loop runs on into its own start without a jump, captions.tsv names
every voice-over, and the whole set stays small.

    check_sounds.py --dir BUILD/sounds [--sox sox]

Prints one line per fault and "N passed, M failed" at the end; exits 1 on any fault.
"""
import argparse
import array
import math
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source folder free of caches
sys.path.insert(0, HERE)

import generate  # noqa: E402
from sfx import CLIPS  # noqa: E402

RATE = 22050
MAX_TOTAL_BYTES = 5 * 1024 * 1024
MAX_PEAK_DB = -1.5  # "around -3 dBFS", with room for the encoder
MIN_RMS_DB = -45.0  # quieter than this is a broken recipe, not a soft sound
EDGE = 0.05  # first and last sample of a one-shot, of full scale
DURATIONS = {"click": (0.03, 1.0), "sfx": (0.05, 5.0), "jingle": (0.3, 5.0), "voice": (0.3, 6.0),
             "loop": (0.5, 8.0), "music": (20.0, 30.5)}


def decode(sox, path):
    r = subprocess.run([sox, "-D", "-V1", path, "-t", "raw", "-r", str(RATE), "-e", "signed-integer", "-b", "16",
                        "-c", "1", "-"], capture_output=True, check=True)
    samples = array.array("h")
    samples.frombytes(r.stdout[: len(r.stdout) // 2 * 2])
    return [v / 32768.0 for v in samples]


def db(x):
    return 20 * math.log10(x) if x > 0 else -math.inf


def percentile(values, q):
    s = sorted(values)
    return s[min(len(s) - 1, int(q * len(s)))] if s else 0.0


def check_clip(name, kind, loop, samples):
    """Returns a list of faults (empty when the clip is fine)."""
    faults = []
    n = len(samples)
    if n == 0:
        return ["decodes to no audio"]
    dur = n / RATE
    lo, hi = DURATIONS[kind]
    if loop:
        if abs(dur - loop) > 0.002:
            faults.append(f"loop lasts {dur:.4f} s, not {loop:.4f} s")
    elif not lo <= dur <= hi:
        faults.append(f"lasts {dur:.3f} s, outside {lo}..{hi} s for a {kind} clip")
    pk = db(max(abs(v) for v in samples))
    rms = db(math.sqrt(sum(v * v for v in samples) / n))
    if pk > MAX_PEAK_DB:
        faults.append(f"peak {pk:.2f} dBFS is above {MAX_PEAK_DB} dBFS")
    limit = generate.RMS_LIMITS[kind] + 1.5
    if rms > limit:
        faults.append(f"average level {rms:.1f} dBFS is louder than {limit:.1f} dBFS for a {kind} clip")
    if rms < MIN_RMS_DB:
        faults.append(f"average level {rms:.1f} dBFS: practically silent")
    if loop:
        diffs = [abs(samples[i + 1] - samples[i]) for i in range(n - 1)]
        seam = abs(samples[0] - samples[-1])
        allowed = max(1.5 * percentile(diffs, 0.999), 0.01)
        if seam > allowed:
            faults.append(f"jumps by {seam:.3f} where it loops (the clip's own steps stay under {allowed:.3f})")
    else:
        if abs(samples[0]) > EDGE or abs(samples[-1]) > EDGE:
            faults.append(f"starts at {samples[0]:+.3f} and ends at {samples[-1]:+.3f}: it would click")
    return faults


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dir", required=True)
    ap.add_argument("--sox", default=shutil.which("sox") or "sox")
    a = ap.parse_args()

    voice_lines = generate.read_voice_lines()
    catalogue = {name: (c.kind, c.loop) for name, c in CLIPS.items()}
    catalogue.update({name: ("voice", 0.0) for name in voice_lines})
    passed, failed = 0, 0

    def report(what, faults):
        nonlocal passed, failed
        if faults:
            failed += 1
            for f in faults:
                print(f"FAIL {what}: {f}")
        else:
            passed += 1

    total = 0
    for name in sorted(catalogue):
        path = os.path.join(a.dir, name + ".ogg")
        if not os.path.isfile(path):
            report(name, ["missing: " + path])
            continue
        total += os.path.getsize(path)
        kind, loop = catalogue[name]
        try:
            samples = decode(a.sox, path)
        except subprocess.CalledProcessError as e:
            report(name, ["does not decode: " + e.stderr.decode(errors="replace").strip()])
            continue
        report(name, check_clip(name, kind, loop, samples))

    captions = os.path.join(a.dir, "captions.tsv")
    faults = []
    if not os.path.isfile(captions):
        faults.append("missing: " + captions)
    else:
        seen = {}
        with open(captions, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                cols = line.rstrip("\n").split("\t")
                if len(cols) != 2 or not cols[0] or not cols[1]:
                    faults.append(f"line {number} is not clip<TAB>caption")
                else:
                    seen[cols[0]] = cols[1]
        for name in sorted(set(voice_lines) - set(seen)):
            faults.append(f"no caption for {name}")
        for name in sorted(set(seen) - set(voice_lines)):
            faults.append(f"caption for {name}, which is no voice-over")
    report("captions.tsv", faults)
    report("total size", [] if total <= MAX_TOTAL_BYTES else
           [f"{total / 1048576:.2f} MiB of clips, more than {MAX_TOTAL_BYTES / 1048576:.0f} MiB"])
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
