#!/usr/bin/env python3
"""Tests of the sound tools themselves: the clip checker must catch the faults it is there for,
loops made by seamless() must not jump where they wrap, and the voice-line file is read
strictly. Run: python3 -m unittest sounds/test_sounds.py (or through CTest)."""
import math
import os
import random
import re
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source folder free of caches
sys.path.insert(0, HERE)

import check_sounds  # noqa: E402
import generate  # noqa: E402
import synth  # noqa: E402

RATE = check_sounds.RATE


def sine(freq, sec, amp=0.5, phase=0.0):
    return [amp * math.sin(2 * math.pi * freq * i / RATE + phase) for i in range(int(round(sec * RATE)))]


def soften(buf):
    return synth.fade(buf, 0.01, 0.01)


class CheckClipTest(unittest.TestCase):
    def test_faults_are_found(self):
        loop_len = 1.0
        whole_cycles = sine(441, loop_len, 0.06)         # 441 cycles in 1 s: wraps smoothly
        torn = sine(441, loop_len, 0.06, phase=1.3)[:-30] + sine(441, 30 / RATE, 0.06, phase=0.2)
        cases = [
            # name, kind, loop length, samples, expected fault (None = clean)
            ("smooth loop", "loop", loop_len, whole_cycles, None),
            ("loop with a tear", "loop", loop_len, torn, "jumps"),
            ("loop too short", "loop", 1.5, whole_cycles, "loop lasts"),
            ("soft one-shot", "sfx", 0.0, soften(synth.apply(sine(600, 0.5, 0.6), synth.env_exp(RATE // 2, 0.05))), None),
            ("one-shot cut off hard", "sfx", 0.0, sine(600, 0.5, 0.5, phase=math.pi / 2), "click"),
            ("full-scale square", "sfx", 0.0, soften([0.99 if (i // 20) % 2 else -0.99 for i in range(RATE)]), "peak"),
            ("dense and loud", "click", 0.0, soften(sine(300, 0.5, 0.8)), "average level"),
            ("near silence", "sfx", 0.0, soften(sine(600, 0.5, 0.0005)), "silent"),
            ("voice far too long", "voice", 0.0, soften(sine(300, 7.0, 0.2)), "lasts"),
        ]
        for name, kind, loop, samples, expected in cases:
            with self.subTest(name):
                faults = check_sounds.check_clip(name, kind, loop, samples)
                if expected is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertTrue(any(expected in f for f in faults), faults)


class SeamlessTest(unittest.TestCase):
    def test_noise_loop_wraps_without_a_jump(self):
        rng = random.Random(7)
        take = synth.lowpass(synth.white(1.3, rng), 800)
        loop = synth.seamless(take, 1.0, 0.3)
        self.assertEqual(len(loop), RATE)
        self.assertEqual(check_sounds.check_clip("noise", "loop", 1.0, synth.normalize(loop, 0.1)), [])

    def test_a_plain_cut_would_jump(self):
        # The same material cut without the cross-fade is what the checker is there to catch.
        rng = random.Random(7)
        take = synth.normalize(synth.lowpass(synth.white(1.3, rng), 800), 0.1)
        cut = take[RATE // 3: RATE // 3 + RATE]
        cut[-1] = -cut[0]  # a wrap that lands on the opposite side
        self.assertTrue(any("jumps" in f for f in check_sounds.check_clip("cut", "loop", 1.0, cut)))


class VoiceLinesTest(unittest.TestCase):
    def read(self, text):
        with tempfile.NamedTemporaryFile("w", suffix=".tsv", delete=False, encoding="utf-8") as f:
            f.write(text)
        try:
            return generate.read_voice_lines(f.name)
        finally:
            os.unlink(f.name)

    def test_spoken_words_default_to_the_caption(self):
        lines = self.read("# comment\n\nvo_a\tHello!\nvo_b\tOh no!\tOh no.\n")
        self.assertEqual(lines, {"vo_a": ("Hello!", "Hello!"), "vo_b": ("Oh no!", "Oh no.")})

    def test_bad_files_stop_the_build(self):
        for text in ("vo_a Hello!\n", "vo_a\tHi\nvo_a\tHi again\n", "coin\tA coin!\n"):
            with self.subTest(text=text), self.assertRaises(SystemExit):
                self.read(text)


class LevelTest(unittest.TestCase):
    def test_dense_clips_are_turned_down(self):
        rng = random.Random(3)
        dense = synth.white(1.0, rng)
        sparse = soften(synth.apply(sine(800, 1.0, 0.9), synth.env_exp(RATE, 0.05)))
        self.assertLess(generate.level_for("loop", dense), generate.LEVELS["loop"])
        self.assertEqual(generate.level_for("sfx", sparse), generate.LEVELS["sfx"])


class ReproducibleTest(unittest.TestCase):
    """A clip is the same bytes on every build: the offline copy of the browser build is versioned
    by its files' contents, so a random stream serial would make every build a new download."""

    def pages(self, path):
        with open(path, "rb") as f:
            data = f.read()
        pos, out = 0, []
        while pos < len(data):
            self.assertEqual(data[pos:pos + 4], b"OggS", f"{path} at byte {pos}")
            n = data[pos + 26]
            end = pos + 27 + n + sum(data[pos + 27:pos + 27 + n])
            page = bytearray(data[pos:end])
            crc = int.from_bytes(page[22:26], "little")
            page[22:26] = b"\0\0\0\0"
            out.append((int.from_bytes(page[14:18], "little"), crc, generate.ogg_crc(page)))
            pos = end
        return out

    @unittest.skipUnless(generate.shutil.which("sox"), "sox is missing (scripts/setup.sh installs it)")
    def test_clips_come_out_the_same_twice_with_their_fixed_serial(self):
        sox = generate.shutil.which("sox")
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            for name in ("click_1", "pour_liquid", "celebration_1"):  # a one-shot, a loop, reverb
                generate.build_effect(name, a, sox)
                generate.build_effect(name, b, sox)
                first, second = (os.path.join(d, name + ".ogg") for d in (a, b))
                with open(first, "rb") as f1, open(second, "rb") as f2:
                    self.assertEqual(f1.read(), f2.read(), name)
                pages = self.pages(first)
                self.assertGreater(len(pages), 2, name)
                for serial, crc, computed in pages:
                    self.assertEqual(serial, generate.ogg_serial_for(name + ".ogg"), name)
                    self.assertEqual(crc, computed, f"{name}: a page's checksum is wrong")
                # sox still reads it whole (a page with a bad checksum would be dropped).
                r = generate.subprocess.run([sox, first, "-n", "stat"], capture_output=True, text=True)
                self.assertEqual(r.returncode, 0, r.stderr)
                length = float(re.search(r"Length \(seconds\):\s+([\d.]+)", r.stderr).group(1))
                self.assertGreater(length, 0.05, name)

            # Two streams chained in one file are not one clip: refused, not merged.
            chained = os.path.join(a, "chained.ogg")
            with open(chained, "wb") as out:
                for name in ("click_1", "pour_liquid"):
                    with open(os.path.join(a, name + ".ogg"), "rb") as f:
                        out.write(f.read())
            with self.assertRaisesRegex(ValueError, "more than one stream"):
                generate.set_ogg_serial(chained, 7)


class VoiceTest(unittest.TestCase):
    """The voice-overs are spoken by Festival's HTS voice where it is there, else by espeak-ng."""

    def fake_text2wave(self, folder, body):
        path = os.path.join(folder, "text2wave")
        with open(path, "w") as f:
            f.write("#!/bin/sh\n" + body + "\n")
        os.chmod(path, 0o755)
        return path

    def test_festival_without_its_voice_falls_back_to_espeak(self):
        espeak = generate.shutil.which("espeak-ng")
        with tempfile.TemporaryDirectory() as tmp:
            # Festival's Scheme reports a missing voice on stderr and still exits 0.
            no_voice = self.fake_text2wave(tmp, "echo 'SIOD ERROR: unbound variable : voice_x' >&2; exit 0")
            for text2wave in (no_voice, os.path.join(tmp, "missing"), None):
                with self.subTest(text2wave=text2wave):
                    self.assertFalse(generate.festival_speaks(text2wave))
                    self.assertEqual(generate.voice_engine(text2wave, espeak), "espeak" if espeak else None)
                    self.assertIsNone(generate.voice_engine(text2wave, os.path.join(tmp, "no-espeak")))

    @unittest.skipUnless(generate.shutil.which("sox"), "sox is missing (scripts/setup.sh installs it)")
    def test_each_voice_speaks_a_line_the_same_bytes_twice(self):
        sox = generate.shutil.which("sox")
        tools = {"festival": generate.shutil.which("text2wave"), "espeak": generate.shutil.which("espeak-ng")}
        if not generate.festival_speaks(tools["festival"]):
            del tools["festival"]
        if not tools.get("espeak"):
            tools.pop("espeak", None)
        if not tools:
            self.skipTest("neither Festival's voice nor espeak-ng is installed")
        for engine, tool in tools.items():
            with self.subTest(engine=engine), tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
                for folder in (a, b):
                    generate.build_voice("vo_well_done", "Well done!", folder, sox, engine, tool)
                first, second = (os.path.join(d, "vo_well_done.ogg") for d in (a, b))
                with open(first, "rb") as f1, open(second, "rb") as f2:
                    data = f1.read()
                    self.assertEqual(data, f2.read())
                r = generate.subprocess.run([sox, first, "-n", "stat"], capture_output=True, text=True)
                length = float(re.search(r"Length \(seconds\):\s+([\d.]+)", r.stderr).group(1))
                self.assertGreater(length, 0.4)
                self.assertEqual(os.listdir(a), ["vo_well_done.ogg"], "no temporary files left")


if __name__ == "__main__":
    unittest.main()
