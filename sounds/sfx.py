"""The game's sound effects, one recipe per clip name.

Each recipe returns samples at synth.SR. `kind` picks the loudness the clip is brought to (see
generate.LEVELS); `loop` marks a clip that repeats and gives its exact length in seconds, which
the recipe must fill seamlessly; `effects` are sox effects applied before encoding (a one-shot's
reverb tail gets room through `tail`).
"""
import math
from dataclasses import dataclass, field

from synth import (SR, apply, bell, biquad, brass, damped, env_adsr, env_exp, env_hann, fade, highpass, hz,
                   lowpass, marimba, mix, mix_wrap, n_of, noise_hit, osc, pluck, scale, seamless, silence, sparkles,
                   white, whoosh)


@dataclass
class Clip:
    name: str
    make: object
    kind: str = "sfx"
    loop: float = 0.0
    effects: list = field(default_factory=list)
    tail: float = 0.0


CLIPS = {}


def clip(name, kind="sfx", loop=0.0, effects=(), tail=0.0):
    def register(fn):
        CLIPS[name] = Clip(name, fn, kind, loop, list(effects), tail)
        return fn
    return register


ROOM = ["reverb", "35", "50", "60"]  # a small bright room for jingles
HALL = ["reverb", "55", "50", "80"]


# --- clicks: soft, short, for choices and buttons --------------------------------------------


@clip("click_1", "click")
def click_pop(rng):
    out = apply(osc(1100, 0.07, f_end=320), env_exp(n_of(0.07), 0.018))
    mix(out, lowpass(noise_hit(0.01, rng, 2500, 1.0, 0.002), 4000), 0, 0.3)
    return fade(out, 0.001, 0.01)


@clip("click_2", "click")
def click_tick(rng):
    out = noise_hit(0.05, rng, 3200, 3.0, 0.006)
    mix(out, damped(2400, 0.05, 0.01, 0.6))
    return fade(out, 0.001, 0.01)


@clip("click_3", "click")
def click_wood(rng):
    out = damped(1250, 0.1, 0.028)
    mix(out, damped(2900, 0.05, 0.008, 0.4))
    mix(out, noise_hit(0.01, rng, 1800, 1.5, 0.002), 0, 0.4)
    return fade(out, 0.001, 0.01)


@clip("click_4", "click")
def click_plip(rng):
    out = apply(osc(500, 0.1, f_end=1300), env_exp(n_of(0.1), 0.03, attack=0.003))
    return fade(out, 0.002, 0.02)


@clip("light_on", "click")
def light_on(rng):
    out = noise_hit(0.03, rng, 2600, 2.0, 0.004)
    mix(out, damped(1800, 0.04, 0.006, 0.5))
    mix(out, apply(osc(520, 0.35, f_end=820), env_adsr(n_of(0.35), 0.02, 0.1, 0.5, 0.2)), 0.03, 0.5)
    return fade(out)


@clip("light_off", "click")
def light_off(rng):
    out = noise_hit(0.03, rng, 2200, 2.0, 0.004)
    mix(out, damped(1500, 0.04, 0.006, 0.5))
    mix(out, apply(osc(820, 0.35, f_end=460), env_adsr(n_of(0.35), 0.02, 0.1, 0.5, 0.2)), 0.03, 0.5)
    return fade(out)


@clip("bubble_pop", "click")
def bubble_pop(rng):
    out = apply(osc(300, 0.06, f_end=1500), env_exp(n_of(0.06), 0.02, attack=0.001))
    mix(out, noise_hit(0.015, rng, 3000, 1.0, 0.003), 0.045, 0.25)
    mix(out, damped(1500, 0.08, 0.02, 0.3), 0.05)
    return fade(out, 0.001, 0.01)


@clip("popup_open", "click")
def popup_open(rng):
    out = scale(whoosh(0.3, rng, 600, 3200, 2400, q=1.4, peak_at=0.7), 0.6)
    mix(out, bell(hz("G6"), 0.4, tau=0.12, bright=0.3), 0.18, 0.35)
    return fade(out)


@clip("popup_close", "click")
def popup_close(rng):
    out = scale(whoosh(0.28, rng, 2600, 2000, 500, q=1.4, peak_at=0.25), 0.6)
    return fade(out)


# --- sparkle sounds for the particle bursts --------------------------------------------------


