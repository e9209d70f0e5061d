"""Stand-in sounds made by synthesis: bells, clicks, buzzes and swishes
that fit their events better than a beep.

Each sound is a list of samples from -1 to 1, written as 16-bit mono WAV
data under the game's .mp3 name (the audio library recognises the format
by its content, not its name). Noise comes from a fixed seed, so every run
writes the same bytes.
"""
import math
import os
import struct
import wave

from art import ROOT

RATE = 16000


def write(name, samples):
    path = os.path.join(ROOT, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", round(32000 * max(-1.0, min(1.0, s)))) for s in samples))


def noise(count, seed=12345):
    """`count` samples of white noise, the same on every run."""
    out = []
    for _ in range(count):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        out.append(seed / 0x3FFFFFFF - 1)
    return out


def _times(seconds):
    return (i / RATE for i in range(int(RATE * seconds)))


def bell(frequency, seconds, decay=0.12, volume=0.5):
    """A struck bell: the note and a quieter octave, fading away."""
    return [volume * math.exp(-t / decay) * (math.sin(2 * math.pi * frequency * t)
                                             + 0.4 * math.sin(4 * math.pi * frequency * t))
            for t in _times(seconds)]


def click(seconds=0.03, decay=0.005, volume=0.7, seed=1):
    return [volume * s * math.exp(-i / RATE / decay) for i, s in enumerate(noise(int(RATE * seconds), seed))]


def mix(*tracks):
    """The tracks added together, each given as (start in seconds, samples)."""
    length = max(int(RATE * start) + len(samples) for start, samples in tracks)
    out = [0.0] * length
    for start, samples in tracks:
        offset = int(RATE * start)
        for i, s in enumerate(samples):
            out[offset + i] += s
    return out


def rub(seconds, brightness=0.12, volume=1.0, seed=7):
    """Noise softened into the stroke of a cloth or a file, swelling in and
    out; `brightness` from 0 (dull) to 1 (hiss)."""
    count, out, level = int(RATE * seconds), [], 0.0
    for i, s in enumerate(noise(count, seed)):
        level += brightness * (s - level)
        out.append(volume * level * math.sin(math.pi * i / count))
    return out


def buzz(frequency, seconds, volume=0.25):
    """A motor's whine: a sawtooth that wobbles a little, cut off sharply."""
    return [volume * (((t * frequency) % 1) * 2 - 1) * (0.7 + 0.3 * math.sin(2 * math.pi * 9 * t))
            * min(1.0, (seconds - t) * 20) for t in _times(seconds)]


def pop(seconds=0.15, volume=0.5):
    """A soft pop: a falling note that dies quickly."""
    return [volume * math.sin(2 * math.pi * (500 - 1500 * t) * t) * math.exp(-t / 0.05) for t in _times(seconds)]
