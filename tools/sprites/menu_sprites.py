"""The start scene's pictures: the language flags, the built-in company logos and the snowflake.

    python3 tools/sprites/menu_sprites.py

writes assets/Sprites/Flags/lang-N.png (N = 0, 1, 2, 3, 4, 5, 8: English, Russian, German, French,
Portuguese, Spanish, Polish), assets/Sprites/Logos/logo-0..5.png and assets/Sprites/Effects/snow.png.
Every picture is our own simple drawing; the output is the same on every run.
"""
import math
import os

from canvas import ASSETS, Canvas, hex_color

FLAG_W, FLAG_H = 96, 64
WHITE = hex_color("FFFFFF")


def round_corners(c, radius, outline=(0.0, 0.0, 0.0, 0.28)):
    """Cuts the canvas to a rounded rectangle and draws a thin edge, so white stripes show on white."""
    for y in range(c.h):
        for x in range(c.w):
            px, py = x + 0.5, y + 0.5
            cx = min(max(px, radius), c.w - radius)
            cy = min(max(py, radius), c.h - radius)
            dist = math.hypot(px - cx, py - cy) - radius
            cov = max(0.0, min(1.0, 0.5 - dist))
            p = c.px[y * c.w + x]
            # the edge: a one-pixel band just inside the outline
            edge = max(0.0, min(1.0, 1.5 - abs(dist + 0.75)))
            if edge > 0:
                c.blend(x, y, outline, edge)
            p[3] *= cov


def stripes(c, colors, vertical=False, weights=None):
    weights = weights or [1] * len(colors)
    total = float(sum(weights))
    pos = 0.0
    for col, w in zip(colors, weights):
        a, b = pos / total, (pos + w) / total
        if vertical:
            c.rect(a * c.w, 0, b * c.w, c.h, hex_color(col))
        else:
            c.rect(0, a * c.h, c.w, b * c.h, hex_color(col))
        pos += w


def flag_uk():
    c = Canvas(FLAG_W, FLAG_H, hex_color("012169"))
    w, h = FLAG_W, FLAG_H
    red = hex_color("C8102E")
    c.line(0, 0, w, h, 13, WHITE)
    c.line(0, h, w, 0, 13, WHITE)
    # the red diagonals sit off-centre, each on its own side of the white band
    c.line(0, 0 - 2, w / 2, h / 2 - 2, 4, red)
    c.line(w / 2, h / 2 + 2, w, h + 2, 4, red)
    c.line(0, h + 2, w / 2, h / 2 + 2, 4, red)
    c.line(w / 2, h / 2 - 2, w, 0 - 2, 4, red)
    c.rect(w / 2 - 10, 0, w / 2 + 10, h, WHITE)
    c.rect(0, h / 2 - 10, w, h / 2 + 10, WHITE)
    c.rect(w / 2 - 6, 0, w / 2 + 6, h, red)
    c.rect(0, h / 2 - 6, w, h / 2 + 6, red)
    return c


def flag_ru():
    c = Canvas(FLAG_W, FLAG_H)
    stripes(c, ["FFFFFF", "0039A6", "D52B1E"])
    return c


def flag_de():
    c = Canvas(FLAG_W, FLAG_H)
    stripes(c, ["000000", "DD0000", "FFCE00"])
    return c


def flag_fr():
    c = Canvas(FLAG_W, FLAG_H)
    stripes(c, ["0055A4", "FFFFFF", "EF4135"], vertical=True)
    return c


def flag_pt():
    c = Canvas(FLAG_W, FLAG_H)
    stripes(c, ["046A38", "DA291C"], vertical=True, weights=[2, 3])
    cx, cy = FLAG_W * 0.4, FLAG_H / 2
    c.ring(cx, cy, 13, 4, hex_color("FFE900"))
    # the shield: red with a white middle
    c.rounded_rect(cx - 7, cy - 8, cx + 7, cy + 8, 4, hex_color("FFFFFF"))
    c.rounded_rect(cx - 4.5, cy - 5.5, cx + 4.5, cy + 5.5, 2.5, hex_color("DA291C"))
    c.circle(cx, cy, 2, hex_color("FFFFFF"))
    return c


def flag_es():
    c = Canvas(FLAG_W, FLAG_H)
    stripes(c, ["AA151B", "F1BF00", "AA151B"], weights=[1, 2, 1])
    # a plain emblem towards the hoist: a red shield under a small crown
    x, y = FLAG_W * 0.33, FLAG_H / 2
    c.rounded_rect(x - 6, y - 7, x + 6, y + 9, 4, hex_color("AA151B"))
    c.rect(x - 6, y - 12, x + 6, y - 8, hex_color("AD8A00"))
    c.rect(x - 10, y - 6, x - 8, y + 10, hex_color("AD8A00"))
    c.rect(x + 8, y - 6, x + 10, y + 10, hex_color("AD8A00"))
    return c