@clip("particle_1", "sfx", effects=ROOM, tail=0.4)
def particle_rise(rng):
    return fade(sparkles(0.6, rng, 12, 2200, 6000, rising=True))


@clip("particle_2", "sfx", effects=ROOM, tail=0.4)
def particle_fall(rng):
    return fade(sparkles(0.6, rng, 12, 2400, 6200, rising=False))


@clip("particle_3", "sfx", effects=ROOM, tail=0.4)
def particle_twinkle(rng):
    out = []
    for k, note in enumerate(("E6", "G6", "C7", "E7", "G7")):
        mix(out, bell(hz(note), 0.5, tau=0.14, bright=0.4), 0.07 * k, 0.7)
    return fade(out)


@clip("particle_4", "sfx", effects=ROOM, tail=0.4)
def particle_shimmer(rng):
    out = scale(highpass(apply(white(0.7, rng), env_adsr(n_of(0.7), 0.15, 0.2, 0.5, 0.35)), 5000), 0.25)
    mix(out, sparkles(0.6, rng, 16, 3000, 7000), 0.0, 0.7)
    return fade(out, 0.01)


# --- celebrations: short happy jingles for a finished step -----------------------------------


def _arp(notes, step, inst=marimba, dur=0.6, gain=0.8):
    out = []
    for k, note in enumerate(notes):
        mix(out, inst(hz(note), dur), step * k, gain)
    return out


@clip("celebration_1", "jingle", effects=ROOM, tail=0.5)
def celebration_arpeggio(rng):
    out = _arp(("C5", "E5", "G5", "C6"), 0.09)
    for note in ("C6", "E6", "G6"):
        mix(out, bell(hz(note), 0.9, tau=0.3), 0.36, 0.45)
    mix(out, sparkles(0.5, rng, 8, 3000, 6500), 0.4, 0.35)
    return fade(out)


@clip("celebration_2", "jingle", effects=ROOM, tail=0.5)
def celebration_tada(rng):
    out = []
    for note in ("G4", "B4", "D5"):
        mix(out, brass(hz(note), 0.14, release=0.04), 0.0, 0.3)
    for note in ("C5", "E5", "G5", "C6"):
        mix(out, brass(hz(note), 0.85, release=0.35), 0.16, 0.26)
    shimmer = highpass(apply(white(0.9, rng), env_exp(n_of(0.9), 0.25, attack=0.01)), 6000)
    mix(out, shimmer, 0.16, 0.12)
    return fade(out)


@clip("celebration_3", "jingle", effects=ROOM, tail=0.5)
def celebration_glissando(rng):
    scale_notes = ("C5", "D5", "E5", "G5", "A5", "C6", "D6", "E6", "G6", "A6", "C7")
    out = []
    for k, note in enumerate(scale_notes):
        mix(out, bell(hz(note), 0.5, tau=0.12, bright=0.5), 0.045 * k, 0.5)
    end = 0.045 * len(scale_notes)
    for note in ("C6", "G6", "C7"):
        mix(out, bell(hz(note), 0.9, tau=0.3), end, 0.4)
    return fade(out)


@clip("celebration_4", "jingle", effects=ROOM, tail=0.5)
def celebration_xylophone(rng):
    out = _arp(("C5", "D5", "E5", "G5", "A5", "C6"), 0.075, dur=0.5, gain=0.7)
    mix(out, marimba(hz("G6"), 0.6), 0.55, 0.8)
    mix(out, marimba(hz("C7"), 0.8, tau=0.3), 0.7, 0.8)
    return fade(out)


@clip("celebration_5", "jingle", effects=ROOM, tail=0.4)
def celebration_whistle(rng):
    n = n_of(0.4)
    out = apply(osc(620, 0.4, f_end=1800, vib_rate=9, vib_depth=0.02), env_adsr(n, 0.03, 0.1, 0.7, 0.08))
    out = scale(out, 0.5)
    mix(out, click_pop(rng), 0.42, 0.8)
    mix(out, click_pop(rng), 0.55, 0.8)
    mix(out, bell(hz("E6"), 0.7, tau=0.25), 0.62, 0.5)
    mix(out, sparkles(0.4, rng, 6, 3500, 6500), 0.62, 0.3)
    return fade(out)


