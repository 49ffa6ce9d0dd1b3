"""Small synthesis kit for the game's sounds: oscillators, envelopes, noise, filters and a few
instruments, all on plain lists of floats at one sample rate. Standard library only, so the
sounds can be rebuilt on any machine with Python 3 and sox.

Everything is deterministic: random parts take a random.Random made from the clip's name.
"""
import math
import random

SR = 22050
TAU = 2.0 * math.pi


def n_of(sec):
    return max(0, int(round(sec * SR)))


def seconds(buf):
    return len(buf) / SR


def rng_for(name):
    # A stable seed from the name (str hash is salted per process).
    h = 2166136261
    for ch in name.encode("utf-8"):
        h = ((h ^ ch) * 16777619) & 0xFFFFFFFF
    return random.Random(h)


# --- buffers --------------------------------------------------------------------------------


def silence(sec):
    return [0.0] * n_of(sec)


def mix(dst, src, at=0.0, gain=1.0):
    """Adds src into dst starting at `at` seconds, growing dst as needed."""
    start = n_of(at)
    end = start + len(src)
    if end > len(dst):
        dst.extend([0.0] * (end - len(dst)))
    for i, v in enumerate(src):
        dst[start + i] += v * gain
    return dst


def mix_wrap(dst, src, at=0.0, gain=1.0):
    """Adds src into a loop buffer: whatever runs past the end comes back in at the start."""
    n = len(dst)
    start = n_of(at) % n
    for i, v in enumerate(src):
        dst[(start + i) % n] += v * gain
    return dst


def scale(buf, gain):
    return [v * gain for v in buf]


def concat(*bufs):
    out = []
    for b in bufs:
        out.extend(b)
    return out


def peak(buf):
    return max((abs(v) for v in buf), default=0.0)


def normalize(buf, level=0.9):
    p = peak(buf)
    return scale(buf, level / p) if p > 0 else buf


def fade(buf, fade_in=0.004, fade_out=0.02):
    """Short raised-cosine fades so nothing starts or stops with a click."""
    out = list(buf)
    n = len(out)
    a = min(n_of(fade_in), n)
    for i in range(a):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    r = min(n_of(fade_out), n)
    for i in range(r):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / r)
    return out


def seamless(buf, length, overlap):
    """Turns a take of length + overlap seconds into a loop of `length` seconds: its tail is
    cross-faded (equal power) into its head, so the end runs straight on into the start."""
    n, x = n_of(length), n_of(overlap)
    assert len(buf) >= n + x, "seamless() needs length + overlap seconds of material"
    out = buf[:n]
    for i in range(x):
        w = i / x
        out[i] = buf[i] * math.sin(0.5 * math.pi * w) + buf[n + i] * math.cos(0.5 * math.pi * w)
    return out


# --- envelopes ------------------------------------------------------------------------------


def env_exp(n, tau, attack=0.002):
    """Exponential decay with time constant tau seconds after a short linear attack."""
    a = max(1, n_of(attack))
    k = math.exp(-1.0 / (tau * SR))
    out = [0.0] * n
    level = 1.0
    for i in range(n):
        if i < a:
            out[i] = i / a
        else:
            out[i] = level
            level *= k
    return out


def env_adsr(n, a, d, s, r):
    na, nd, nr = n_of(a), n_of(d), n_of(r)
    ns = max(0, n - na - nd - nr)
    out = []
    out.extend(i / max(1, na) for i in range(na))
    out.extend(1.0 - (1.0 - s) * i / max(1, nd) for i in range(nd))
    out.extend([s] * ns)
    out.extend(s * (1.0 - i / max(1, nr)) for i in range(nr))
    out = out[:n]
    out.extend([0.0] * (n - len(out)))
    return out


def env_hann(n):
    return [0.5 - 0.5 * math.cos(TAU * i / max(1, n - 1)) for i in range(n)]


def apply(buf, env):
    return [v * e for v, e in zip(buf, env)]


# --- oscillators ----------------------------------------------------------------------------


