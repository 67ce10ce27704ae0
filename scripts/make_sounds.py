#!/usr/bin/env python3
"""Synthesises the game's short sounds into assets/sounds/NAME.wav (mono, 16-bit PCM).

Every sound is made here from sine tones, sweeps and seeded noise, so the files are our own and the
output is the same on every run. Each is scaled to the same peak, so none is too quiet beside another. Run it again after changing a recipe: python3 scripts/make_sounds.py
"""
import math
import random
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "assets" / "sounds"


def envelope(i, n, attack=0.01, release=0.3):
    """Linear attack, exponential-looking release, as fractions of the length."""
    t = i / n
    if t < attack:
        return t / attack
    if t > 1 - release:
        return max(0.0, (1 - t) / release) ** 2
    return 1.0


def tone(freqs, seconds, rate=RATE, volume=0.6, shape=math.sin, attack=0.01, release=0.3):
    """A tone gliding through freqs (Hz), linearly between the given points."""
    n = int(seconds * rate)
    phase = 0.0
    out = []
    for i in range(n):
        pos = i / n * (len(freqs) - 1)
        k = min(int(pos), len(freqs) - 2) if len(freqs) > 1 else 0
        f = freqs[0] if len(freqs) == 1 else freqs[k] + (freqs[k + 1] - freqs[k]) * (pos - k)
        phase += 2 * math.pi * f / rate
        out.append(volume * envelope(i, n, attack, release) * shape(phase))
    return out


def noise(seconds, seed, volume=0.5, rate=RATE, release=0.6):
    rng = random.Random(seed)
    n = int(seconds * rate)
    last = 0.0
    out = []
    for i in range(n):
        last = 0.6 * last + 0.4 * rng.uniform(-1, 1)  # a little low-pass: softer than white noise
        out.append(volume * envelope(i, n, 0.005, release) * last)
    return out


def square(phase):
    return 1.0 if math.sin(phase) >= 0 else -1.0


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def then(*parts):
    return [s for p in parts for s in p]


def pluck(freq, seconds, rate, volume):
    """A soft plucked note: two detuned sines with a fast decay, starting and ending at silence."""
    n = int(seconds * rate)
    out = []
    for i in range(n):
        t = i / rate
        decay = math.exp(-t * 5.0) * min(1.0, i / (0.004 * rate)) * min(1.0, (n - i) / (0.01 * rate))
        out.append(volume * decay * (math.sin(2 * math.pi * freq * t) + 0.35 * math.sin(2 * math.pi * freq * 2.005 * t)))
    return out


def music(rate=22050):
    """Four bars of a bright, bouncy loop at 120 beats a minute (8 s). Every note starts and ends at silence inside
    its own slot, so the last sample leads into the first without a click."""
    beat = 0.25  # eighth notes
    # C major, bars: C G Am G; melody in eighths, 0 a rest. The last bar leads back to the first.
    melody = [523, 659, 784, 659, 523, 0, 587, 659, 494, 587, 784, 587, 494, 0, 440, 494,
              440, 523, 659, 523, 440, 0, 523, 587, 587, 494, 392, 494, 587, 0, 392, 0]
    roots = [131, 196, 220, 196]
    lead = then(*[pluck(f, beat, rate, 0.28) if f else [0.0] * int(beat * rate) for f in melody])
    bass = then(*[then(pluck(r, beat * 2, rate, 0.32), pluck(r * 1.5, beat * 2, rate, 0.2),
                       pluck(r, beat * 2, rate, 0.3), pluck(r * 2, beat * 2, rate, 0.18)) for r in roots])
    hats = then(*[then(noise(0.03, 100 + i, 0.12, rate, 0.9), [0.0] * (int(beat * rate) - int(0.03 * rate)))
                  for i in range(len(melody))])
    return mix(lead, bass, hats), rate


def quack(pitch=1.0, seconds=0.28, seed=7):
    """A duck's call: a nasal buzz gliding down, with a little breath."""
    nasal = tone([520 * pitch, 440 * pitch, 330 * pitch], seconds, volume=0.35, shape=lambda p: math.sin(p) ** 3 * 1.6,
                 attack=0.05, release=0.4)
    buzz = tone([260 * pitch, 220 * pitch, 170 * pitch], seconds, volume=0.25, shape=square, attack=0.05, release=0.4)
    return mix(nasal, buzz, noise(seconds, seed, 0.08))