@clip("celebration_6", "jingle", effects=ROOM, tail=0.5)
def celebration_triplets(rng):
    out = []
    for k, note in enumerate(("G4", "G4", "G4")):
        mix(out, pluck(hz(note), 0.3, rng), 0.11 * k, 0.6)
        mix(out, marimba(hz(note) * 2, 0.3), 0.11 * k, 0.4)
    for note in ("C5", "E5", "G5"):
        mix(out, pluck(hz(note), 0.9, rng), 0.36, 0.45)
    mix(out, marimba(hz("C6"), 0.9, tau=0.3), 0.36, 0.6)
    return fade(out)


# --- bigger rewards ----------------------------------------------------------------------------


@clip("fanfare", "jingle", effects=HALL, tail=0.8)
def fanfare(rng):
    tune = (("G4", 0.0, 0.14), ("C5", 0.16, 0.14), ("E5", 0.32, 0.14), ("G5", 0.48, 0.5),
            ("E5", 1.0, 0.14), ("G5", 1.16, 1.0))
    out = []
    for note, at, dur in tune:
        mix(out, brass(hz(note), dur, release=0.06 if dur < 0.3 else 0.4), at, 0.45)
    for note in ("C4", "E4", "G4"):
        mix(out, brass(hz(note), 1.0, attack=0.06, release=0.4, vib=False), 1.16, 0.2)
    mix(out, sparkles(0.8, rng, 12, 3000, 6500), 1.2, 0.3)
    return fade(out)


@clip("level_complete", "jingle", effects=HALL, tail=0.8)
def level_complete(rng):
    run = ("C5", "E5", "G5", "C6", "E6", "G6")
    out = _arp(run, 0.08, dur=0.6, gain=0.65)
    end = 0.08 * len(run)
    for note in ("C5", "E5", "G5", "C6"):
        mix(out, brass(hz(note), 1.3, attack=0.05, release=0.5), end, 0.2)
    for note in ("C6", "E6", "G6", "C7"):
        mix(out, bell(hz(note), 1.6, tau=0.45), end, 0.3)
    mix(out, sparkles(1.2, rng, 18, 2800, 7000), end, 0.3)
    return fade(out)


@clip("star_1", "jingle", effects=ROOM, tail=0.4)
def star_1(rng):
    out = bell(hz("E6"), 0.8, tau=0.28)
    mix(out, sparkles(0.3, rng, 5, 3500, 6500), 0.05, 0.3)
    return fade(out)


@clip("star_2", "jingle", effects=ROOM, tail=0.4)
def star_2(rng):
    out = bell(hz("G6"), 0.8, tau=0.28)
    mix(out, sparkles(0.3, rng, 6, 3800, 7000), 0.05, 0.3)
    return fade(out)


@clip("star_3", "jingle", effects=ROOM, tail=0.5)
def star_3(rng):
    out = bell(hz("C7"), 1.0, tau=0.32)
    mix(out, bell(hz("G6"), 1.0, tau=0.3), 0.0, 0.5)
    mix(out, sparkles(0.5, rng, 9, 3800, 7500), 0.05, 0.35)
    return fade(out)


@clip("skill_star", "jingle", effects=ROOM, tail=0.4)
def skill_star(rng):
    out = _arp(("G6", "B6", "D7"), 0.06, inst=lambda f, d: bell(f, d, tau=0.18), dur=0.6, gain=0.6)
    mix(out, sparkles(0.4, rng, 6, 4000, 7500), 0.15, 0.3)
    return fade(out)


@clip("achievement", "jingle", effects=ROOM, tail=0.5)
def achievement(rng):
    out = _arp(("G5", "C6", "E6", "G6"), 0.07, dur=0.5, gain=0.7)
    for note in ("C6", "E6", "G6"):
        mix(out, bell(hz(note), 1.0, tau=0.3), 0.3, 0.35)
    mix(out, sparkles(0.5, rng, 8, 3000, 7000), 0.3, 0.3)
    return fade(out)


@clip("unlock", "sfx", effects=ROOM, tail=0.3)
def unlock(rng):
    out = []
    for at in (0.0, 0.09):
        mix(out, noise_hit(0.04, rng, 4200, 3.0, 0.005), at, 0.6)
        mix(out, damped(3100, 0.06, 0.012, 0.5), at)
    mix(out, bell(hz("C6"), 0.5, tau=0.15), 0.2, 0.5)
    mix(out, bell(hz("G6"), 0.7, tau=0.22), 0.3, 0.5)
    return fade(out)


