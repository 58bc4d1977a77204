"""The laptop preview's pictures: body outlines by angles level, keyboard deck edges by side-angles
level, the side profile, cameras, 30 screen pictures (five technologies at six resolutions), the
four ports, the back-cover and box layers by design level, the keyboard and the many-coloured
backlights of the keyboard, the logo and the lid's names.

The body, cover and box sprites are white with shaped alpha, so the preview tints them with the
laptop's colour slots; the screens and ports carry their own colours. Run:

    python3 tools/sprites/laptop_sprites.py

and commit the PNGs it writes under assets/Sprites/Laptop/.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from canvas import ASSETS, Canvas  # noqa: E402

WHITE = (1, 1, 1, 1)
OUT = os.path.join(ASSETS, "Laptop")


def corner(level):
    return 3 + 6 * level


# -- the body ---------------------------------------------------------------------------------------
def front_corpus(a):
    """The lid seen from the front (also the back cover's base): rounder with each angles level."""
    c = Canvas(330, 200)
    c.rounded_rect(0, 0, 330, 200, corner(a), WHITE)
    return c


def top_corpus(a):
    """The deck from above, with the touchpad's recess."""
    c = Canvas(330, 210)
    c.rounded_rect(0, 0, 330, 210, corner(a), WHITE)
    c.rounded_rect(125, 150, 205, 200, 6, (0.82, 0.82, 0.82, 1))
    return c


def front_keypad(a):
    """The deck's front edge: its ends bevel more with each side-angles level."""
    c = Canvas(350, 20)
    bevel = 2 + 5 * a
    c.polygon([(0, 0), (350, 0), (350 - bevel, 20), (bevel, 20)], WHITE)
    c.rect(150, 14, 200, 17, (0.7, 0.7, 0.7, 1))
    return c


def side_corpus(a):
    """The deck's side profile, a wedge with rounder ends by angles level."""
    c = Canvas(170, 16)
    r = min(7.5, 1.5 + 1.5 * a)
    c.polygon([(r, 0), (170 - r, 0), (170, 16), (0, 16)], WHITE)
    c.rounded_rect(0, 0, 170, 16, r, WHITE)
    return c


def side_screen():
    c = Canvas(10, 170)
    c.rounded_rect(0, 0, 10, 170, 4, WHITE)
    return c


def camera(level):
    c = Canvas(24, 12)
    for i in range(level):
        cx = 6 + 12 * i if level == 2 else 12
        c.circle(cx, 6, 5, (0.12, 0.12, 0.14, 1))
        c.circle(cx, 6, 2.4, (0.25, 0.35, 0.6, 1))
        c.circle(cx - 1, 5, 0.9, (0.85, 0.9, 1, 1))
    return c


# -- the screens -------------------------------------------------------------------------------------
# Per technology: saturation, contrast and black level (TN washed out ... AMOLED deep and vivid).
TECH = [(0.45, 0.7, 0.22), (0.6, 0.8, 0.14), (0.8, 0.9, 0.08), (0.95, 1.0, 0.0), (1.0, 1.08, 0.0)]
BLOCK = [10, 7, 5, 3, 2, 1]  # pixel size of each resolution, SD to 8K


def _scene(u, v):
    """A landscape at (u, v) in 0..1: sky, sun, two ranges of hills and a lake."""
    sky = (0.25 + 0.35 * v, 0.45 + 0.3 * v, 0.95 - 0.1 * v)
    if math.hypot(u - 0.72, v - 0.3) < 0.09:
        return (1.0, 0.85, 0.35)
    far = 0.55 + 0.08 * math.sin(u * 9 + 1)
    near = 0.7 + 0.06 * math.sin(u * 14 + 3)
    if v > 0.86:
        return (0.15, 0.35, 0.6 + 0.2 * (v - 0.86) / 0.14)
    if v > near:
        return (0.15, 0.5 + 0.2 * (1 - v), 0.2)
    if v > far:
        return (0.35, 0.45, 0.6)
    return sky


def screen(tech, res):
    sat, contrast, black = TECH[tech]
    w, h = 160, 100
    c = Canvas(w, h)
    b = BLOCK[res]
    for y in range(h):
        for x in range(w):
            bx, by = (x // b) * b + b / 2, (y // b) * b + b / 2
            r, g, bl = _scene(bx / w, by / h)
            grey = (r + g + bl) / 3
            col = []
            for ch in (r, g, bl):
                ch = grey + (ch - grey) * sat
                ch = 0.5 + (ch - 0.5) * contrast
                ch = black + ch * (1 - black)
                col.append(min(max(ch, 0), 1))
            c.px[y * w + x] = col + [1]
    return c


# -- the ports ---------------------------------------------------------------------------------------
DARK = (0.1, 0.1, 0.12, 1)
METAL = (0.62, 0.64, 0.68, 1)


def connector(kind):
    if kind == 0:  # USB-A
        c = Canvas(45, 15)
        c.rect(0, 0, 45, 15, DARK)
        c.rect(5, 3, 40, 7, METAL)
    elif kind == 1:  # USB-C
        c = Canvas(28, 15)
        c.rounded_rect(0, 0, 28, 15, 7, DARK)
        c.rounded_rect(6, 6, 22, 9, 1.5, METAL)
    elif kind == 2:  # HDMI
        c = Canvas(45, 15)
        c.polygon([(0, 0), (45, 0), (45, 9), (39, 15), (6, 15), (0, 9)], DARK)
        c.rect(6, 4, 39, 7, METAL)
    else:  # mini jack
        c = Canvas(15, 15)
        c.circle(7.5, 7.5, 7.5, DARK)
        c.circle(7.5, 7.5, 3, (0.3, 0.3, 0.32, 1))
    return c


# -- the back cover and the box --------------------------------------------------------------------
def back_layer(layer, design):
    """Layer 2 and 3 of the back cover at each design level, inside the lid's outline."""
    c = Canvas(330, 200)
    if layer == 2:
        shapes = [
            lambda: c.rect(0, 0, 330, 26, WHITE),  # a band along the hinge edge
            lambda: c.polygon([(0, 140), (330, 40), (330, 80), (0, 180)], WHITE),  # a diagonal sash
            lambda: c.rect(0, 0, 165, 200, WHITE),  # two-tone halves
            lambda: (c.rounded_rect(10, 10, 320, 190, 14, WHITE), c.rounded_rect(18, 18, 312, 182, 10, (0, 0, 0, 0))),
            lambda: c.circle(165, 100, 78, WHITE),  # a disc behind the logo
        ]
    else:
        shapes = [
            lambda: c.rect(0, 186, 330, 200, WHITE),
            lambda: c.polygon([(0, 190), (330, 90), (330, 100), (0, 200)], WHITE),
            lambda: c.rect(160, 0, 170, 200, WHITE),
            lambda: c.rounded_rect(140, 150, 190, 160, 4, WHITE),
            lambda: c.ring(165, 100, 86, 4, WHITE),
        ]
    shapes[design]()
    if layer == 2 and design == 3:
        # the frame's inside is cut by drawing it clear again
        for y in range(18, 182):
            for x in range(18, 312):
                c.px[y * c.w + x] = [0, 0, 0, 0]
    mask = Canvas(330, 200)
    mask.rounded_rect(0, 0, 330, 200, corner(design), WHITE)
    for i, p in enumerate(c.px):
        p[3] *= mask.px[i][3]
    return c


def box_layer(layer, design):
    c = Canvas(260, 200)
    if layer == 1:
        c.rounded_rect(0, 0, 260, 200, 4 + 2 * design, WHITE)
    elif layer == 2:
        [lambda: c.rect(0, 130, 260, 200, WHITE),
         lambda: c.polygon([(0, 200), (0, 110), (260, 60), (260, 200)], WHITE),
         lambda: c.rect(0, 0, 70, 200, WHITE),
         lambda: c.rect(0, 0, 260, 40, WHITE),
         lambda: c.circle(200, 150, 90, WHITE)][design]()
        mask = Canvas(260, 200)
        mask.rounded_rect(0, 0, 260, 200, 4 + 2 * design, WHITE)
        for i, p in enumerate(c.px):
            p[3] *= mask.px[i][3]
    else:
        [lambda: c.rect(0, 122, 260, 130, WHITE),
         lambda: c.polygon([(0, 112), (260, 62), (260, 70), (0, 120)], WHITE),
         lambda: c.rect(70, 0, 76, 200, WHITE),
         lambda: c.rect(0, 40, 260, 46, WHITE),
         lambda: c.ring(200, 150, 90, 5, WHITE)][design]()
    return c


# -- the keyboard ---------------------------------------------------------------------------------------
def keyboard(symbols):
    c = Canvas(280, 100)
    rows = [(14, 0), (14, 0), (13, 7), (12, 12), (10, 0)]
    y = 3
    for n, inset in rows:
        kw = (280 - 2 * inset - 4) / n
        for i in range(n):
            x0 = inset + 2 + i * kw
            if symbols:
                c.rect(x0 + kw * 0.35, y + 6, x0 + kw * 0.65, y + 10, WHITE)
            else:
                c.rounded_rect(x0 + 1, y, x0 + kw - 1, y + 17, 2.5, WHITE)
        y += 19.5
    if not symbols:
        pass
    return c


def hue(h):
    """A bright colour of hue h (0 to 1 round the wheel)."""
    h = (h % 1.0) * 6
    x = 1 - abs(h % 2 - 1)
    return [(1, x, 0), (x, 1, 0), (0, 1, x), (0, x, 1), (x, 0, 1), (1, 0, x)][int(h) % 6] + (1,)


def glow_multi():
    """The logo's many-coloured glow: the hue turns round the middle, strong near it."""
    c = Canvas(120, 120)

    def fn(x, y):
        r = math.hypot(x - 60, y - 60) / 60
        if r >= 1:
            return None
        return hue(math.atan2(y - 60, x - 60) / (2 * math.pi)), (1 - r) ** 1.3
    c.shade(fn)
    return c


def glow_band():
    """The glow behind a lit name on the lid: a soft band whose hue runs along it."""
    c = Canvas(240, 48)

    def fn(x, y):
        d = math.sqrt((abs(x - 120) / 120) ** 6 + (abs(y - 24) / 24) ** 2)
        if d >= 1:
            return None
        return hue(x / 240), 0.9 * (1 - d) ** 1.1
    c.shade(fn)
    return c


def keyboard_glow():
    """The keyboard's many-coloured backlight, laid over the keyboard: every symbol lit in the hue
    of its place along the rows, and a halo of the same hues round the keyboard's edge."""
    c = Canvas(320, 140)
    x0, y0, x1, y1 = 20, 20, 300, 120

    def halo(x, y):
        dx = max(x0 - x, 0, x - x1)
        dy = max(y0 - y, 0, y - y1)
        d = math.hypot(dx, dy) / 20
        if d >= 1 or (dx == 0 and dy == 0):
            return None
        return hue((x - x0) / (x1 - x0)), 0.85 * (1 - d) ** 1.5
    c.shade(halo)
    keys = keyboard(True)
    for y in range(keys.h):
        for x in range(keys.w):
            a = keys.px[y * keys.w + x][3]
            if a > 0:
                c.blend(x + x0, y + y0, hue(x / keys.w), a)
    return c


def selector():
    """A chosen-level button of the configurator, in the accent blue; the studio sets its alpha."""
    c = Canvas(96, 40)
    c.rounded_rect(0, 0, 96, 40, 8, (0.184, 0.502, 0.929, 1))
    return c


def main():
    sprites = {}
    for i in range(5):
        sprites["front-corpus-%d" % i] = lambda i=i: front_corpus(i)
        sprites["top-corpus-%d" % i] = lambda i=i: top_corpus(i)
        sprites["front-keypad-%d" % i] = lambda i=i: front_keypad(i)
        sprites["side-corpus-%d" % i] = lambda i=i: side_corpus(i)
        sprites["back-2-%d" % i] = lambda i=i: back_layer(2, i)
        sprites["back-3-%d" % i] = lambda i=i: back_layer(3, i)
        for layer in (1, 2, 3):
            sprites["box-%d-%d" % (layer, i)] = lambda i=i, layer=layer: box_layer(layer, i)
    for i in range(3):
        sprites["camera-%d" % i] = lambda i=i: camera(i)
    for t in range(5):
        for r in range(6):
            sprites["screen-%d" % (6 * t + r)] = lambda t=t, r=r: screen(t, r)
    for k in range(4):
        sprites["connector-%d" % k] = lambda k=k: connector(k)
    sprites["side-screen"] = side_screen
    sprites["keyboard"] = lambda: keyboard(False)
    sprites["keyboard-symbols"] = lambda: keyboard(True)
    sprites["glow-multi"] = glow_multi
    sprites["glow-band"] = glow_band
    sprites["keyboard-glow"] = keyboard_glow
    sprites["selector"] = selector
    for name, draw in sprites.items():
        path = os.path.join(OUT, name + ".png")
        draw().save(path)
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
