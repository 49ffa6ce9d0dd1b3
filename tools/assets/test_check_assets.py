#!/usr/bin/env python3
"""Tests of check_assets: each kind of broken picture is caught, a good one passes, and names
are read from the call positions the scenes use (and not from comments)."""
import os
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import check_assets  # noqa: E402

GOOD = ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">'
        '<circle cx="32" cy="32" r="24" fill="#ff8fc1" stroke="#4a2545" stroke-width="4"/></svg>')


def svg(body, size='width="64" height="64" viewBox="0 0 64 64"'):
    return f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" {size}>{body}</svg>'


class SvgTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.dir)

    def write(self, name, text):
        path = os.path.join(self.dir, name + ".svg")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def test_broken_pictures_are_caught(self):
        circle = '<circle cx="32" cy="32" r="20" fill="#7ed957"/>'
        cases = [
            ("good", GOOD, None),
            ("no_viewbox", svg(circle, 'width="64" height="64"'), "viewBox"),
            ("stretched_box", svg(circle, 'width="64" height="32" viewBox="0 0 64 64"'), "does not match"),
            ("lettering", svg('<text x="4" y="40">Hi</text>'), "<text>"),
            ("bitmap", svg('<image width="64" height="64" xlink:href="photo.png"/>'), "<image>"),
            ("outside_file", svg('<use xlink:href="other.svg#a"/>'), "outside file"),
            ("blurred", svg('<filter id="b"><feGaussianBlur stdDeviation="2"/></filter>' + circle), "<filter>"),
            ("not_xml", '<svg xmlns="http://www.w3.org/2000/svg"><circle></svg>', "well-formed"),
            ("huge", svg(circle * 400), "bytes"),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                faults = check_assets.svg_faults(self.write(name, text))
                if expected is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertTrue(any(expected in f for f in faults), faults)

    @unittest.skipUnless(shutil.which("rsvg-convert"), "needs rsvg-convert")
    def test_a_picture_that_draws_nothing_is_caught(self):
        rsvg = shutil.which("rsvg-convert")
        offside = self.write("offside", svg('<circle cx="300" cy="300" r="20" fill="#7ed957"/>'))
        self.assertEqual(check_assets.render_faults(rsvg, self.write("good", GOOD), self.dir), [])
        self.assertEqual(check_assets.render_faults(rsvg, offside, self.dir), ["draws nothing visible"])

    def test_the_same_name_twice_is_caught(self):
        os.makedirs(os.path.join(self.dir, "donut"))
        self.write("cream", GOOD)
        self.write(os.path.join("donut", "cream"), GOOD)
        self.write("coin", GOOD)
        found, dupes = check_assets.sprite_files(self.dir)
        self.assertEqual(sorted(found), ["coin", "cream"])
        self.assertEqual([d[0] for d in dupes], ["cream"])


class NamesTest(unittest.TestCase):
    def test_names_come_from_sprite_and_clip_positions(self):
        src = '''
        // layout::sprite(w, {.name = "Old"}, "commented_out");
        layout::sprite(w, {.name = "Pink", .position = {-7.0f, 0.01f, 0}}, "logo_pink", 3, {1.2f, 1.2f});
        image(w, {.name = "Background", .parent = &c, .size = {1280, 720}}, "bg_soft", {1.0f, 0.9f, 0.93f, 1});
        auto& s = music.addComponent<eng::AudioSource>("bg_music", true);
        o.addComponent<eng::Image>(std::move(spriteName));
        renderer->sprite = "cream_2";
        source.clip = "coin";
        eng::GameObject& sprite(eng::World& w, const ObjectDef& def, std::string spriteName);
        '''
        with tempfile.TemporaryDirectory() as game:
            with open(os.path.join(game, "scene.cpp"), "w", encoding="utf-8") as f:
                f.write(src)
            found = sorted((kind, name) for kind, name, _ in check_assets.names_in_code(game))
        self.assertEqual(found, [("clip", "bg_music"), ("clip", "coin"), ("sprite", "bg_soft"),
                                 ("sprite", "cream_2"), ("sprite", "logo_pink")])


if __name__ == "__main__":
    unittest.main()
