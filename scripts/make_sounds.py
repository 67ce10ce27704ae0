#!/usr/bin/env python3
"""Synthesises the game's short sounds into assets/sounds/NAME.wav (mono, 16-bit PCM).

Every sound is made here from sine tones, sweeps and seeded noise, so the files are our own and the
output is the same on every run. Run it again after changing a recipe: python3 scripts/make_sounds.py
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


def music(rate=11025):
    """Four bars of a calm loop; ends where it starts, so it loops without a click."""
    beat = 0.3
    melody = [392, 440, 494, 440, 392, 330, 294, 330, 349, 392, 440, 392, 330, 294, 262, 294]
    bass = [131, 131, 165, 165, 175, 175, 147, 147]
    lead = then(*[tone([f], beat, rate, 0.25, attack=0.05, release=0.5) for f in melody])
    low = then(*[tone([f], beat * 2, rate, 0.2, attack=0.05, release=0.3) for f in bass])
    return mix(lead, low), rate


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
}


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
        path = write(name, samples, rate)
        print(f"{path.relative_to(OUT.parent.parent)}  {len(samples) / rate:.2f} s  {path.stat().st_size} bytes")


if __name__ == "__main__":
    main()