def osc(freq, dur, shape="sine", f_end=None, curve="exp", vib_rate=0.0, vib_depth=0.0, harmonics=8, phase=0.0):
    """One oscillator. A glide from freq to f_end is exponential or linear over the whole
    duration. 'saw' and 'square' are additive (band-limited), with `harmonics` partials."""
    n = n_of(dur)
    out = [0.0] * n
    ph = phase
    f_end = freq if f_end is None else f_end
    ratio = f_end / freq
    nyq = SR * 0.45
    sin = math.sin
    for i in range(n):
        t = i / n
        f = freq * ratio ** t if curve == "exp" else freq + (f_end - freq) * t
        if vib_depth:
            f *= 1.0 + vib_depth * sin(TAU * vib_rate * i / SR)
        ph += f / SR
        x = TAU * ph
        if shape == "sine":
            out[i] = sin(x)
        elif shape == "tri":
            p = ph - math.floor(ph)
            out[i] = 4.0 * abs(p - 0.5) - 1.0
        else:
            v = 0.0
            k = 1
            while k <= harmonics and k * f < nyq:
                if shape == "saw":
                    v += sin(k * x) / k
                elif k % 2 == 1:
                    v += sin(k * x) / k
                k += 1
            out[i] = v * (0.55 if shape == "saw" else 0.8)
    return out


def damped(freq, dur, tau, amp=1.0):
    """A decaying sine by recurrence: cheap enough for many partials."""
    n = n_of(dur)
    r = math.exp(-1.0 / (tau * SR))
    w = TAU * freq / SR
    c = 2.0 * r * math.cos(w)
    r2 = r * r
    out = [0.0] * n
    if n == 0 or freq >= SR / 2:
        return out
    y1 = amp * math.sin(w)
    y2 = 0.0
    if n > 1:
        out[1] = y1
    for i in range(2, n):
        y = c * y1 - r2 * y2
        out[i] = y
        y2, y1 = y1, y
    return out


# --- noise and filters ----------------------------------------------------------------------


def white(dur, rng):
    u = rng.uniform
    return [u(-1.0, 1.0) for _ in range(n_of(dur))]


def lowpass(buf, fc):
    a = math.exp(-TAU * fc / SR)
    b = 1.0 - a
    y = 0.0
    out = [0.0] * len(buf)
    for i, v in enumerate(buf):
        y = b * v + a * y
        out[i] = y
    return out


def highpass(buf, fc):
    low = lowpass(buf, fc)
    return [v - l for v, l in zip(buf, low)]


def _coeffs(kind, f0, q):
    w = TAU * min(f0, SR * 0.45) / SR
    cw, sw = math.cos(w), math.sin(w)
    alpha = sw / (2.0 * q)
    if kind == "lp":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    elif kind == "hp":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    else:  # band-pass, 0 dB peak
        b0, b1, b2 = alpha, 0.0, -alpha
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    return b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0


def biquad(buf, kind, f0, q=0.707, f_end=None):
    """RBJ biquad; with f_end the centre glides exponentially over the buffer (or f0 may be a
    function of the 0..1 position). Coefficients are refreshed every 32 samples."""
    n = len(buf)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    b0 = b1 = b2 = a1 = a2 = 0.0
    for i in range(n):
        if i % 32 == 0:
            t = i / max(1, n)
            if callable(f0):
                f = f0(t)
            elif f_end is not None:
                f = f0 * (f_end / f0) ** t
            else:
                f = f0
            if i == 0 or callable(f0) or f_end is not None:
                b0, b1, b2, a1, a2 = _coeffs(kind, f, q)
        x = buf[i]
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        out[i] = y
        x2, x1, y2, y1 = x1, x, y1, y
    return out


# --- instruments ----------------------------------------------------------------------------

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def hz(note):
    """'A4' -> 440, 'C#5', 'Bb3'."""
    name = note[0].upper()
    rest = note[1:]
    semis = NOTE_INDEX[name]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    midi = 12 * (octave + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12)