@clip("lock_denied", "click")
def lock_denied(rng):
    out = []
    for at, note in ((0.0, "E4"), (0.16, "C4")):
        tone = lowpass(osc(hz(note), 0.22, "tri"), 1800)
        mix(out, apply(tone, env_exp(len(tone), 0.07, attack=0.004)), at, 0.8)
    return fade(out)


# --- coins -------------------------------------------------------------------------------------


def _coin(freq_a=hz("B5"), freq_b=hz("E6"), tail=0.55):
    out = apply(osc(freq_a, 0.08, "square", harmonics=5), env_adsr(n_of(0.08), 0.002, 0.02, 0.8, 0.01))
    out = scale(lowpass(out, 5000), 0.5)
    ding = bell(freq_b, tail, tau=0.18, bright=0.6)
    mix(ding, scale(lowpass(osc(freq_b, tail, "square", harmonics=5), 5000), 0.25))
    mix(out, apply(ding, env_exp(len(ding), 0.16, attack=0.002)), 0.075)
    return fade(out)


@clip("coin", "sfx")
def coin(rng):
    return _coin()


@clip("coin_tick", "click")
def coin_tick(rng):
    out = damped(2100, 0.14, 0.04)
    mix(out, damped(3150, 0.1, 0.025, 0.5))
    return fade(out, 0.001)


@clip("coin_shower", "loop", loop=2.0)
def coin_shower(rng):
    length = 2.0
    out = silence(length)
    pitches = [hz(n) for n in ("E6", "G6", "A6", "B6", "D7", "E7")]
    for _ in range(26):
        f = rng.choice(pitches)
        mix_wrap(out, _coin(f * 0.75, f, tail=0.3), rng.uniform(0, length), rng.uniform(0.25, 0.5))
    return out


# --- kitchen one-shots -------------------------------------------------------------------------


@clip("egg_crack")
def egg_crack(rng):
    out = []
    for at, f in ((0.0, 3200), (0.035, 4200), (0.06, 2600)):
        mix(out, noise_hit(0.03, rng, f, 2.0, 0.006), at, 0.9)
    crunch = lowpass(apply(white(0.08, rng), env_exp(n_of(0.08), 0.025)), 3000)
    mix(out, crunch, 0.05, 0.5)
    plop = lowpass(apply(white(0.18, rng), env_exp(n_of(0.18), 0.05, attack=0.01)), 600)
    mix(out, plop, 0.25, 0.8)
    mix(out, apply(osc(230, 0.18, f_end=90), env_exp(n_of(0.18), 0.06, attack=0.005)), 0.25, 0.6)
    return fade(out)


@clip("swipe_1")
def swipe_1(rng):
    return fade(whoosh(0.36, rng, 400, 2200, 700))


@clip("swipe_2")
def swipe_2(rng):
    return fade(whoosh(0.26, rng, 800, 3500, 1200, q=1.3, peak_at=0.45))


@clip("swipe_peel")
def swipe_peel(rng):
    out = scale(whoosh(0.4, rng, 900, 3000, 1500, q=1.5), 0.7)
    for _ in range(9):
        mix(out, noise_hit(0.02, rng, rng.uniform(3000, 6000), 2.5, 0.003), rng.uniform(0.05, 0.32), 0.35)
    return fade(out)


@clip("knife_cut")
def knife_cut(rng):
    out = scale(highpass(noise_hit(0.05, rng, 5000, 1.0, 0.012), 2500), 0.8)
    thud = damped(180, 0.25, 0.05)
    mix(thud, lowpass(noise_hit(0.06, rng, 500, 0.8, 0.02, kind="lp"), 900), 0, 0.8)
    mix(out, thud, 0.03, 0.9)
    return fade(out)


@clip("mould_click")
def mould_click(rng):
    out = damped(900, 0.08, 0.015)
    mix(out, damped(2100, 0.05, 0.008, 0.6))
    mix(out, noise_hit(0.02, rng, 2500, 1.5, 0.003), 0, 0.5)
    squish = biquad(apply(white(0.18, rng), env_hann(n_of(0.18))), "bp", 500, 1.2, f_end=1400)
    mix(out, squish, 0.1, 0.5)
    return fade(out)


@clip("bite_crunch")
def bite_crunch(rng):
    out = []
    at = 0.0
    for _ in range(6):
        mix(out, noise_hit(0.05, rng, rng.uniform(1500, 4000), 1.0, rng.uniform(0.008, 0.02)), at,
            rng.uniform(0.5, 1.0))
        at += rng.uniform(0.02, 0.05)
    mix(out, apply(osc(160, 0.12, f_end=80), env_exp(n_of(0.12), 0.04)), 0.0, 0.5)
    return fade(out)


