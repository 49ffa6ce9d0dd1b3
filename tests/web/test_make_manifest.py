"""The sounds manifest of the browser build: lengths read from the files' headers, .ogg before .wav,
long clips streamed, and a damaged file refused (make_manifest.py)."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "platform", "web", "audio"))
import make_manifest  # noqa: E402

SOX = shutil.which("sox")


def tone(path, seconds, rate=22050, kind="sine"):
    subprocess.run([SOX, "-n", "-r", str(rate), "-c", "1", path, "synth", str(seconds), kind, "440"],
                   check=True, capture_output=True)


class ManifestTest(unittest.TestCase):
    def setUp(self):
        self.assertIsNotNone(SOX, "sox makes the test clips (scripts/setup.sh installs it)")
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)

    def test_lengths_names_and_streaming(self):
        os.makedirs(os.path.join(self.dir, "voice"))
        tone(os.path.join(self.dir, "click.ogg"), 0.25)
        tone(os.path.join(self.dir, "voice", "hello.ogg"), 1.5, rate=16000)
        tone(os.path.join(self.dir, "beep.wav"), 0.75)
        tone(os.path.join(self.dir, "click.wav"), 3)  # the .ogg wins
        tone(os.path.join(self.dir, "music.ogg"), 30, kind="whitenoise")  # long and large: streamed
        tone(os.path.join(self.dir, "hum.ogg"), 30)  # long but small: decoded, as on the desktop
        out = os.path.join(self.dir, "page", "manifest.json")
        copy = os.path.join(self.dir, "page")
        self.assertEqual(make_manifest.main(["--dir", self.dir, "--out", out, "--copy-to", copy]), 0)
        clips = json.load(open(out))["clips"]
        self.assertEqual(set(clips), {"click", "voice/hello", "beep", "music", "hum"})
        for name, seconds in [("click", 0.25), ("voice/hello", 1.5), ("beep", 0.75), ("music", 30)]:
            self.assertAlmostEqual(clips[name]["seconds"], seconds, delta=0.002, msg=name)
        self.assertEqual(clips["click"]["file"], "click.ogg")
        self.assertTrue(clips["music"]["stream"])
        self.assertFalse(clips["voice/hello"]["stream"])
        self.assertFalse(clips["hum"]["stream"])
        self.assertTrue(os.path.isfile(os.path.join(copy, "voice", "hello.ogg")))

    def test_mp3_copies(self):
        lame = shutil.which("lame")
        self.assertIsNotNone(lame, "lame makes the MP3 copies (scripts/setup.sh installs it)")
        tone(os.path.join(self.dir, "click.ogg"), 0.25)
        tone(os.path.join(self.dir, "voice.ogg"), 1.5, rate=16000)
        copy = os.path.join(self.dir, "page")
        out = os.path.join(copy, "manifest.json")
        args = ["--dir", self.dir, "--out", out, "--copy-to", copy, "--mp3", lame, "--sox", SOX]
        self.assertEqual(make_manifest.main(args), 0)
        clips = json.load(open(out))["clips"]
        for name, seconds in [("click", 0.25), ("voice", 1.5)]:
            entry = clips[name]
            self.assertEqual(entry["mp3"], name + ".mp3")
            mp3 = os.path.join(copy, entry["mp3"])
            self.assertEqual(entry["mp3_bytes"], os.path.getsize(mp3))
            # A real MP3 of about the clip's length, decoded back by lame (the encoder adds a
            # frame or two of padding).
            wav = os.path.join(self.dir, name + ".back.wav")
            subprocess.run([lame, "--quiet", "--decode", mp3, wav], check=True, capture_output=True)
            with open(wav, "rb") as f:
                self.assertAlmostEqual(make_manifest.wav_seconds(f.read()), seconds, delta=0.12, msg=name)

    def test_a_damaged_file_fails_the_build_step(self):
        with open(os.path.join(self.dir, "bad.ogg"), "wb") as f:
            f.write(b"OggS" + b"\0" * 40)
        out = os.path.join(self.dir, "manifest.json")
        self.assertEqual(make_manifest.main(["--dir", self.dir, "--out", out]), 1)
        self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
