"""The desktop's 20 app icons and the shell's small white icons.

App icons are 128 px tiles: a rounded square in the app's own colour, lighter at the top, with a
white glyph. The small icons (office, edit, assistant, exit, monitor, close, gem, sound) are white
with shaped alpha like the other icons, so the scene tints them. Run:

    python3 tools/sprites/app_icons.py

and commit the PNGs it writes under assets/Sprites/Apps/ and assets/Sprites/Icons/.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game_sprites as gs  # noqa: E402
from canvas import ASSETS, Canvas, hex_color  # noqa: E402

WHITE = (1, 1, 1, 1)
APPS = os.path.join(ASSETS, "Apps")
ICONS = os.path.join(ASSETS, "Icons")


def paste(dst, src, x0, y0, size):
    """Draws a white glyph canvas scaled to `size` px at (x0, y0), bilinear."""
    s = src.w / size
    for y in range(int(size)):
        for x in range(int(size)):
            fx, fy = (x + 0.5) * s - 0.5, (y + 0.5) * s - 0.5
            ix, iy = int(math.floor(fx)), int(math.floor(fy))
            tx, ty = fx - ix, fy - iy
            a = 0.0
            for dx, dy, w in ((0, 0, (1 - tx) * (1 - ty)), (1, 0, tx * (1 - ty)), (0, 1, (1 - tx) * ty), (1, 1, tx * ty)):
                px, py = min(max(ix + dx, 0), src.w - 1), min(max(iy + dy, 0), src.h - 1)
                a += src.px[py * src.w + px][3] * w
            if a > 0:
                dst.blend(x0 + x, y0 + y, WHITE, a)


def tile(color):
    """The app tile: a rounded square, a shade lighter towards the top, with a soft rim."""
    c = Canvas(128, 128)
    top = tuple(min(1.0, v * 0.75 + 0.25) for v in color[:3])

    def fn(x, y):
        r = 26
        cx, cy = min(max(x, 8 + r), 120 - r), min(max(y, 8 + r), 120 - r)
        cov = max(0.0, min(1.0, 0.5 - (math.hypot(x - cx, y - cy) - r)))
        if cov <= 0:
            return None
        t = (y - 8) / 112
        col = tuple(top[i] * (1 - t) + color[i] * t for i in range(3))
        return (col[0], col[1], col[2], 1.0), cov

    c.shade(fn)
    return c


# -- glyphs (64 px, white) -------------------------------------------------------------------------
def g_store():
    c = Canvas(64, 64)
    c.rounded_rect(12, 22, 52, 54, 5, WHITE)
    c.ring(32, 22, 11, 4.5, WHITE)
    gs.cut_rect(c, 14, 22, 50, 23)
    c.rounded_rect(12, 22, 52, 54, 5, WHITE)
    gs.cut_line(c, 32, 30, 32, 46, 5)
    gs.cut_line(c, 24, 38, 32, 46, 5)
    gs.cut_line(c, 40, 38, 32, 46, 5)
    return c


def g_pencil():
    c = Canvas(64, 64)
    c.line(18, 46, 44, 20, 12, WHITE)
    c.polygon([(11, 53), (13, 40), (24, 51)], WHITE)
    gs.cut_line(c, 38, 18, 46, 26, 2.5)
    c.rect(10, 56, 54, 59, WHITE)
    return c


def g_flask():
    c = Canvas(64, 64)
    c.rect(26, 8, 38, 12, WHITE)
    c.polygon([(27, 12), (37, 12), (37, 26), (52, 52), (12, 52), (27, 26)], WHITE)
    c.rounded_rect(12, 46, 52, 56, 4, WHITE)
    gs.cut_rect(c, 29, 12, 35, 26)
    gs.cut_circle(c, 26, 44, 3)
    gs.cut_circle(c, 37, 40, 2.5)
    return c


def g_console():
    c = Canvas(64, 64)
    c.rounded_rect(6, 10, 58, 54, 6, WHITE)
    gs.cut_rect(c, 11, 18, 53, 49)
    c.line(17, 26, 27, 33, 4.5, WHITE)
    c.line(27, 33, 17, 40, 4.5, WHITE)
    c.rect(31, 40, 46, 44, WHITE)
    return c


def g_people():
    return gs.fans()


def g_building():
    c = Canvas(64, 64)
    c.rect(12, 12, 40, 56, WHITE)
    c.rect(40, 28, 54, 56, WHITE)
    for row in range(4):
        for col in range(2):
            gs.cut_rect(c, 17 + col * 12, 17 + row * 9, 23 + col * 12, 22 + row * 9)
    for row in range(3):
        gs.cut_rect(c, 44, 33 + row * 8, 50, 37 + row * 8)
    gs.cut_rect(c, 22, 48, 30, 56)
    return c


def g_list():
    c = Canvas(64, 64)
    for i in range(4):
        y = 14 + i * 11
        c.circle(14, y + 2.5, 4, WHITE)
        c.rounded_rect(22, y, 54, y + 5, 2.5, WHITE)
    return c


def g_factory():
    c = Canvas(64, 64)
    c.polygon([(6, 56), (6, 30), (20, 38), (20, 30), (34, 38), (34, 30), (48, 38), (48, 10), (56, 10), (56, 56)], WHITE)
    for x in (12, 26, 40):
        gs.cut_rect(c, x, 44, x + 6, 50)
    return c


def g_megaphone():
    c = Canvas(64, 64)
    c.polygon([(10, 26), (26, 26), (48, 12), (48, 52), (26, 38), (10, 38)], WHITE)
    c.polygon([(18, 38), (26, 38), (30, 54), (22, 54)], WHITE)
    c.line(53, 24, 58, 22, 3, WHITE)
    c.line(53, 40, 58, 42, 3, WHITE)
    c.line(54, 32, 60, 32, 3, WHITE)
    return c


def g_palette():
    c = Canvas(64, 64)
    c.circle(32, 32, 25, WHITE)
    gs.cut_circle(c, 40, 44, 7)
    for x, y in ((20, 24), (31, 17), (43, 22), (20, 37)):
        gs.cut_circle(c, x, y, 4.5)
    return c


def g_bag():
    c = Canvas(64, 64)
    c.polygon([(12, 22), (52, 22), (56, 56), (8, 56)], WHITE)
    c.ring(32, 22, 10, 4.5, WHITE)
    gs.cut_rect(c, 20, 22, 44, 23)
    c.polygon([(12, 22), (52, 22), (56, 56), (8, 56)], WHITE)
    gs.cut_circle(c, 23, 30, 2.5)
    gs.cut_circle(c, 41, 30, 2.5)
    return c


def g_check():
    c = Canvas(64, 64)
    c.rounded_rect(8, 8, 56, 56, 10, WHITE)
    gs.cut_line(c, 19, 33, 28, 42, 7)
    gs.cut_line(c, 28, 42, 46, 22, 7)
    return c


def g_podium():
    c = Canvas(64, 64)
    c.rect(24, 26, 40, 56, WHITE)
    c.rect(6, 36, 23, 56, WHITE)
    c.rect(41, 42, 58, 56, WHITE)
    c.star(32, 14, 10, 4.5, WHITE)
    return c


def g_cube():
    c = Canvas(64, 64)
    c.polygon([(32, 8), (54, 20), (32, 32), (10, 20)], WHITE)
    c.polygon([(10, 24), (30, 35), (30, 58), (10, 46)], WHITE)
    c.polygon([(34, 35), (54, 24), (54, 46), (34, 58)], WHITE)
    return c


def g_chart():
    c = Canvas(64, 64)
    for i, h in enumerate((18, 30, 24, 40)):
        x = 10 + i * 12
        c.rounded_rect(x, 54 - h, x + 8, 54, 2, WHITE)
    c.rect(6, 55, 58, 58, WHITE)
    return c


def g_medal():
    c = Canvas(64, 64)
    c.polygon([(18, 6), (28, 6), (34, 24), (26, 26)], WHITE)
    c.polygon([(46, 6), (36, 6), (30, 24), (38, 26)], WHITE)
    c.circle(32, 40, 17, WHITE)
    gs.cut_circle(c, 32, 40, 12)
    c.star(32, 40, 9, 4, WHITE)
    return c


def g_info():
    c = Canvas(64, 64)
    c.circle(32, 32, 26, WHITE)
    gs.cut_circle(c, 32, 19, 4.5)
    gs.cut_rect(c, 28, 27, 36, 48)
    return c


def g_note():
    c = Canvas(64, 64)
    c.circle(20, 47, 8, WHITE)
    c.circle(44, 41, 8, WHITE)
    c.rect(24, 14, 28, 47, WHITE)
    c.rect(48, 8, 52, 41, WHITE)
    c.polygon([(24, 14), (52, 8), (52, 16), (24, 22)], WHITE)
    return c


def g_window():
    c = Canvas(64, 64)
    c.rounded_rect(8, 10, 56, 54, 6, WHITE)
    gs.cut_rect(c, 12, 20, 52, 50)
    c.rect(16, 24, 30, 34, WHITE)
    c.rect(34, 24, 48, 34, WHITE)
    c.rect(16, 38, 30, 46, WHITE)
    c.rect(34, 38, 48, 46, WHITE)
    return c


def g_news():
    c = Canvas(64, 64)
    c.rounded_rect(8, 10, 56, 54, 5, WHITE)
    gs.cut_rect(c, 13, 16, 51, 49)
    c.rect(17, 20, 47, 27, WHITE)
    for i in range(3):
        c.rect(17, 32 + i * 5.5, 30, 35 + i * 5.5, WHITE)
    c.rect(34, 32, 47, 46, WHITE)
    return c


# id order of the apps, with the tile colour and the glyph
APP_ICONS = [
    ("app_store", "2F80ED", g_store),
    ("creation", "9B51E0", g_pencil),
    ("research", "27AE60", g_flask),
    ("console", "4F5B6E", g_console),
    ("news", "EB5757", g_news),
    ("employees", "F2994A", g_people),
    ("upgrades", "3D7BA8", g_building),
    ("catalogue", "2D9CDB", g_list),
    ("factories", "8D6E63", g_factory),
    ("marketing", "E2557C", g_megaphone),
    ("customization", "BB6BD9", g_palette),
    ("shop", "F2C94C", g_bag),
    ("quests", "219653", g_check),
    ("rating", "D4A017", g_podium),
    ("sandbox", "56CCF2", g_cube),
    ("statistics", "00A88F", g_chart),
    ("achievements", "E0A030", g_medal),
    ("info", "6C8EBF", g_info),
    ("music", "FF6F91", g_note),
    ("os_designer", "5B5FD6", g_window),
]


# -- the shell's small icons (64 px, white) ----------------------------------------------------------
def office():
    return g_building()


def edit():
    return g_pencil()


def assistant():
    c = Canvas(64, 64)
    c.rounded_rect(10, 14, 54, 46, 12, WHITE)
    c.polygon([(18, 42), (30, 44), (16, 56)], WHITE)
    for x in (22, 32, 42):
        gs.cut_circle(c, x, 30, 3.5)
    return c


def exit_icon():
    c = Canvas(64, 64)
    c.rounded_rect(10, 8, 34, 56, 4, WHITE)
    gs.cut_rect(c, 15, 13, 29, 51)
    c.line(24, 32, 50, 32, 6, WHITE)
    c.polygon([(44, 22), (58, 32), (44, 42)], WHITE)
    return c


def monitor():
    c = Canvas(64, 64)
    c.rounded_rect(6, 10, 58, 44, 5, WHITE)
    gs.cut_rect(c, 11, 15, 53, 39)
    c.rect(28, 44, 36, 52, WHITE)
    c.rounded_rect(18, 51, 46, 56, 2.5, WHITE)
    return c


def close():
    c = Canvas(64, 64)
    c.line(16, 16, 48, 48, 7, WHITE)
    c.line(48, 16, 16, 48, 7, WHITE)
    return c


def gem():
    c = Canvas(64, 64)
    c.polygon([(18, 12), (46, 12), (58, 26), (32, 56), (6, 26)], WHITE)
    gs.cut_line(c, 6, 26, 58, 26, 2.5)
    gs.cut_line(c, 24, 26, 32, 54, 2.5)
    gs.cut_line(c, 40, 26, 32, 54, 2.5)
    return c


def sound():
    c = Canvas(64, 64)
    c.polygon([(8, 24), (20, 24), (34, 10), (34, 54), (20, 40), (8, 40)], WHITE)
    c.ring(34, 32, 14, 4, WHITE)
    c.ring(34, 32, 24, 4, WHITE)
    gs.cut_rect(c, 0, 0, 38, 64)
    c.polygon([(8, 24), (20, 24), (34, 10), (34, 54), (20, 40), (8, 40)], WHITE)
    return c


SMALL = {"office": office, "edit": edit, "assistant": assistant, "exit": exit_icon, "monitor": monitor, "close": close,
         "gem": gem, "sound": sound}


def main():
    for key, color, glyph in APP_ICONS:
        c = tile(hex_color(color))
        paste(c, glyph(), 28, 26, 72)
        c.save(os.path.join(APPS, key + ".png"))
    for name, fn in SMALL.items():
        fn().save(os.path.join(ICONS, name + ".png"))


if __name__ == "__main__":
    main()