SOUNDS = {
    "button_click": lambda: (tone([1800, 900], 0.05, volume=0.5, release=0.8), RATE),
    "level_fail": lambda: (then(tone([392], 0.25), tone([330], 0.25), tone([262, 196], 0.5, release=0.6)), RATE),
    "level_success": lambda: (then(tone([523], 0.15), tone([659], 0.15), tone([784], 0.15), tone([1047], 0.5)), RATE),
    "eat": lambda: (then(noise(0.08, 1, 0.4), noise(0.08, 2, 0.35), noise(0.12, 3, 0.3)), RATE),
    "duck_attack": lambda: (mix(tone([700, 300], 0.25, shape=square, volume=0.25), noise(0.25, 4, 0.2)), RATE),
    "duck_power": lambda: (mix(tone([300, 1200, 600], 0.5, volume=0.4), noise(0.5, 5, 0.15)), RATE),
    "duck_hurt": lambda: (tone([600, 250], 0.3, shape=square, volume=0.25), RATE),
    "enemy_attack": lambda: (mix(tone([180, 120], 0.25, shape=square, volume=0.3), noise(0.2, 6, 0.2)), RATE),
    "enemy_hurt": lambda: (tone([900, 400, 500], 0.25, volume=0.45), RATE),
    "menu_music": music,
    "coin": lambda: (then(tone([988], 0.07, attack=0.02, release=0.3), tone([1319], 0.25, release=0.8)), RATE),
    "duck_call": lambda: (quack(), RATE),
    "rival_call": lambda: (quack(0.75, 0.35, 8), RATE),
    "duckling_peep": lambda: (then(tone([2200, 2600], 0.08, volume=0.4), tone([2400, 2900], 0.1, volume=0.4)), RATE),
    "wing_flap": lambda: (then(*[noise(0.09, 20 + i, 0.6, release=0.8) + [0.0] * 600 for i in range(3)]), RATE),
    "splash": lambda: (mix(noise(0.45, 9, 0.6, release=0.85), tone([400, 120], 0.3, volume=0.2)), RATE),
    "drink": lambda: (then(*[tone([500 + 150 * i, 900 + 150 * i], 0.09, volume=0.4, release=0.6) + [0.0] * 900
                             for i in range(3)]), RATE),
    "scorpion_hiss": lambda: (mix(noise(0.5, 10, 0.45, release=0.5), tone([90, 70], 0.5, shape=square, volume=0.1)),
                              RATE),
    "locked": lambda: (then(tone([220], 0.12, shape=square, volume=0.3), tone([180], 0.2, shape=square, volume=0.3)),
                       RATE),
    "reward": lambda: (then(tone([659], 0.1), tone([784], 0.1), tone([1047], 0.1), tone([1319, 1568], 0.4)), RATE),
}

# Feedback: what a fight sounds like beyond its hits.
FEEDBACK_SOUNDS = {
    "enemy_defeat": lambda: (mix(then(tone([520, 260], 0.18, volume=0.4), tone([330, 110], 0.35, release=0.7)),
                                 noise(0.5, 30, 0.25, release=0.8)), RATE),
}
SOUNDS.update(FEEDBACK_SOUNDS)

# ---------------------------------------------------------------- the world's ambience and the levels' music
# Loops for the level scene's sound sources, played under the effects (the scene sets their volumes). Each starts and
# ends at silence: the chirps and the notes lie inside the loop, the noise beds fade in and out over a few ms.

def faded(samples, rate=RATE, seconds=0.04):
    n = int(seconds * rate)
    return [v * min(1.0, i / n, (len(samples) - 1 - i) / n) for i, v in enumerate(samples)]


def chirp(rng, rate=RATE):
    """A small bird's call: two to four quick upward sweeps with a warble."""
    out = []
    base = rng.uniform(2600, 3800)
    for _ in range(rng.randint(2, 4)):
        n = int(rng.uniform(0.05, 0.09) * rate)
        phase = 0.0
        for i in range(n):
            t = i / n
            f = base * (0.8 + 0.5 * t) * (1 + 0.04 * math.sin(i * 0.05))
            phase += 2 * math.pi * f / rate
            out.append(0.5 * math.sin(math.pi * t) ** 2 * math.sin(phase))
        out += [0.0] * int(rng.uniform(0.03, 0.08) * rate)
    return out