def flag_pl():
    c = Canvas(FLAG_W, FLAG_H)
    stripes(c, ["FFFFFF", "DC143C"])
    return c


FLAGS = {0: flag_uk, 1: flag_ru, 2: flag_de, 3: flag_fr, 4: flag_pt, 5: flag_es, 8: flag_pl}


# -- company logos: geometric marks on a clear background --------------------------------------------
LOGO = 96


def regular(cx, cy, r, n, rotation=-math.pi / 2):
    return [(cx + r * math.cos(rotation + i * 2 * math.pi / n), cy + r * math.sin(rotation + i * 2 * math.pi / n))
            for i in range(n)]


def logo_chip():
    c = Canvas(LOGO, LOGO)
    blue, light = hex_color("2F80ED"), hex_color("FFFFFF")
    c.rounded_rect(18, 18, 78, 78, 10, blue)
    for i in range(4):  # the pins on each side
        t = 28 + i * 13.3
        c.rounded_rect(t - 3, 6, t + 3, 20, 2, blue)
        c.rounded_rect(t - 3, 76, t + 3, 90, 2, blue)
        c.rounded_rect(6, t - 3, 20, t + 3, 2, blue)
        c.rounded_rect(76, t - 3, 90, t + 3, 2, blue)
    c.rounded_rect(34, 34, 62, 62, 5, light)
    c.rounded_rect(40, 40, 56, 56, 3, blue)
    return c


def logo_peaks():
    c = Canvas(LOGO, LOGO)
    c.polygon([(8, 82), (40, 22), (72, 82)], hex_color("F2994A"))
    c.polygon([(36, 82), (62, 34), (88, 82)], hex_color("EB5757"))
    c.polygon([(40, 22), (49, 39), (31, 39)], hex_color("FFFFFF", 0.85))
    return c


def logo_hexagon():
    c = Canvas(LOGO, LOGO)
    c.polygon(regular(48, 48, 42, 6), hex_color("27AE60"))
    c.polygon(regular(48, 48, 28, 6), hex_color("FFFFFF"))
    c.polygon(regular(48, 48, 16, 6), hex_color("1E8449"))
    return c


def logo_diamond():
    c = Canvas(LOGO, LOGO)
    c.polygon([(48, 6), (90, 48), (48, 90), (6, 48)], hex_color("8E44AD"))
    c.polygon([(48, 22), (74, 48), (48, 74), (22, 48)], hex_color("FFFFFF"))
    c.polygon([(48, 32), (64, 48), (48, 64), (32, 48)], hex_color("BB6BD9"))
    return c


def logo_orbit():
    c = Canvas(LOGO, LOGO)
    c.ring(48, 48, 38, 8, hex_color("1F5FBF"))
    c.ring(48, 48, 22, 7, hex_color("2F80ED"))
    c.circle(48, 48, 8, hex_color("F2C94C"))
    c.circle(48 + 38 * math.cos(-0.8), 48 + 38 * math.sin(-0.8), 9, hex_color("F2C94C"))
    return c


def logo_wave():
    c = Canvas(LOGO, LOGO)
    c.circle(48, 48, 44, hex_color("16A3A8"))
    for k, y0 in enumerate((34, 50, 66)):
        pts = [(10 + i * 2.5, y0 + 7 * math.sin(i * 2.5 / 12.0 + k)) for i in range(31)]
        for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
            c.line(x1, y1, x2, y2, 5, hex_color("FFFFFF"))
    # keep the waves inside the disc
    for y in range(LOGO):
        for x in range(LOGO):
            d = math.hypot(x + 0.5 - 48, y + 0.5 - 48)
            if d > 44:
                c.px[y * LOGO + x][3] *= max(0.0, min(1.0, 44.5 - d))
    return c


LOGOS = [logo_chip, logo_peaks, logo_hexagon, logo_diamond, logo_orbit, logo_wave]


def snowflake():
    size = 32
    c = Canvas(size, size)
    white = hex_color("FFFFFF")
    m = size / 2
    for i in range(6):
        a = i * math.pi / 3 - math.pi / 2
        ex, ey = m + 13 * math.cos(a), m + 13 * math.sin(a)
        c.line(m, m, ex, ey, 2.2, white)
        for side in (-1, 1):  # the little branches
            bx, by = m + 8 * math.cos(a), m + 8 * math.sin(a)
            b = a + side * math.pi / 4
            c.line(bx, by, bx + 4.5 * math.cos(b), by + 4.5 * math.sin(b), 1.8, white)
    c.circle(m, m, 2.5, white)
    return c


def main():
    for lang, draw in FLAGS.items():
        c = draw()
        round_corners(c, 7)
        c.save(os.path.join(ASSETS, "Flags", "lang-%d.png" % lang))
    for i, draw in enumerate(LOGOS):
        draw().save(os.path.join(ASSETS, "Logos", "logo-%d.png" % i))
    snowflake().save(os.path.join(ASSETS, "Effects", "snow.png"))


if __name__ == "__main__":
    main()