@clip("trash 3Snd")
def trash(rng):
    out = scale(apply(osc(900, 0.26, f_end=260), env_adsr(n_of(0.26), 0.01, 0.05, 0.7, 0.05)), 0.35)
    thud = damped(110, 0.3, 0.06)
    mix(thud, lowpass(noise_hit(0.1, rng, 400, 0.7, 0.03, kind="lp"), 700), 0, 0.7)
    mix(out, thud, 0.26, 1.0)
    for _ in range(4):
        mix(out, noise_hit(0.03, rng, rng.uniform(1800, 3500), 3.0, 0.006), 0.27 + rng.uniform(0, 0.15), 0.35)
    return fade(out)


@clip("clapping", "sfx")
def clapping(rng):
    length = 2.4
    out = silence(length)
    for _ in range(9):
        t = rng.uniform(0, 0.1)
        rate = rng.uniform(3.8, 5.0)
        while t < length - 0.1:
            clap = noise_hit(0.05, rng, rng.uniform(900, 2200), 1.4, 0.009)
            fade_out = 1.0 if t < 1.6 else max(0.0, 1.0 - (t - 1.6) / 0.7)
            mix(out, clap, t, rng.uniform(0.4, 0.8) * fade_out)
            t += 1.0 / rate * rng.uniform(0.85, 1.15)
    return fade(out, 0.01, 0.2)


@clip("drum_roll", "sfx", effects=ROOM, tail=0.5)
def drum_roll(rng):
    length = 1.8
    out = []
    t = 0.0
    while t < length:
        level = 0.25 + 0.6 * (t / length) ** 1.5
        hit = noise_hit(0.05, rng, 2600, 0.9, 0.012)
        mix(hit, damped(190, 0.05, 0.02, 0.5))
        mix(out, hit, t, level * rng.uniform(0.8, 1.0))
        t += 1 / 26
    final = noise_hit(0.15, rng, 2400, 0.8, 0.04)
    mix(final, damped(150, 0.25, 0.08))
    mix(out, final, length + 0.02, 1.0)
    cymbal = highpass(apply(white(0.9, rng), env_exp(n_of(0.9), 0.3, attack=0.003)), 5500)
    mix(out, cymbal, length + 0.02, 0.35)
    return fade(out)


# --- loops: pouring, frying, machines ------------------------------------------------------------

def _bubble(rng, f0=None, life=None):
    f0 = f0 or rng.uniform(320, 1100)
    life = life or rng.uniform(0.02, 0.06)
    tone = osc(f0, life, f_end=f0 * rng.uniform(1.4, 1.9))
    return apply(tone, env_exp(len(tone), life / 3, attack=0.002))


@clip("pour_liquid", "loop", loop=3.0)
def pour_liquid(rng):
    length, over = 3.0, 0.25
    total = length + over
    bed = scale(lowpass(lowpass(white(total, rng), 900), 1400), 0.9)
    stream = scale(biquad(white(total, rng), "bp", 1600, 0.8), 0.25)
    out = [a + b for a, b in zip(bed, stream)]
    t = 0.0
    while t < total:
        mix(out, _bubble(rng), t, rng.uniform(0.15, 0.4))
        t += rng.uniform(0.03, 0.11)
    return seamless(out[:n_of(total)], length, over)


@clip("pour_powder", "loop", loop=3.0)
def pour_powder(rng):
    length, over = 3.0, 0.3
    total = length + over
    hiss = biquad(white(total, rng), "bp", 4200, 0.6)
    # Slow, soft swells: powder falls unevenly.
    swell = []
    phase_a, phase_b = rng.uniform(0, 6.28), rng.uniform(0, 6.28)
    for i in range(len(hiss)):
        t = i / SR
        swell.append(0.7 + 0.2 * math.sin(6.28 * 0.9 * t + phase_a) + 0.1 * math.sin(6.28 * 2.3 * t + phase_b))
    out = apply(hiss, swell)
    for _ in range(int(total * 40)):
        mix(out, noise_hit(0.006, rng, rng.uniform(3500, 6000), 2.0, 0.0015), rng.uniform(0, total - 0.01), 0.05)
    return seamless(out[:n_of(total)], length, over)


