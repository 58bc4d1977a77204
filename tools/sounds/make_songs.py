"""The game's music: short looping songs synthesised from additive and FM tones, seeded noise
drums and a tape echo, with nothing but the standard library. Each song is a chord progression in
its own key and tempo, a bass line, a pad, a melody drawn from the scale by a seeded walk (phrases
A A' B A) and a drum pattern. Notes that ring past the end wrap round to the start, so a song
loops without a seam. Written as mono 22.05 kHz mu-law WAV files under assets/Soundtracks/. Run:

    python3 tools/sounds/make_songs.py

The output is deterministic: running it again changes no file unless a recipe here changed.
"""
import math
import os
import random
import struct

RATE = 22050
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Soundtracks")
TAU = 2 * math.pi

SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
}


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


class Song:
    def __init__(self, bpm, bars):
        self.beat = 60.0 / bpm
        self.n = int(round(bars * 4 * self.beat * RATE))
        self.buf = [0.0] * self.n

    def add(self, start, samples):
        """Adds `samples` from `start` seconds on; what runs past the end wraps to the start."""
        i0 = int(start * RATE)
        buf, n = self.buf, self.n
        for k, s in enumerate(samples):
            buf[(i0 + k) % n] += s


# --- voices: each returns the samples of one note --------------------------------------------------

def envelope(i, count, attack, release):
    a = int(attack * RATE) or 1
    r = int(release * RATE) or 1
    if i < a:
        return i / a
    if i > count - r:
        return max(0.0, (count - i) / r)
    return 1.0


def pad(freq, length, vol):
    """A soft chord tone: three slightly detuned partial sets that fade in and out slowly."""
    count = int((length + 0.6) * RATE)
    out = [0.0] * count
    for detune in (0.997, 1.0, 1.003):
        f = freq * detune
        for h, w in ((1, 1.0), (2, 0.35), (3, 0.12)):
            step = TAU * f * h / RATE
            for i in range(count):
                out[i] += w * math.sin(step * i)
    g = vol / 4.4
    return [out[i] * g * envelope(i, count, 0.35, 0.7) for i in range(count)]


def pluck(freq, length, vol, decay=3.5):
    count = int((length + 0.8) * RATE)
    out = []
    steps = [(TAU * freq * h / RATE, w) for h, w in ((1, 1.0), (2, 0.45), (3, 0.2), (4, 0.08))]
    for i in range(count):
        t = i / RATE
        s = sum(w * math.sin(st * i) for st, w in steps)
        out.append(vol * s / 1.7 * math.exp(-decay * t) * envelope(i, count, 0.004, 0.2))
    return out


def bell(freq, length, vol):
    """A glassy FM bell: the modulator at 3.5 times the note, its depth dying away first."""
    count = int((length + 1.2) * RATE)
    out = []
    c, m = TAU * freq / RATE, TAU * freq * 3.5 / RATE
    for i in range(count):
        t = i / RATE
        s = math.sin(c * i + 1.6 * math.exp(-6 * t) * math.sin(m * i))
        out.append(vol * s * math.exp(-2.2 * t) * envelope(i, count, 0.002, 0.3))
    return out


def lead(freq, length, vol):
    """A mellow lead: odd partials with a gentle vibrato that starts after the attack."""
    count = int((length + 0.15) * RATE)
    out = []
    phase = 0.0
    for i in range(count):
        t = i / RATE
        f = freq * (1 + 0.004 * min(1.0, t / 0.3) * math.sin(TAU * 5.2 * t))
        phase += TAU * f / RATE
        s = math.sin(phase) + math.sin(3 * phase) / 5 + math.sin(5 * phase) / 14
        out.append(vol * s / 1.3 * envelope(i, count, 0.03, 0.12))
    return out


def bass(freq, length, vol):
    count = int((length + 0.05) * RATE)
    out = []
    step = TAU * freq / RATE
    for i in range(count):
        t = i / RATE
        s = math.sin(step * i) + 0.3 * math.sin(2 * step * i)
        out.append(vol * s / 1.3 * math.exp(-1.2 * t) * envelope(i, count, 0.01, 0.05))
    return out


