"""The game's sound effects, synthesised from sine tones, noise and envelopes with nothing but the
standard library, and written as 16-bit mono WAV files under assets/Sounds/. Run:

    python3 tools/sounds/make_sounds.py

The output is deterministic (the noise has a fixed seed), so running it again changes no file
unless a sound's recipe here changed.
"""
import math
import os
import random
import struct
import wave

RATE = 44100
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Sounds")


def envelope(t, length, attack, release):
    """Rises over `attack` seconds, falls over the last `release` seconds of `length`."""
    if t < attack:
        return t / attack
    if t > length - release:
        return max(0.0, (length - t) / release)
    return 1.0


def tone(freq, length, volume=0.5, attack=0.004, release=None, decay=0.0, bend=0.0, harmonics=(1.0,)):
    """A tone of `length` seconds: an exponential `decay` rate, a pitch `bend` (octaves over its
    length) and overtones weighted by `harmonics`."""
    release = length * 0.4 if release is None else release
    out = []
    phase = 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        f = freq * 2 ** (bend * t / length)
        phase += 2 * math.pi * f / RATE
        s = sum(w * math.sin(phase * (k + 1)) for k, w in enumerate(harmonics)) / sum(harmonics)
        out.append(volume * s * envelope(t, length, attack, release) * math.exp(-decay * t))
    return out


def noise(length, volume=0.3, decay=30.0, seed=1, smooth=0.0):
    """A burst of noise; `smooth` (0..1) darkens it with a one-pole low-pass filter."""
    rnd = random.Random(seed)
    out, last = [], 0.0
    for i in range(int(length * RATE)):
        t = i / RATE
        last = last * smooth + rnd.uniform(-1, 1) * (1 - smooth)
        out.append(volume * last * math.exp(-decay * t) * envelope(t, length, 0.001, length * 0.3))
    return out


def silence(length):
    return [0.0] * int(length * RATE)


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def then(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


SOUNDS = {
    # a short, soft tick for every button
    "click": lambda: mix(tone(1800, 0.035, 0.35, attack=0.001, decay=120), noise(0.02, 0.12, decay=250, smooth=0.5)),
    # two low, falling notes: that did not work
    "error": lambda: then(tone(330, 0.12, 0.45, decay=6, harmonics=(1, 0.4, 0.2)), silence(0.03),
                          tone(247, 0.2, 0.45, decay=6, harmonics=(1, 0.4, 0.2))),
    # a bright coin-like pair rising: money spent on something
    "buy": lambda: then(tone(988, 0.07, 0.4, decay=12, harmonics=(1, 0.3)), tone(1319, 0.22, 0.4, decay=10, harmonics=(1, 0.3))),
    # a rising major third and fifth: agreed
    "approve": lambda: then(tone(523, 0.09, 0.4, decay=8), tone(659, 0.09, 0.4, decay=8), tone(784, 0.2, 0.4, decay=8)),
    # a falling sweep with a little air: something taken away
    "remove": lambda: mix(tone(700, 0.22, 0.4, bend=-1.2, decay=8), noise(0.18, 0.08, decay=18, smooth=0.8)),
    # a bell-like chord that rings out: an installation or a piece of work is done
    "install_finished": lambda: mix(tone(659, 0.7, 0.28, decay=5, harmonics=(1, 0.5, 0.25)),
                                    then(silence(0.08), tone(880, 0.62, 0.24, decay=5, harmonics=(1, 0.5, 0.25))),
                                    then(silence(0.16), tone(1319, 0.54, 0.18, decay=5, harmonics=(1, 0.4)))),
    # a gentle two-note chime: news arrived
    "notification": lambda: then(tone(880, 0.12, 0.35, decay=10, harmonics=(1, 0.2)),
                                 tone(1175, 0.3, 0.35, decay=7, harmonics=(1, 0.2))),
    # a soft rising blip: the assistant's speech bubble pops up
    "bubble": lambda: tone(520, 0.12, 0.4, attack=0.003, decay=14, bend=1.0, harmonics=(1, 0.15)),
    # a short downward crunch: a file or an item deleted
    "delete": lambda: mix(tone(420, 0.16, 0.35, bend=-0.9, decay=14, harmonics=(1, 0.5, 0.3)),
                          noise(0.12, 0.12, decay=30, seed=3, smooth=0.6)),
    # three quick rising notes: an app has finished loading
    "loaded": lambda: then(tone(660, 0.06, 0.35, decay=14), tone(880, 0.06, 0.35, decay=14), tone(990, 0.16, 0.35, decay=10)),
    # a round, glassy plop: a sphere over a worker in the office
    "sphere": lambda: tone(740, 0.25, 0.35, attack=0.002, decay=12, bend=0.3, harmonics=(1, 0.0, 0.25)),
    # a bright rising sweep with a chime: a level bought or an office upgraded
    "upgrade": lambda: then(tone(523, 0.1, 0.35, bend=0.6, decay=8, harmonics=(1, 0.3)),
                            tone(1047, 0.3, 0.35, decay=7, harmonics=(1, 0.4, 0.2))),
    # nothing at all: what a switched-off source plays
    "silence": lambda: silence(0.05),
    # a dry key press for typing
    "keypad": lambda: mix(noise(0.03, 0.25, decay=160, seed=7, smooth=0.3), tone(2400, 0.02, 0.12, attack=0.001, decay=200)),
}


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = min(1.0, 0.89 / peak)  # never clips
    frames = b"".join(struct.pack("<h", int(round(s * gain * 32767))) for s in samples)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, make in SOUNDS.items():
        write(name, make())
        print("assets/Sounds/%s.wav" % name)


if __name__ == "__main__":
    main()