@clip("peanut_drop", "loop", loop=2.5)
def peanut_drop(rng):
    length = 2.5
    out = silence(length)
    t = 0.0
    while t < length:
        f = rng.choice((rng.uniform(1400, 3400), rng.uniform(600, 900)))
        hit = damped(f, 0.05, rng.uniform(0.005, 0.012))
        mix(hit, noise_hit(0.01, rng, f * 1.3, 2.0, 0.002), 0, 0.5)
        mix_wrap(out, hit, t, rng.uniform(0.25, 0.8))
        t += rng.uniform(0.02, 0.08)
    return out


@clip("frying_loop", "loop", loop=4.0)
def frying(rng):
    length, over = 4.0, 0.3
    total = length + over
    out = scale(highpass(white(total, rng), 2800), 0.18)
    for _ in range(int(total * 55)):
        amp = rng.uniform(0.1, 0.5) if rng.random() < 0.9 else rng.uniform(0.6, 1.0)
        mix(out, noise_hit(0.008, rng, rng.uniform(2500, 7000), 1.5, rng.uniform(0.0008, 0.0025)),
            rng.uniform(0, total - 0.01), amp)
    for _ in range(int(total * 3)):
        mix(out, _bubble(rng, rng.uniform(150, 300), 0.05), rng.uniform(0, total - 0.06), 0.15)
    return seamless(out[:n_of(total)], length, over)


def _motor(rng, total, f0, harmonics, wobble_hz, rotor_hz, noise_f, noise_gain, cutoff):
    n = n_of(total)
    hum = [0.0] * n
    ph = 0.0
    sin = math.sin
    for i in range(n):
        f = f0 * (1.0 + 0.004 * sin(6.283 * wobble_hz * i / SR))
        ph += f / SR
        x = 6.283185307 * ph
        v = 0.0
        for k in range(1, harmonics + 1):
            v += sin(k * x) / (k ** 1.2)
        hum[i] = v
    hum = lowpass(hum, cutoff)
    whir = biquad(white(total, rng), "bp", noise_f, 1.2)
    rotor = [0.65 + 0.35 * sin(6.283 * rotor_hz * i / SR) for i in range(n)]
    whir = lowpass(whir, cutoff)
    return [0.5 * h + noise_gain * w * r for h, w, r in zip(hum, whir, rotor)]


@clip("mixer_loop", "loop", loop=3.0)
def mixer(rng):
    length, over = 3.0, 0.3
    out = _motor(rng, length + over, 180, 12, 3.0, 24, 900, 0.35, 2600)
    return seamless(out, length, over)


@clip("blender_loop", "loop", loop=3.0)
def blender(rng):
    length, over = 3.0, 0.3
    total = length + over
    out = _motor(rng, total, 240, 14, 5.0, 9, 1600, 0.6, 4200)
    for _ in range(14):
        chunk = lowpass(noise_hit(0.06, rng, 700, 0.8, 0.015), 1500)
        mix(out, chunk, rng.uniform(0, total - 0.07), 0.5)
    return seamless(out[:n_of(total)], length, over)


@clip("crank_ratchet", "loop", loop=2.0)
def crank(rng):
    length = 2.0
    out = silence(length)
    clicks = 18
    for k in range(clicks):
        at = length * k / clicks
        hit = damped(1700 * rng.uniform(0.95, 1.05), 0.04, 0.006)
        mix(hit, noise_hit(0.02, rng, 3000, 2.0, 0.003), 0, 0.6)
        mix(hit, damped(600, 0.05, 0.012, 0.4))
        mix_wrap(out, hit, at, 0.7)
    return out


@clip("cream_spread", "loop", loop=1.6)
def cream_spread(rng):
    length, over = 1.6, 0.2
    total = length + over
    smear = lowpass(biquad(white(total, rng), "bp", 700, 0.7), 1500)
    strokes = [0.35 + 0.65 * math.sin(math.pi * ((i / SR) * 2.5 % 1.0)) ** 2 for i in range(len(smear))]
    out = apply(smear, strokes)
    for _ in range(5):
        mix(out, _bubble(rng, rng.uniform(200, 450), 0.05), rng.uniform(0, total - 0.06), 0.3)
    return seamless(out[:n_of(total)], length, over)


