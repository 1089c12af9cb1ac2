#!/usr/bin/env python3
"""Writes the alarm window's horn, AirHornL.wav: one second of a two-tone air
horn, 16-bit mono at 44.1 kHz.

Two reed tones a tritone-like interval apart (370 Hz and 523 Hz) sound
together, each rich in harmonics (a reed's spectrum falls roughly as 1/n), with
a short slide up to pitch at the start as the air pressure builds, a slight
vibrato, a hard attack, a steady blast and a quick release, then a soft
clipper for the rasp of a compressed-air horn. The same program always writes
the same bytes.

Usage: make-horn.py OUT.wav
"""
import math
import struct
import sys
import wave

RATE = 44100
SECONDS = 1.0
TONES = (370.0, 523.0)  # Hz
HARMONICS = 9
ATTACK = 0.025  # s
RELEASE = 0.12  # s
SLIDE = 0.06  # s from 92 % of the pitch up to it
VIBRATO_HZ = 5.5
VIBRATO_DEPTH = 0.006  # relative
PEAK = 0.89  # about -1 dBFS


def envelope(t):
    if t < ATTACK:
        return t / ATTACK
    if t > SECONDS - RELEASE:
        return max(0.0, (SECONDS - t) / RELEASE) ** 1.5
    # the blast sags a little as the air runs out
    return 1.0 - 0.12 * (t - ATTACK) / (SECONDS - ATTACK - RELEASE)


def pitch_factor(t):
    slide = 0.92 + 0.08 * min(1.0, t / SLIDE)
    return slide * (1.0 + VIBRATO_DEPTH * math.sin(2 * math.pi * VIBRATO_HZ * t))


def samples():
    n = int(RATE * SECONDS)
    phases = [0.0 for _ in TONES]
    out = []
    for i in range(n):
        t = i / RATE
        f = pitch_factor(t)
        v = 0.0
        for k, tone in enumerate(TONES):
            phases[k] += 2 * math.pi * tone * f / RATE
            p = phases[k]
            for h in range(1, HARMONICS + 1):
                v += math.sin(h * p) / h
        v *= envelope(t) / len(TONES)
        out.append(math.tanh(1.8 * v))  # the rasp
    peak = max(abs(s) for s in out) or 1.0
    return [s * PEAK / peak for s in out]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    data = b"".join(struct.pack("<h", int(round(s * 32767))) for s in samples())
    with wave.open(sys.argv[1], "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


if __name__ == "__main__":
    main()
