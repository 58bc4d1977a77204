"""The desktop's built-in textures (background and wallpaper pictures, tinted by the player's colours
in the game, so each is drawn bright) and the music and sound icons. Run:

    python3 tools/sprites/custom_sprites.py

Writes assets/Sprites/Wallpapers/texture-<i>.png and a few icons under assets/Sprites/Icons/.
"""
import math
import os
import random

from canvas import ASSETS, Canvas, hex_color

W, H = 480, 270


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def texture(fn):
    """A full-size picture from fn(u, v) -> (r, g, b) with u, v in 0..1 (v down)."""
    c = Canvas(W, H)
    for y in range(H):
        for x in range(W):
            r, g, b = fn((x + 0.5) / W, (y + 0.5) / H)
            c.px[y * W + x] = [min(1.0, max(0.0, r)), min(1.0, max(0.0, g)), min(1.0, max(0.0, b)), 1.0]
    return c


A = hex_color("7FA8FF")[:3]
B = hex_color("C4A3FF")[:3]
C = hex_color("8FE3D0")[:3]
WHITE = (1.0, 1.0, 1.0)


def gradient(u, v):
    return mix(hex_color("9CC2FF")[:3], hex_color("F2D6FF")[:3], smooth(u * 0.4 + v * 0.6))


def waves(u, v):
    y = v + 0.06 * math.sin(u * 9) + 0.03 * math.sin(u * 23 + 1)
    band = 0.5 + 0.5 * math.sin(y * 26)
    return mix(mix(A, C, u), WHITE, 0.35 + 0.4 * smooth(band))


def circuit_field():
    rnd = random.Random(5)
    traces = []
    for _ in range(46):
        x, y = rnd.randrange(0, 48) * 10, rnd.randrange(0, 27) * 10
        path = [(x, y)]
        for _ in range(rnd.randrange(2, 6)):
            if rnd.random() < 0.5:
                x += rnd.choice((-1, 1)) * rnd.randrange(3, 12) * 10
            else:
                y += rnd.choice((-1, 1)) * rnd.randrange(2, 8) * 10
            path.append((x, y))
        traces.append(path)
    return traces


def circuit():
    c = texture(lambda u, v: mix(hex_color("8FD6B0")[:3], hex_color("7FB6E8")[:3], u * 0.7 + v * 0.3))
    light = (1, 1, 1, 0.75)
    for path in circuit_field():
        for (x0, y0), (x1, y1) in zip(path, path[1:]):
            c.line(x0, y0, x1, y1, 2.2, light)
        c.circle(path[0][0], path[0][1], 4, light)
        c.ring(path[-1][0], path[-1][1], 4, 2, light)
    return c


def hexagons(u, v):
    x, y = u * 16, v * 9 * 1.1547
    # distance to the nearest hexagon centre on a pointy grid
    row = math.floor(y / 1.5)
    best = 9.0
    for r in (row - 1, row, row + 1):
        for q in range(math.floor(x) - 1, math.floor(x) + 2):
            cx = q + (0.5 if r % 2 else 0)
            cy = r * 1.5 * 0.577 * 2 / 1.1547
            best = min(best, math.hypot(x - cx, (y - cy) * 0.9))
    edge = smooth((best - 0.42) * 10)
    return mix(mix(B, A, v), WHITE, 0.3 + 0.55 * (1 - edge))


def dots(u, v):
    x, y = u * 32, v * 18
    d = math.hypot(x - round(x), y - round(y))
    size = 0.18 + 0.14 * math.sin(u * 5 + v * 3)
    dot = 1 - smooth((d - size) * 12)
    return mix(mix(hex_color("F7C38F")[:3], hex_color("F59FB8")[:3], u), WHITE, 0.25 + 0.6 * dot)


def diagonal(u, v):
    s = (u * 16 + v * 9) % 2
    stripe = smooth(abs(s - 1) * 4 - 1.4)
    return mix(mix(A, B, v), WHITE, 0.3 + 0.35 * stripe)


def rings(u, v):
    d = math.hypot((u - 0.72) * 16, (v - 0.35) * 9)
    band = 0.5 + 0.5 * math.cos(d * 3.2)
    glow = math.exp(-d / 6)
    return mix(mix(hex_color("9FB3FF")[:3], hex_color("FFB3D9")[:3], glow), WHITE, 0.2 + 0.45 * band * glow + 0.15 * glow)


def aurora(u, v):
    t = 0.5 + 0.5 * math.sin(u * 6 + math.sin(v * 5) * 1.5)
    t2 = 0.5 + 0.5 * math.sin(v * 7 - u * 4 + 2)
    base = mix(hex_color("6F8CFF")[:3], hex_color("B98CFF")[:3], t)
    veil = math.exp(-((v - 0.35 - 0.12 * math.sin(u * 7)) ** 2) / 0.012)
    return mix(mix(base, hex_color("7FF0D0")[:3], t2 * 0.5), WHITE, 0.2 + 0.55 * veil)


