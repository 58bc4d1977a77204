"""The office screen's icons and the staff portraits.

Icons are white with shaped alpha, tinted by the scene. Portraits are in colour: eight faces a
gender, varied by skin, hair and clothes. Run:

    python3 tools/sprites/office_sprites.py

and commit the PNGs it writes under assets/Sprites/Icons/ and assets/Sprites/Portraits/.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from canvas import ASSETS, Canvas, hex_color  # noqa: E402

WHITE = (1, 1, 1, 1)
ICONS = os.path.join(ASSETS, "Icons")
PORTRAITS = os.path.join(ASSETS, "Portraits")


# -- icons (64 px) ----------------------------------------------------------------------------------
def camera_body(c):
    c.rounded_rect(8, 20, 56, 50, 6, WHITE)
    c.rounded_rect(22, 14, 38, 22, 3, WHITE)


def camera_off():
    c = Canvas(64, 64)
    camera_body(c)
    lens = Canvas(64, 64)
    lens.circle(32, 35, 9, WHITE)
    for i, p in enumerate(lens.px):
        if p[3] > 0:
            c.px[i][3] *= 1 - p[3]
    c.line(10, 54, 54, 12, 5, WHITE)
    return c


def camera_pan():
    c = Canvas(64, 64)
    for (x0, y0, x1, y1, tip) in [(32, 32, 32, 8, [(24, 14), (32, 4), (40, 14)]), (32, 32, 32, 56, [(24, 50), (32, 60), (40, 50)]),
                                  (32, 32, 8, 32, [(14, 24), (4, 32), (14, 40)]), (32, 32, 56, 32, [(50, 24), (60, 32), (50, 40)])]:
        c.line(x0, y0, x1, y1, 6, WHITE)
        c.polygon(tip, WHITE)
    return c


def camera_zoom():
    c = Canvas(64, 64)
    c.ring(26, 26, 16, 6, WHITE)
    c.line(38, 38, 56, 56, 8, WHITE)
    c.line(18, 26, 34, 26, 5, WHITE)
    c.line(26, 18, 26, 34, 5, WHITE)
    return c


def home():
    c = Canvas(64, 64)
    c.polygon([(8, 32), (32, 10), (56, 32)], WHITE)
    c.rect(16, 30, 48, 54, WHITE)
    door = Canvas(64, 64)
    door.rect(27, 38, 37, 54, WHITE)
    for i, p in enumerate(door.px):
        if p[3] > 0:
            c.px[i][3] *= 1 - p[3]
    return c


def info():
    c = Canvas(64, 64)
    c.circle(32, 14, 6, WHITE)
    c.rounded_rect(26, 26, 38, 56, 3, WHITE)
    c.rect(20, 26, 38, 31, WHITE)
    c.rect(20, 50, 44, 56, WHITE)
    return c


def arrow(direction):
    def draw():
        c = Canvas(64, 64)
        pts = [(40, 10), (18, 32), (40, 54), (46, 48), (30, 32), (46, 16)]
        if direction > 0:
            pts = [(64 - x, y) for x, y in pts]
        c.polygon(pts, WHITE)
        return c
    return draw


def people():
    c = Canvas(64, 64)
    c.circle(22, 20, 9, WHITE)
    c.rounded_rect(8, 32, 36, 56, 10, WHITE)
    c.circle(44, 22, 8, WHITE)
    c.rounded_rect(32, 34, 58, 56, 9, WHITE)
    return c


def upgrade():
    c = Canvas(64, 64)
    c.polygon([(32, 6), (56, 32), (42, 32), (42, 58), (22, 58), (22, 32), (8, 32)], WHITE)
    return c


ICON_SET = {
    "camera-off": camera_off,
    "camera-pan": camera_pan,
    "camera-zoom": camera_zoom,
    "home": home,
    "info": info,
    "arrow-left": arrow(-1),
    "arrow-right": arrow(1),
    "people": people,
    "upgrade": upgrade,
}

# -- portraits (128 px) -------------------------------------------------------------------------------
SKINS = ["F1C8A5", "E0AC83", "C68A62", "8D5A3B"]
HAIRS = ["2B1E16", "5A3A22", "C99A4B", "1A1A1A", "8C3B1E", "BDBDBD"]
SHIRTS = ["3E7CB1", "D9534F", "5CB85C", "F0AD4E", "6F5BA7", "2A9D8F", "34495E", "E67E22"]
BACKS = ["DCE8F5", "F5E6DC", "E3F2E1", "EFE3F5"]


def portrait(woman, i):
    c = Canvas(128, 128)
    c.circle(64, 64, 62, hex_color(BACKS[i % len(BACKS)]))
    skin = hex_color(SKINS[(i * 3 + woman) % len(SKINS)])
    hair = hex_color(HAIRS[(i * 5 + 2 * woman) % len(HAIRS)])
    shirt = hex_color(SHIRTS[(i * 3 + 4 * woman) % len(SHIRTS)])
    # long hair falls behind the shoulders
    if woman and i % 3 != 2:
        c.rounded_rect(34, 40, 94, 104 - 12 * (i % 2), 22, hair)
    c.rounded_rect(22, 96, 106, 150, 34, shirt)
    c.rect(56, 78, 72, 100, skin)
    if not woman and i % 2 == 0:
        c.polygon([(58, 96), (64, 110), (70, 96)], hex_color("FFFFFF"))
        c.polygon([(62, 98), (64, 120), (66, 98)], hex_color("8B1E1E"))
    c.circle(64, 58, 26, skin)
    # hair on top, by style
    style = i % 4
    if woman:
        c.rounded_rect(38, 28, 90, 50, 18, hair)
        if style == 2:
            c.circle(64, 24, 12, hair)  # a bun
    else:
        if style == 0:
            c.rounded_rect(38, 30, 90, 46, 10, hair)
        elif style == 1:
            c.rounded_rect(38, 28, 90, 44, 14, hair)
            c.rect(38, 38, 44, 56, hair)
            c.rect(84, 38, 90, 56, hair)
        elif style == 2:
            c.rounded_rect(44, 30, 84, 40, 6, hair)  # cropped
        else:
            c.rounded_rect(40, 30, 88, 42, 8, hair)
            c.rounded_rect(46, 68, 82, 88, 12, hair)  # beard
    eye = hex_color("2B2B2B")
    c.circle(54, 58, 3.2, eye)
    c.circle(74, 58, 3.2, eye)
    c.line(57, 70, 71, 70, 2.5, hex_color("9E4A3A"))
    if i % 4 == 1:
        for cx in (54, 74):
            c.ring(cx, 58, 7, 2, hex_color("333333"))
        c.line(61, 58, 67, 58, 2, hex_color("333333"))
    return c


def main():
    os.makedirs(PORTRAITS, exist_ok=True)
    for name, draw in ICON_SET.items():
        path = os.path.join(ICONS, name + ".png")
        draw().save(path)
        print("wrote", os.path.relpath(path))
    for woman, stem in ((0, "man"), (1, "woman")):
        for i in range(8):
            path = os.path.join(PORTRAITS, "%s-%d.png" % (stem, i))
            portrait(woman, i).save(path)
            print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
