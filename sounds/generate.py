#!/usr/bin/env python3
"""Builds every sound clip of the game into one folder, as <clip name>.ogg, plus captions.tsv
(clip name, a tab, the words of a voice-over) for the on-screen captions.

    generate.py --out DIR [--jobs N] [name ...]   build all clips (or the ones named)
    generate.py --list                            print the files it would write, one a line

    generate.py --voice-engine [--text2wave P]    print the voice the clips would be spoken in

Effects and music are synthesised in Python (synth.py, sfx.py, music.py); voice-overs are
spoken from voice_lines.tsv by Festival's HTS voice of a young woman (cmu_us_slt_arctic_hts,
Debian's festvox-us-slt-hts), or by espeak-ng's formant voice where Festival or that voice is
missing; sox encodes, adds reverb where asked and sets every clip's peak level, so nothing a
child hears is jarring. Needs python3, sox (with the Ogg Vorbis format, which Debian's sox brings
in libsox-fmt-base) and festival with festvox-us-slt-hts or espeak-ng; nothing is downloaded.
"""
import argparse
import array
import concurrent.futures
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source folder free of caches
sys.path.insert(0, HERE)

import music  # noqa: E402,F401  (registers the background music)
from sfx import CLIPS, ensure_length  # noqa: E402
from synth import SR, n_of, peak, rng_for  # noqa: E402

VOICE_LINES = os.path.join(HERE, "voice_lines.tsv")

# Peak level per kind of clip, in dBFS, and the loudest average (RMS) level a clip of that kind
# may reach: a dense loop at the peak of a jingle sounds far louder, so whichever limit is met
# first sets the gain. Voice-overs are the reference the rest sits around.
LEVELS = {"sfx": -3.0, "jingle": -3.0, "voice": -3.0, "click": -6.0, "loop": -8.0, "music": -5.0}
RMS_LIMITS = {"sfx": -16.0, "jingle": -17.0, "voice": -15.0, "click": -18.0, "loop": -23.0, "music": -21.0}
# Vorbis can overshoot the peak a little on noisy clips; past this margin a clip is encoded again
# with less gain.
OVERSHOOT_DB = 0.8

# The voice-overs' voice: Festival's HTS voice (warm and natural), a little slower than her own
# pace and a little higher, as one speaks to a small child.
FESTIVAL_VOICE = "cmu_us_slt_arctic_hts"
FESTIVAL_PACE = 0.72  # hts_engine's speed rate: under 1 speaks slower
FESTIVAL_PITCH_CENTS = 150  # raised by sox afterwards (the HTS voice here ignores a pitch shift)
# Where Festival is missing: a friendly, slow, high voice, espeak-ng's "f3" variant of American
# English.
ESPEAK_VOICE = ["-v", "en-us+f3", "-s", "138", "-p", "68", "-g", "3"]
VORBIS_QUALITY = "3"


def read_voice_lines(path=VOICE_LINES):
    """clip name -> (caption, words to speak). Lines: clip<TAB>caption[<TAB>spoken]; '#' comments."""
    lines = {}
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            cols = line.split("\t")
            if len(cols) < 2 or not cols[0] or not cols[1]:
                raise SystemExit(f"{path}:{number}: expected clip<TAB>caption[<TAB>spoken]")
            if cols[0] in lines or cols[0] in CLIPS:
                raise SystemExit(f"{path}:{number}: clip {cols[0]!r} is defined twice")
            lines[cols[0]] = (cols[1], cols[2] if len(cols) > 2 and cols[2] else cols[1])
    return lines


def outputs(voice_lines):
    return sorted([name + ".ogg" for name in CLIPS] + [name + ".ogg" for name in voice_lines]) + ["captions.tsv"]


def to_pcm16(samples):
    p = peak(samples)
    k = 0.9 / p if p > 0 else 0.0  # sox sets the final level; this only keeps the PCM from clipping
    return array.array("h", (int(round(v * k * 32767)) for v in samples)).tobytes()


def sox_cmd(sox):
    # No dither, sox's own random numbers the same on every run (-R), errors only: repeatable output.
    return [sox, "-D", "-R", "-V1"]


def _ogg_crc_table():
    table = []
    for i in range(256):
        r = i << 24
        for _ in range(8):
            r = ((r << 1) ^ 0x04C11DB7) if r & 0x80000000 else (r << 1)
        table.append(r & 0xFFFFFFFF)
    return table


_OGG_CRC = _ogg_crc_table()


def ogg_crc(data):
    """The Ogg page checksum (CRC-32, polynomial 0x04c11db7, not reflected, starting at 0)."""
    crc = 0
    for b in data:
        crc = ((crc << 8) & 0xFFFFFFFF) ^ _OGG_CRC[((crc >> 24) ^ b) & 0xFF]
    return crc