def bell(freq, dur=1.0, tau=0.35, bright=1.0):
    """A small glassy bell: a few partials, the high ones dying first."""
    out = [0.0] * n_of(dur)
    for ratio, amp, t in ((1.0, 1.0, 1.0), (2.0, 0.45 * bright, 0.55), (3.01, 0.22 * bright, 0.35),
                          (4.2, 0.12 * bright, 0.22), (5.43, 0.06 * bright, 0.15)):
        if freq * ratio < SR * 0.45:
            mix(out, damped(freq * ratio, dur, tau * t, amp))
    return fade(out, 0.002, 0.03)


def marimba(freq, dur=0.6, tau=0.22):
    out = damped(freq, dur, tau)
    mix(out, damped(freq * 3.93, dur, tau * 0.25, 0.35))
    mix(out, damped(freq * 9.2, min(dur, 0.05), 0.006, 0.12))
    return fade(out, 0.002, 0.02)


def pluck(freq, dur=0.8, rng=None, damping=0.996, bright=0.5):
    """Karplus-Strong string: a soft ukulele-like pluck."""
    rng = rng or random.Random(int(freq * 100))
    period = max(2, int(round(SR / freq)))
    line = lowpass([rng.uniform(-1, 1) for _ in range(period)], 1500 + 4000 * bright)
    n = n_of(dur)
    out = [0.0] * n
    idx = 0
    for i in range(n):
        v = line[idx]
        nxt = line[(idx + 1) % period]
        line[idx] = damping * 0.5 * (v + nxt)
        out[i] = v
        idx = (idx + 1) % period
    return fade(out, 0.002, 0.04)


def brass(freq, dur, attack=0.03, release=0.08, vib=True):
    """A soft toy trumpet: additive saw whose brightness swells in after the attack."""
    n = n_of(dur)
    body = osc(freq, dur, "saw", harmonics=7, vib_rate=5.5 if vib else 0.0, vib_depth=0.006 if vib else 0.0)
    body = biquad(body, "lp", lambda t: 900 + 2600 * min(1.0, t * dur / 0.12), 0.9)
    return apply(body, env_adsr(n, attack, 0.08, 0.75, release))


def sparkles(dur, rng, count=10, lo=2400, hi=6200, rising=None, amp=0.5):
    """Scattered high glints. rising=True spreads them upward in pitch over time."""
    out = [0.0] * n_of(dur + 0.3)
    for k in range(count):
        t = rng.uniform(0, dur) if rising is None else dur * k / max(1, count)
        if rising is None:
            f = rng.uniform(lo, hi)
        else:
            frac = k / max(1, count - 1)
            f = lo * (hi / lo) ** (frac if rising else 1 - frac)
            f *= rng.uniform(0.97, 1.03)
        mix(out, bell(f, 0.3, tau=rng.uniform(0.05, 0.12), bright=0.4), t, amp * rng.uniform(0.5, 1.0))
    return out


def whoosh(dur, rng, f_from=400, f_peak=2200, f_to=700, q=1.1, peak_at=0.55):
    """Air swept past: band-passed noise whose centre rises and falls with its loudness."""
    def centre(t):
        if t < peak_at:
            return f_from * (f_peak / f_from) ** (t / peak_at)
        return f_peak * (f_to / f_peak) ** ((t - peak_at) / (1 - peak_at))

    noise = biquad(white(dur, rng), "bp", centre, q)
    n = len(noise)
    env = []
    for i in range(n):
        t = i / n
        env.append(math.sin(math.pi * min(1.0, t / peak_at) * 0.5) ** 2 if t < peak_at
                   else math.cos(0.5 * math.pi * (t - peak_at) / (1 - peak_at)) ** 1.5)
    return apply(noise, env)


def noise_hit(dur, rng, f0, q=1.2, tau=0.01, kind="bp"):
    """A short burst of filtered noise: clicks, claps, cracks."""
    buf = biquad(white(dur, rng), kind, f0, q)
    return apply(buf, env_exp(len(buf), tau, attack=0.0005))