def grid(u, v):
    x, y = u * 24, v * 13.5
    fine = min(abs(x - round(x)), abs(y - round(y)))
    coarse = min(abs(x / 4 - round(x / 4)) * 4, abs(y / 4 - round(y / 4)) * 4)
    line = max(1 - smooth(fine * 14), 1 - smooth(coarse * 7))
    return mix(hex_color("6FA0E8")[:3], WHITE, 0.15 + 0.6 * line)


def crystals():
    """Facets around seeded points, each a shade of its own, with a soft light edge between."""
    rnd = random.Random(9)
    seeds = [(rnd.uniform(0, 1), rnd.uniform(0, 1), rnd.random()) for _ in range(38)]

    def fn(u, v):
        best = second = 9.0
        shade = 0.0
        for sx, sy, sh in seeds:
            d = math.hypot((u - sx) * 16, (v - sy) * 9)
            if d < best:
                best, second, shade = d, best, sh
            elif d < second:
                second = d
        edge = 1 - smooth((second - best) * 4)
        col = mix(mix(C, B, u * 0.6 + v * 0.4), WHITE, 0.2 + 0.45 * shade)
        return mix(col, WHITE, 0.5 * edge)
    return texture(fn)


# Index order is what the store keeps (`BGTexture`, `WallpaperTexture`): keep it.
TEXTURES = [
    lambda: texture(gradient),
    lambda: texture(waves),
    circuit,
    lambda: texture(hexagons),
    lambda: texture(dots),
    lambda: texture(diagonal),
    lambda: texture(rings),
    lambda: texture(aurora),
    lambda: texture(grid),
    crystals,
]


# --- icons, white on clear (tinted in the game) ---------------------------------------------------

def note(c, s):
    white = (1, 1, 1, 1)
    c.circle(s * 0.32, s * 0.74, s * 0.12, white)
    c.circle(s * 0.72, s * 0.66, s * 0.12, white)
    c.rect(s * 0.41, s * 0.2, s * 0.47, s * 0.74, white)
    c.rect(s * 0.81, s * 0.14, s * 0.87, s * 0.66, white)
    c.polygon([(s * 0.41, s * 0.2), (s * 0.87, s * 0.1), (s * 0.87, s * 0.24), (s * 0.41, s * 0.34)], white)


def speaker(c, s):
    white = (1, 1, 1, 1)
    c.rect(s * 0.14, s * 0.38, s * 0.32, s * 0.62, white)
    c.polygon([(s * 0.3, s * 0.38), (s * 0.52, s * 0.18), (s * 0.52, s * 0.82), (s * 0.3, s * 0.62)], white)


def cross(c, s):
    c.line(s * 0.12, s * 0.12, s * 0.88, s * 0.88, s * 0.1, (1, 1, 1, 1))


def icon(draw):
    s = 96
    c = Canvas(s, s)
    draw(c, s)
    return c


def arcs_only(draw):
    def fn(c, s):
        arcs = Canvas(s, s)
        arcs.ring(s * 0.5, s * 0.5, s * 0.2, s * 0.06, (1, 1, 1, 1))
        arcs.ring(s * 0.5, s * 0.5, s * 0.34, s * 0.06, (1, 1, 1, 1))
        for y in range(s):
            for x in range(int(s * 0.58), s):
                p = arcs.px[y * s + x]
                if p[3] > 0:
                    c.blend(x, y, (1, 1, 1, 1), p[3])
        draw(c, s)
    return fn


def next_song(c, s):
    white = (1, 1, 1, 1)
    c.polygon([(s * 0.16, s * 0.2), (s * 0.5, s * 0.5), (s * 0.16, s * 0.8)], white)
    c.polygon([(s * 0.46, s * 0.2), (s * 0.8, s * 0.5), (s * 0.46, s * 0.8)], white)
    c.rect(s * 0.8, s * 0.2, s * 0.88, s * 0.8, white)


def link(c, s):
    white = (1, 1, 1, 1)
    c.ring(s * 0.42, s * 0.58, s * 0.2, s * 0.08, white)
    c.ring(s * 0.58, s * 0.42, s * 0.2, s * 0.08, white)


ICONS = {
    "Icons/sound-on": arcs_only(speaker),
    "Icons/sound-off": lambda c, s: (speaker(c, s), cross(c, s)),
    "Icons/music-on": note,
    "Icons/music-off": lambda c, s: (note(c, s), cross(c, s)),
    "Icons/next": next_song,
    "Icons/link": link,
}


def main():
    for i, make in enumerate(TEXTURES):
        path = os.path.join(ASSETS, "Wallpapers", "texture-%d.png" % i)
        make().save(path)
        print(os.path.relpath(path))
    for name, draw in ICONS.items():
        path = os.path.join(ASSETS, name + ".png")
        icon(draw).save(path)
        print(os.path.relpath(path))


if __name__ == "__main__":
    main()