def birdsong(seconds=6.0, seed=41, rate=11025):
    rng = random.Random(seed)
    out = [0.0] * int(seconds * rate)
    at = 0.3
    while at < seconds - 1.0:
        call = chirp(rng, rate)
        start = int(at * rate)
        gain = rng.uniform(0.4, 1.0)  # near birds and far ones
        for i, v in enumerate(call):
            if start + i < len(out):
                out[start + i] += gain * v
        at += rng.uniform(0.5, 1.6)
    return out, rate


def water(seconds=6.0, seed=42, rate=11025):
    """A stream's babble: soft noise that swells and falls, with little bubbling notes."""
    rng = random.Random(seed)
    n = int(seconds * rate)
    out, low = [], 0.0
    for i in range(n):
        low += 0.25 * (rng.uniform(-1, 1) - low)
        swell = 0.6 + 0.4 * math.sin(2 * math.pi * 3 * i / n) * math.sin(2 * math.pi * 7 * i / n + 1.0)
        out.append(0.35 * swell * low)
    for _ in range(int(seconds * 6)):
        start, f = rng.randrange(n - rate // 10), rng.uniform(500, 1300)
        for i in range(int(0.06 * rate)):
            t = i / rate
            out[start + i] += 0.12 * math.exp(-t * 60) * math.sin(2 * math.pi * f * (1 + 8 * t) * t)
    return faded(out, rate), rate


def wind(seconds=6.0, seed=43, rate=11025):
    """Wind in the grass: deep, slowly gusting noise."""
    rng = random.Random(seed)
    n = int(seconds * rate)
    out, low, lower = [], 0.0, 0.0
    for i in range(n):
        low += 0.08 * (rng.uniform(-1, 1) - low)
        lower += 0.3 * (low - lower)
        gust = 0.45 + 0.35 * math.sin(2 * math.pi * 2 * i / n) + 0.2 * math.sin(2 * math.pi * 5 * i / n + 2.0)
        out.append(gust * lower)
    return faded(out, rate), rate


def level_music(rate=11025):
    """Four gentle bars at 100 beats a minute (9.6 s) in F major for the levels, softer than the menu's loop."""
    beat = 0.3  # eighth notes
    melody = [698, 0, 880, 784, 698, 0, 587, 0, 523, 587, 698, 0, 784, 0, 0, 0,
              880, 0, 1047, 880, 784, 0, 698, 0, 466, 0, 587, 523, 440, 0, 349, 0]
    roots = [175, 233, 196, 262]
    lead = then(*[pluck(f, beat, rate, 0.22) if f else [0.0] * int(beat * rate) for f in melody])
    pad = then(*[mix(tone([r], beat * 8, rate, 0.1, attack=0.2, release=0.3),
                     tone([r * 1.5], beat * 8, rate, 0.06, attack=0.2, release=0.3),
                     tone([r * 2.5], beat * 8, rate, 0.04, attack=0.2, release=0.3)) for r in roots])
    bass = then(*[then(pluck(r / 2, beat * 4, rate, 0.3), pluck(r * 0.75, beat * 4, rate, 0.2)) for r in roots])
    return mix(lead, pad, bass), rate


SOUNDS.update({
    "ambient_birds": birdsong,
    "ambient_water": water,
    "ambient_wind": wind,
    "level_music": level_music,
})

PEAK = 0.89  # about -1 dBFS: every sound as loud as it can be without clipping


def normalise(samples):
    top = max(abs(s) for s in samples)
    return [s * PEAK / top for s in samples] if top > 0 else samples


def write(name, samples, rate):
    path = OUT / f"{name}.wav"
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in samples))
    return path


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        samples, rate = make()
        samples = normalise(samples)
        path = write(name, samples, rate)
        print(f"{path.relative_to(OUT.parent.parent)}  {len(samples) / rate:.2f} s  {path.stat().st_size} bytes")


if __name__ == "__main__":
    main()
