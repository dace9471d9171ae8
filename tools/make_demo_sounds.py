#!/usr/bin/env python3
"""Makes the demo game's sounds: synthesised here (no recordings), encoded with oggenc.

make_demo_sounds.py FOLDER writes door, footstep, hit, bite, victory and flee as Ogg Vorbis
files (mono, 44100 Hz) into FOLDER, leaving files that already exist alone. The demo game sends
them as demo/NAME, so FOLDER is the soundpack's demo folder.
"""
import math
import os
import random
import shutil
import struct
import subprocess
import sys

RATE = 44100


def seconds(s):
    return int(s * RATE)


def envelope(i, n, attack=0.005):
    a = seconds(attack)
    rise = min(1.0, i / a) if a else 1.0
    return rise * (1.0 - i / n) ** 2


def footstep(rng):
    n = seconds(0.12)
    out, low = [], 0.0
    for i in range(n):
        low += (rng.uniform(-1, 1) - low) * 0.08
        out.append(low * 3.0 * envelope(i, n))
    return out


def door(rng):
    creak_n = seconds(0.7)
    out = []
    phase = 0.0
    for i in range(creak_n):
        t = i / creak_n
        freq = 180 + 260 * t + 25 * math.sin(2 * math.pi * 9 * i / RATE)
        phase += freq / RATE
        saw = 2 * (phase % 1.0) - 1
        out.append(0.35 * saw * math.sin(math.pi * t) * (0.6 + 0.4 * rng.random()))
    thump_n = seconds(0.25)
    for i in range(thump_n):
        out.append(0.8 * math.sin(2 * math.pi * 70 * i / RATE) * envelope(i, thump_n))
    return out


def hit(rng):
    n = seconds(0.18)
    return [(0.5 * rng.uniform(-1, 1) * envelope(i, n // 3) if i < n // 3 else 0.0) +
            0.6 * math.sin(2 * math.pi * 90 * i / RATE) * envelope(i, n) for i in range(n)]


def bite(rng):
    n = seconds(0.3)
    out = []
    for i in range(n):
        growl = 0.5 + 0.5 * math.sin(2 * math.pi * 28 * i / RATE)
        out.append(0.5 * growl * rng.uniform(-1, 1) * envelope(i, n, 0.02))
    return out


def notes(freqs, each):
    out = []
    n = seconds(each)
    for f in freqs:
        out += [0.4 * math.sin(2 * math.pi * f * i / RATE) * envelope(i, n) for i in range(n)]
    return out


SOUNDS = {
    "footstep": footstep,
    "door": door,
    "hit": hit,
    "bite": bite,
    "victory": lambda rng: notes([523.25, 659.25, 783.99, 1046.5], 0.15),
    "flee": lambda rng: notes([440.0, 349.23, 261.63], 0.18),
}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_demo_sounds.py FOLDER")
    folder = sys.argv[1]
    oggenc = shutil.which("oggenc")
    if not oggenc:
        sys.exit("oggenc (Debian's vorbis-tools) is needed to make the demo's sounds")
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(7)
    for name, make in SOUNDS.items():
        path = os.path.join(folder, name + ".ogg")
        samples = make(rng)
        if os.path.exists(path):
            continue
        pcm = b"".join(struct.pack("<h", max(-32767, min(32767, int(v * 32767)))) for v in samples)
        subprocess.run([oggenc, "--quiet", "-r", "-B", "16", "-C", "1", "-R", str(RATE), "-q", "4",
                        "-o", path, "-"], input=pcm, check=True)


if __name__ == "__main__":
    main()
