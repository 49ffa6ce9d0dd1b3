"""The kitchen's background music: a gentle 16-bar loop in C major at 136 beats a minute
(about 28 s). Marimba tune, ukulele-like chord plucks on the off-beats, a round bass, a soft pad
and a quiet shaker. Notes that ring past the end come back in at the start, so the loop is
seamless; the reverb is added by sox in generate.py the same way.
"""
from sfx import CLIPS, Clip
from synth import (apply, bell, env_adsr, env_exp, highpass, hz, lowpass, marimba, mix, mix_wrap, n_of, osc, pluck,
                   silence, white)

BPM = 136
BEAT = 60.0 / BPM
BARS = 16
LENGTH = BARS * 4 * BEAT

CHORDS = ["C", "G", "Am", "F", "C", "G", "F", "G", "Am", "Em", "F", "C", "F", "G", "C", "G"]
CHORD_NOTES = {"C": ("C4", "E4", "G4"), "G": ("B3", "D4", "G4"), "Am": ("C4", "E4", "A4"),
               "F": ("C4", "F4", "A4"), "Em": ("B3", "E4", "G4")}
BASS = {"C": ("C3", "G2"), "G": ("G2", "D3"), "Am": ("A2", "E3"), "F": ("F2", "C3"), "Em": ("E2", "B2")}

# The tune, bar by bar: (note or None for a rest, length in beats); each bar adds up to 4.
MELODY = [
    [("E5", 1), ("G5", 1), ("A5", .5), ("G5", .5), ("E5", 1)],
    [("D5", 1), ("G5", 1), ("B4", 2)],
    [("C5", 1), ("E5", 1), ("A5", .5), ("G5", .5), ("E5", .5), ("C5", .5)],
    [("D5", 3), (None, 1)],
    [("E5", 1), ("G5", 1), ("C6", 1), ("G5", 1)],
    [("B5", .5), ("A5", .5), ("G5", 1), ("D5", 2)],
    [("A5", 1), ("G5", .5), ("F5", .5), ("E5", 1), ("D5", 1)],
    [("D5", 2), ("G5", 1), (None, 1)],
    [("A5", 1.5), ("G5", .5), ("E5", 1), ("C5", 1)],
    [("B4", 1), ("E5", 1), ("G5", 2)],
    [("A5", 1), ("C6", 1), ("A5", .5), ("G5", .5), ("F5", 1)],
    [("E5", 3), (None, 1)],
    [("F5", 1), ("A5", 1), ("C6", 1), ("A5", 1)],
    [("G5", 1), ("B5", 1), ("D6", 2)],
    [("C6", 1), ("G5", .5), ("E5", .5), ("C5", 1), ("E5", 1)],
    [("D5", 2), (None, 2)],
]


def _bass_note(freq, dur):
    tone = osc(freq, dur)
    over = osc(freq * 2, dur)
    body = [a + 0.3 * b for a, b in zip(tone, over)]
    return apply(lowpass(body, 900), env_adsr(len(body), 0.012, 0.12, 0.65, 0.12))


def _pad(notes, dur):
    out = silence(dur)
    for note in notes:
        f = hz(note)
        tone = osc(f, dur, vib_rate=4.5, vib_depth=0.003)
        mix(out, apply(tone, env_adsr(len(tone), 0.35, 0.3, 0.8, 0.6)), 0, 1.0)
    return out


def bg_music_kitchen(rng):
    out = silence(LENGTH)
    for bar, chord in enumerate(CHORDS):
        t0 = bar * 4 * BEAT
        # Soft pad under the whole bar.
        mix_wrap(out, _pad(CHORD_NOTES[chord], 4 * BEAT + 0.4), t0, 0.05)
        # Bass: root, fifth, root.
        root, fifth = BASS[chord]
        for beat, note, beats in ((0, root, 1.5), (2, fifth, 1.0), (3, root, 0.9)):
            mix_wrap(out, _bass_note(hz(note), beats * BEAT), t0 + beat * BEAT, 0.42)
        # Off-beat chord plucks, gently strummed.
        for beat in (1, 3):
            for k, note in enumerate(CHORD_NOTES[chord]):
                mix_wrap(out, pluck(hz(note), 0.6, rng, damping=0.994, bright=0.35), t0 + beat * BEAT + 0.012 * k, 0.2)
        # Shaker on the eighths, leaning on the "and".
        for eighth in range(8):
            hit = highpass(apply(white(0.06, rng), env_exp(n_of(0.06), 0.014, attack=0.003)), 6000)
            mix_wrap(out, hit, t0 + eighth * BEAT / 2, 0.09 if eighth % 2 else 0.05)
        # The tune.
        t = t0
        for note, beats in MELODY[bar]:
            if note:
                ring = max(0.5, beats * BEAT + 0.25)
                mix_wrap(out, marimba(hz(note), ring, tau=0.18 + 0.05 * beats), t, 0.5)
            t += beats * BEAT
        # A little glint at the end of every four-bar phrase.
        if bar % 4 == 3:
            mix_wrap(out, bell(hz("G6"), 0.8, tau=0.25, bright=0.3), t0 + 3 * BEAT, 0.12)
            mix_wrap(out, bell(hz("C7"), 0.8, tau=0.25, bright=0.3), t0 + 3.5 * BEAT, 0.1)
    return out


CLIPS["bg_music_kitchen"] = Clip("bg_music_kitchen", bg_music_kitchen, "music", loop=LENGTH,
                                 effects=["reverb", "40", "50", "70", "100", "10"])