@clip("pen_writing", "loop", loop=2.0)
def pen_writing(rng):
    length = 2.0
    out = silence(length)
    t = 0.0
    while t < length:
        d = rng.uniform(0.08, 0.25)
        stroke = biquad(white(d, rng), "bp", rng.uniform(3000, 5000), 1.5)
        jitter = [0.6 + 0.4 * math.sin(6.283 * 30 * i / SR) for i in range(len(stroke))]
        mix_wrap(out, apply(apply(stroke, env_hann(len(stroke))), jitter), t, rng.uniform(0.5, 0.9))
        t += d + rng.uniform(0.02, 0.12)
    return out


@clip("clock_ticking", "loop", loop=1.0)
def clock_ticking(rng):
    out = silence(1.0)
    tick = damped(2500, 0.05, 0.006)
    mix(tick, damped(4100, 0.03, 0.004, 0.5))
    mix(tick, noise_hit(0.01, rng, 3500, 2.0, 0.0015), 0, 0.5)
    tock = damped(1700, 0.05, 0.007)
    mix(tock, damped(3000, 0.03, 0.004, 0.5))
    mix(tock, noise_hit(0.01, rng, 2500, 2.0, 0.0015), 0, 0.5)
    mix_wrap(out, tick, 0.0)
    mix_wrap(out, tock, 0.5, 0.8)
    return out


@clip("telephone_ring", "loop", loop=2.6)
def telephone_ring(rng):
    """A cheerful toy-phone ring: a little bell struck 18 times a second, twice, then a pause."""
    out = silence(2.6)
    for start in (0.0, 0.65):
        strikes = int(0.45 * 18)
        for k in range(strikes):
            strike = damped(1180, 0.09, 0.035)
            mix(strike, damped(1180 * 2.72, 0.06, 0.015, 0.35))
            mix(strike, damped(1560, 0.08, 0.03, 0.5))
            mix_wrap(out, strike, start + k / 18.0, 0.5 if k % 2 else 0.42)
    return out


# --- giggles: "laugh1" .. "laugh20" ------------------------------------------------------------


def _giggle(rng, pitch, syllables, rate, drop, vowel):
    formants = {"a": ((850, 1.0), (1500, 0.6), (2900, 0.25)),
                "e": ((550, 1.0), (2100, 0.5), (3000, 0.25)),
                "i": ((380, 1.0), (2600, 0.45), (3300, 0.2))}[vowel]
    out = []
    step = 1.0 / rate
    for k in range(syllables):
        f = pitch * (1.0 - drop * k / max(1, syllables - 1)) * rng.uniform(0.97, 1.04)
        dur = step * rng.uniform(0.6, 0.75)
        src = osc(f, dur, "saw", f_end=f * 0.92, harmonics=14)
        src = [s + 0.25 * rng.uniform(-1, 1) for s in src]  # breath
        voiced = [0.0] * len(src)
        for fc, g in formants:
            band = biquad(src, "bp", fc * (1.0 + (pitch - 400) / 2000), 5.0)
            voiced = [v + g * b for v, b in zip(voiced, band)]
        n = len(voiced)
        env = env_adsr(n, 0.012, 0.03, 0.6, dur * 0.45)
        syl = apply(voiced, env)
        breath = lowpass(highpass(apply(white(0.03, rng), env_hann(n_of(0.03))), 1200), 4500)
        mix(out, breath, k * step, 0.07)
        mix(out, syl, k * step + 0.015, 1.0 - 0.35 * k / max(1, syllables))
    return fade(out, 0.005, 0.05)


def _register_laughs():
    shapes = [(5, 7.0, 0.25, "a"), (4, 6.0, 0.15, "e"), (6, 8.0, 0.3, "i"), (3, 5.5, 0.1, "a"), (7, 8.5, 0.35, "e")]
    pitches = (380, 430, 480, 540)
    k = 0
    for shape in shapes:
        for pitch in pitches:
            k += 1
            syllables, rate, drop, vowel = shape

            def make(rng, s=syllables, r=rate, d=drop, v=vowel, p=pitch):
                return _giggle(rng, p, s, r, d, v)
            CLIPS[f"laugh{k}"] = Clip(f"laugh{k}", make, "sfx")


_register_laughs()


def ensure_length(buf, sec):
    """Pads or cuts to exactly sec seconds (loops must come out at their stated length)."""
    n = n_of(sec)
    return (buf + [0.0] * (n - len(buf)))[:n]


__all__ = ["CLIPS", "Clip", "ensure_length"]