def ogg_serial_for(name):
    """The fixed stream serial number of a clip: from its name, the same on every build."""
    return zlib.crc32(name.encode("utf-8"))


def set_ogg_serial(path, serial):
    """Gives every page of the Ogg file at `path` the stream serial number `serial` (an encoder
    draws one at random) and writes each page's checksum again, so one clip is the same bytes on
    every build. A file of several streams is refused."""
    with open(path, "rb") as f:
        data = bytearray(f.read())
    pos, seen = 0, set()
    while pos < len(data):
        if data[pos:pos + 4] != b"OggS" or pos + 27 > len(data):
            raise ValueError(f"{path}: no Ogg page at byte {pos}")
        segments = data[pos + 26]
        body = sum(data[pos + 27:pos + 27 + segments])
        end = pos + 27 + segments + body
        seen.add(bytes(data[pos + 14:pos + 18]))
        if len(seen) > 1:
            raise ValueError(f"{path}: more than one stream")
        data[pos + 14:pos + 18] = serial.to_bytes(4, "little")
        data[pos + 22:pos + 26] = b"\0\0\0\0"
        data[pos + 22:pos + 26] = ogg_crc(data[pos:end]).to_bytes(4, "little")
        pos = end
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.replace(path + ".part", path)


def encode_once(sox, source, out_path, effects, raw):
    part = out_path[:-4] + ".part.ogg"
    cmd = sox_cmd(sox)
    if raw:
        cmd += ["-t", "raw", "-r", str(SR), "-e", "signed-integer", "-b", "16", "-c", "1", "-"]
    else:
        cmd += [source]  # a file path
    cmd += ["-C", VORBIS_QUALITY, part] + effects
    subprocess.run(cmd, input=source if raw else None, check=True, capture_output=True)
    return part


def peak_db(sox, path):
    r = subprocess.run(sox_cmd(sox) + [path, "-n", "stats"], check=True, capture_output=True, text=True)
    m = re.search(r"Pk lev dB\s+(-?[\d.]+|-inf)", r.stderr)
    return float(m.group(1)) if m and m.group(1) != "-inf" else -math.inf


def encode(sox, source, out_path, effects, level, raw=True):
    """Encodes with `effects`, then brings the peak to `level` dBFS; a clip that comes out of
    the encoder more than OVERSHOOT_DB louder is encoded once more with the difference taken off."""
    part = encode_once(sox, source, out_path, effects + ["gain", "-n", f"{level:.2f}"], raw)
    over = peak_db(sox, part) - level
    if over > OVERSHOOT_DB:
        part = encode_once(sox, source, out_path, effects + ["gain", "-n", f"{level - over:.2f}"], raw)
    set_ogg_serial(part, ogg_serial_for(os.path.basename(out_path)))
    os.replace(part, out_path)


def level_for(kind, samples):
    """The peak level for a clip: its kind's peak, lowered if its average would be too loud."""
    p = peak(samples)
    if p <= 0:
        return LEVELS[kind]
    rms = math.sqrt(sum(v * v for v in samples) / len(samples))
    crest = 20 * math.log10(p / rms) if rms > 0 else 0.0
    return min(LEVELS[kind], RMS_LIMITS[kind] + crest)


def build_effect(name, out_dir, sox):
    c = CLIPS[name]
    samples = c.make(rng_for(name))
    out_path = os.path.join(out_dir, name + ".ogg")
    if c.loop:
        samples = ensure_length(samples, c.loop)
        level = level_for(c.kind, samples)
        n = len(samples)
        if c.effects:
            # A loop's reverb must ring over its own start: run three copies through the effect
            # and keep the middle one.
            encode(sox, to_pcm16(samples * 3), out_path, c.effects + ["trim", f"{n}s", f"{n}s"], level)
        else:
            encode(sox, to_pcm16(samples), out_path, [], level)
    else:
        level = level_for(c.kind, samples)
        samples = samples + [0.0] * n_of(c.tail)
        total = len(samples) / SR
        effects = c.effects + (["fade", "h", "0", f"{total:.4f}", f"{min(0.25, c.tail):.3f}"] if c.tail else [])
        encode(sox, to_pcm16(samples), out_path, effects, level)
    return name


def festival_setup():
    """The Scheme text2wave runs first: the voice, at the voice-overs' pace."""
    return (f"(begin (voice_{FESTIVAL_VOICE}) (set! hts_engine_params (append hts_engine_params "
            f"(list (list \"-r\" {FESTIVAL_PACE})))))")


