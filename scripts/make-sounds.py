#!/usr/bin/env python3
"""Writes the two sounds shipped beside the program: data/ship/alarm.wav (a short
two-tone chime, played by the reminder) and data/ship/click.wav (a soft tick,
played by links). Both are made here from sine waves: 16-bit mono, 22050 Hz."""
import math
import os
import struct
import wave

RATE = 22050
HERE = os.path.dirname(os.path.abspath(__file__))
SHIP = os.path.join(HERE, "..", "data", "ship")


def tone(freq, seconds, volume, decay):
    n = int(RATE * seconds)
    attack = int(RATE * 0.005)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-decay * t) * min(1.0, i / attack if attack else 1.0)
        # a touch of the octave makes it sound like a bell rather than a beep
        s = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)
        out.append(volume * env * s / 1.3)
    return out


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def write(name, samples):
    path = os.path.join(SHIP, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))
    print(path, len(samples), "samples")


def main():
    chime = []
    for _ in range(2):
        chime += tone(880.0, 0.22, 0.6, 6.0) + tone(660.0, 0.35, 0.6, 5.0) + silence(0.08)
    write("alarm.wav", chime)
    write("click.wav", tone(1800.0, 0.03, 0.35, 120.0))


if __name__ == "__main__":
    main()