def kick(vol):
    count = int(0.35 * RATE)
    out, phase = [], 0.0
    for i in range(count):
        t = i / RATE
        phase += TAU * (45 + 85 * math.exp(-28 * t)) / RATE
        out.append(vol * math.sin(phase) * math.exp(-9 * t))
    return out


def noise_hit(vol, length, decay, rnd, bright):
    """Seeded noise; `bright` (0..1) keeps more of the highs by subtracting a smoothed copy."""
    out, low = [], 0.0
    for i in range(int(length * RATE)):
        x = rnd.uniform(-1, 1)
        low = low * 0.6 + x * 0.4
        s = x - bright * low
        out.append(vol * s * math.exp(-decay * i / RATE))
    return out


def snare(vol, rnd):
    body = [0.5 * vol * math.sin(TAU * 185 * i / RATE) * math.exp(-25 * i / RATE) for i in range(int(0.2 * RATE))]
    hiss = noise_hit(vol * 0.7, 0.2, 18, rnd, 0.5)
    return [a + b for a, b in zip(body, hiss)]


VOICES = {"pad": pad, "pluck": pluck, "bell": bell, "lead": lead}


# --- composition -----------------------------------------------------------------------------------

def chord(root, scale, degree):
    """The triad on scale `degree` (0-based) as MIDI notes."""
    steps = SCALES[scale]
    notes = []
    for k in (0, 2, 4):
        d = degree + k
        notes.append(root + steps[d % 7] + 12 * (d // 7))
    return notes


def melody_phrase(rnd, rhythm, root, scale, degrees, start_degree):
    """One phrase over four bars: for each (beat, length) of the rhythm a scale step near the last,
    a chord tone on the strong beats."""
    steps = SCALES[scale]
    notes = []
    pos = start_degree
    for beat, length in rhythm:
        bar = int(beat // 4)
        chord_degree = degrees[bar % len(degrees)]
        strong = beat % 2 == 0
        if strong:
            choices = [chord_degree + k for k in (0, 2, 4, 7)]
            pos = min(choices, key=lambda c: abs(c - pos) + rnd.random() * 2.5)
        else:
            pos += rnd.choice((-2, -1, -1, 1, 1, 2))
        pos = max(2, min(pos, 13))
        midi = root + 12 + steps[pos % 7] + 12 * (pos // 7)
        notes.append((beat, length, midi))
    return notes


def compose(recipe):
    rnd = random.Random(recipe["seed"])
    song = Song(recipe["bpm"], recipe["bars"])
    beat = song.beat
    root, scale, degrees = recipe["root"], recipe["scale"], recipe["progression"]
    bars = recipe["bars"]

    for bar in range(bars):
        degree = degrees[bar % len(degrees)]
        triad = chord(root, scale, degree)
        start = bar * 4 * beat
        # the pad holds the chord for the bar
        for note in triad:
            song.add(start, pad(hz(note), 4 * beat - 0.3, recipe["pad"]))
        # the bass walks the root and the fifth
        low = 36 + (triad[0] - 36) % 12  # the chord's root in the octave from C2
        for b, (offset, length) in enumerate(recipe["bass_rhythm"]):
            note = low + (7 if b % 2 and recipe.get("fifths") else 0)
            song.add(start + offset * beat, bass(hz(note), length * beat, recipe["bass"]))
        # an arpeggio, where the song has one
        if recipe.get("arp"):
            for k in range(8):
                note = triad[(k * 2 + k // 4) % 3] + 12
                song.add(start + k * beat / 2, pluck(hz(note), beat / 2, recipe["arp"], decay=7))

    # the melody: phrase A, its variant, B, then A again
    voice = VOICES[recipe["melody"]]
    phrase_beats = 16
    a = melody_phrase(random.Random(recipe["seed"] + 1), recipe["rhythm"], root, scale, degrees, 7)
    a2 = [(b, l, m) for b, l, m in melody_phrase(random.Random(recipe["seed"] + 2), recipe["rhythm"], root, scale, degrees, 7)]
    a2 = a[: len(a) // 2] + a2[len(a2) // 2:]
    b_phrase = melody_phrase(random.Random(recipe["seed"] + 3), recipe["rhythm_b"], root, scale, degrees[2:] + degrees[:2], 9)
    plan = [a, a2, b_phrase, a]
    for p in range(bars // 4):
        phrase = plan[p % 4]
        if p == 0 and recipe.get("intro_rest"):
            continue  # the first phrase is left to the chords
        for b, length, midi in phrase:
            song.add((p * phrase_beats + b) * beat, voice(hz(midi), length * beat * 0.95, recipe["melody_vol"]))

    # the drums
    drums = recipe.get("drums")
    if drums:
        for bar in range(bars):
            start = bar * 4 * beat
            for step, hit in enumerate(drums):
                t = start + step * beat / 4
                if hit in "Kk":
                    song.add(t, kick(0.55 if hit == "K" else 0.35))
                if hit in "Ss":
                    song.add(t, snare(0.3 if hit == "S" else 0.15, rnd))
                if hit in "hH":
                    song.add(t, noise_hit(0.07 if hit == "h" else 0.12, 0.06, 60, rnd, 0.9))

    echo(song, recipe.get("echo", 0.75) * beat, 0.28)
    return song.buf


def echo(song, delay, feedback):
    """A tape echo round the loop: twice round, so the echoes of the end land on the start."""
    d = int(delay * RATE)
    buf = song.buf
    n = song.n
    wet = [0.0] * n
    for _ in range(2):
        for i in range(n):
            wet[i] = buf[(i - d) % n] * feedback + wet[(i - d) % n] * feedback * 0.6
    # a little darker than the dry signal
    low = 0.0
    for i in range(n):
        low = low * 0.5 + wet[i] * 0.5
        buf[i] += low


# Two-bar rhythms (beat, length) repeated over a four-bar phrase.
def repeat(rhythm, times=2):
    return [(b + 8 * k, l) for k in range(times) for b, l in rhythm]


SONGS = {
    "menu": dict(seed=11, bpm=88, bars=16, root=58, scale="major", progression=[0, 4, 5, 3],
                 pad=0.22, bass=0.35, bass_rhythm=[(0, 1.5), (2, 1.5)], fifths=True, melody="bell", melody_vol=0.2,
                 rhythm=repeat([(0, 1), (1.5, 0.5), (2, 1), (3, 1), (4, 2), (6, 1), (7, 1)]),
                 rhythm_b=repeat([(0, 2), (2, 1), (3, 1), (4, 3), (7, 1)]), arp=0.06, intro_rest=True),
    "Silicon Morning": dict(seed=21, bpm=96, bars=16, root=60, scale="major", progression=[0, 4, 5, 3],
                            pad=0.2, bass=0.4, bass_rhythm=[(0, 1), (1.5, 0.5), (2, 1), (3, 1)], fifths=True,
                            melody="pluck", melody_vol=0.32,
                            rhythm=repeat([(0, 0.5), (0.5, 0.5), (1, 1), (2, 0.5), (2.5, 0.5), (3, 1), (4, 1.5), (6, 2)]),
                            rhythm_b=repeat([(0, 1), (1, 1), (2, 2), (4, 0.5), (4.5, 0.5), (5, 1), (6, 2)]),
                            drums="K.h.S.h.K.hKS.hh", echo=0.75),
    "Clean Room": dict(seed=31, bpm=80, bars=16, root=57, scale="minor", progression=[0, 5, 2, 6],
                       pad=0.26, bass=0.35, bass_rhythm=[(0, 3), (3, 1)], melody="bell", melody_vol=0.22,
                       rhythm=repeat([(0, 1.5), (1.5, 0.5), (2, 2), (4, 1), (5, 1), (6, 2)]),
                       rhythm_b=repeat([(0, 3), (3, 1), (4, 1), (5, 1), (6, 2)]),
                       drums="k.......s.......", echo=1.5, intro_rest=True),
    "Overclock": dict(seed=41, bpm=126, bars=16, root=52, scale="dorian", progression=[0, 3, 0, 6],
                      pad=0.16, bass=0.45, bass_rhythm=[(0, 0.5), (0.5, 0.5), (1.5, 0.5), (2, 0.5), (2.5, 0.5), (3.5, 0.5)],
                      melody="lead", melody_vol=0.16,
                      rhythm=repeat([(0, 0.5), (0.5, 0.5), (1, 0.5), (1.5, 0.5), (2, 1), (3, 1), (4, 0.5), (4.5, 1.5), (6, 1), (7, 1)]),
                      rhythm_b=repeat([(0, 2), (2, 0.5), (2.5, 0.5), (3, 1), (4, 2), (6, 2)]),
                      arp=0.07, drums="K.hhS.hhK.hKS.hH", echo=0.5),
    "Quarterly Report": dict(seed=51, bpm=108, bars=16, root=53, scale="major", progression=[0, 5, 1, 4],
                             pad=0.2, bass=0.42, bass_rhythm=[(0, 1), (1, 1), (2, 1), (3, 1)], fifths=True,
                             melody="pluck", melody_vol=0.3,
                             rhythm=repeat([(0, 0.75), (0.75, 0.75), (1.5, 1.5), (3, 1), (4, 0.75), (4.75, 0.75), (5.5, 2.5)]),
                             rhythm_b=repeat([(0, 1.5), (1.5, 1.5), (3, 1), (4, 1), (5, 1), (6, 2)]),
                             drums="K..hS.h.K.h.S.hh", echo=0.75),
    "Night Shift": dict(seed=61, bpm=70, bars=12, root=50, scale="minor", progression=[0, 3, 5, 4],
                        pad=0.28, bass=0.3, bass_rhythm=[(0, 4)], melody="lead", melody_vol=0.14,
                        rhythm=repeat([(0, 2), (2, 1), (3, 1), (4, 4)]),
                        rhythm_b=repeat([(0, 1), (1, 1), (2, 2), (4, 2), (6, 2)]),
                        arp=0.05, drums="k...h...s...h...", echo=1.0),
    "Tape Out": dict(seed=71, bpm=116, bars=16, root=55, scale="mixolydian", progression=[0, 6, 3, 0],
                     pad=0.18, bass=0.42, bass_rhythm=[(0, 1.5), (1.5, 0.5), (2, 1.5), (3.5, 0.5)], fifths=True,
                     melody="bell", melody_vol=0.2,
                     rhythm=repeat([(0, 0.5), (0.5, 1), (1.5, 0.5), (2, 1), (3, 1), (4, 0.5), (4.5, 0.5), (5, 1), (6, 2)]),
                     rhythm_b=repeat([(0, 1), (1, 0.5), (1.5, 1.5), (3, 1), (4, 2), (6, 1), (7, 1)]),
                     drums="K.h.S.hKK.h.S.h.", echo=0.75),
}


def ulaw(x):
    """G.711 mu-law of a 16-bit sample."""
    sign = 0x80 if x < 0 else 0
    x = min(abs(x), 32635) + 0x84
    exponent, mask = 7, 0x4000
    while exponent > 0 and not x & mask:
        exponent -= 1
        mask >>= 1
    mantissa = (x >> (exponent + 3)) & 0x0F
    return ~(sign | (exponent << 4) | mantissa) & 0xFF


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = 0.8 / peak
    data = bytes(ulaw(int(round(s * gain * 32767))) for s in samples)
    fmt = struct.pack("<HHIIHHH", 7, 1, RATE, RATE, 1, 8, 0)  # mu-law, mono, 8 bits a sample
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<II", 4, len(data)) +
            b"data" + struct.pack("<I", len(data)) + data)
    with open(os.path.join(OUT, name + ".wav"), "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, recipe in SONGS.items():
        write(name, compose(recipe))
        print("assets/Soundtracks/%s.wav" % name)


if __name__ == "__main__":
    main()