def festival_speaks(text2wave):
    """True when `text2wave` (Festival) is there and speaks in FESTIVAL_VOICE."""
    if not text2wave or not shutil.which(text2wave):
        return False
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "probe.wav")
        try:
            r = subprocess.run([text2wave, "-eval", festival_setup(), "-o", wav], input=b"Hello.",
                               capture_output=True, timeout=60)
        except (OSError, subprocess.TimeoutExpired):
            return False
        # A missing voice is an error message from Festival's Scheme, whatever the exit status.
        spoke = os.path.exists(wav) and os.path.getsize(wav) > 1000
        return r.returncode == 0 and spoke and b"ERROR" not in r.stdout + r.stderr


def voice_engine(text2wave, espeak):
    """"festival", "espeak" or None: the voice the voice-overs are spoken in."""
    if festival_speaks(text2wave):
        return "festival"
    if espeak and shutil.which(espeak):
        return "espeak"
    return None


def build_voice(name, spoken, out_dir, sox, engine, tool):
    with tempfile.TemporaryDirectory(dir=out_dir) as tmp:
        wav = os.path.join(tmp, "voice.wav")
        if engine == "festival":
            subprocess.run([tool, "-eval", festival_setup(), "-o", wav], input=spoken.encode("utf-8"),
                           check=True, capture_output=True)
            voice = ["pitch", str(FESTIVAL_PITCH_CENTS)]
        else:
            subprocess.run([tool] + ESPEAK_VOICE + ["-w", wav, spoken], check=True, capture_output=True)
            voice = []
        effects = (["silence", "1", "0.01", "0.5%", "reverse", "silence", "1", "0.01", "0.5%", "reverse"] + voice
                   + ["highpass", "100", "lowpass", "7000", "rate", str(SR), "pad", "0.04", "0.12",
                      "fade", "h", "0.008"])
        encode(sox, wav, os.path.join(out_dir, name + ".ogg"), effects, LEVELS["voice"], raw=False)
    return name


def write_captions(voice_lines, out_dir):
    path = os.path.join(out_dir, "captions.tsv")
    with open(path + ".part", "w", encoding="utf-8") as f:
        for name in sorted(voice_lines):
            f.write(f"{name}\t{voice_lines[name][0]}\n")
    os.replace(path + ".part", path)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", help="folder to write the clips into")
    ap.add_argument("--list", action="store_true", help="print the files that would be written")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--sox", default=shutil.which("sox") or "sox")
    ap.add_argument("--espeak", default=shutil.which("espeak-ng") or "espeak-ng")
    ap.add_argument("--text2wave", default=shutil.which("text2wave"), help="Festival's text2wave")
    ap.add_argument("--voice", choices=["auto", "festival", "espeak"], default="auto",
                    help="the voice of the voice-overs (auto: Festival's where it speaks, else espeak-ng)")
    ap.add_argument("--voice-engine", action="store_true", help="print the voice auto would choose")
    ap.add_argument("names", nargs="*", help="only these clips")
    a = ap.parse_args()

    voice_lines = read_voice_lines()
    if a.voice_engine:
        print(voice_engine(a.text2wave, a.espeak) or "none")
        return 0
    if a.list:
        print("\n".join(outputs(voice_lines)))
        return 0
    if not a.out:
        ap.error("--out is required")
    known = set(CLIPS) | set(voice_lines)
    unknown = [n for n in a.names if n not in known]
    if unknown:
        ap.error("no such clip: " + ", ".join(unknown))
    wanted = set(a.names) or known
    os.makedirs(a.out, exist_ok=True)

    # Longest first, so that the music does not finish last on its own.
    effects = sorted((n for n in CLIPS if n in wanted), key=lambda n: (CLIPS[n].kind != "music", n))
    voices = sorted(n for n in voice_lines if n in wanted)
    engine = a.voice if a.voice != "auto" else (voice_engine(a.text2wave, a.espeak) if voices else None)
    if voices and not engine:
        ap.error("no voice to speak the voice-overs: install festival and festvox-us-slt-hts, or espeak-ng")
    tool = a.text2wave if engine == "festival" else a.espeak
    failed = []
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        jobs = {pool.submit(build_effect, n, a.out, a.sox): n for n in effects}
        jobs.update({pool.submit(build_voice, n, voice_lines[n][1], a.out, a.sox, engine, tool): n for n in voices})
        for job in concurrent.futures.as_completed(jobs):
            try:
                job.result()
            except subprocess.CalledProcessError as e:
                failed.append(jobs[job])
                print(f"sounds: {jobs[job]}: {' '.join(map(str, e.cmd[:3]))}... failed: "
                      f"{(e.stderr or b'').decode(errors='replace').strip()}", file=sys.stderr)
            except Exception as e:  # a recipe's own fault: name the clip
                failed.append(jobs[job])
                print(f"sounds: {jobs[job]}: {type(e).__name__}: {e}", file=sys.stderr)
    write_captions(voice_lines, a.out)
    if failed:
        print(f"sounds: {len(failed)} clip(s) failed: {', '.join(sorted(failed))}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
