"""The rewards' pictures: the login gift, the quest list, the slot machine's and the lottery's icons
(the gem is the shell's, app_icons.py), and the gift calendars' boxes.

The icons are white with shaped alpha like the other icons, tinted by the scene. The boxes are
drawn in colour, a body and a lid for each box number 1 to 10 (Gifts/box-N, Gifts/lid-N), at the
sizes listed in BOXES (rewards/RewardGamesPanels.cpp registers the same sizes). Run:

    python3 tools/sprites/rewards_sprites.py

and commit the PNGs it writes under assets/Sprites/Icons/ and assets/Sprites/Gifts/.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from canvas import ASSETS, Canvas, hex_color  # noqa: E402
from game_sprites import WHITE, cut_circle, cut_line, cut_rect, cut_shape  # noqa: E402

ICONS = os.path.join(ASSETS, "Icons")
GIFTS = os.path.join(ASSETS, "Gifts")


def gift():
    c = Canvas(96, 96)
    c.rounded_rect(16, 40, 80, 84, 4, WHITE)
    c.rounded_rect(10, 28, 86, 42, 4, WHITE)
    cut_rect(c, 14, 42, 82, 46)
    cut_rect(c, 44, 28, 52, 84)
    c.rect(45, 28, 51, 84, WHITE)
    # the bow
    c.ring(38, 20, 8, 5, WHITE)
    c.ring(58, 20, 8, 5, WHITE)
    return c


def quests():
    c = Canvas(96, 96)
    c.rounded_rect(18, 12, 78, 88, 6, WHITE)
    cut_rect(c, 24, 20, 72, 82)
    c.rounded_rect(36, 6, 60, 18, 3, WHITE)
    for y in (34, 52, 70):
        c.line(30, y, 35, y + 5, 4, WHITE)
        c.line(35, y + 5, 43, y - 4, 4, WHITE)
        c.rect(49, y - 2, 66, y + 3, WHITE)
    return c


def _ticket_shape(c):
    c.rounded_rect(6, 22, 90, 74, 6, WHITE)
    for y in (48,):
        cut_circle(c, 6, y, 9)
        cut_circle(c, 90, y, 9)


def ticket():
    c = Canvas(96, 96)
    _ticket_shape(c)
    for y in range(27, 72, 8):
        cut_rect(c, 64, y, 67, y + 4)
    cut_shape(c, lambda k: k.star(35, 48, 14, 6, WHITE))
    return c


def ticket_win():
    c = Canvas(96, 96)
    _ticket_shape(c)
    cut_line(c, 30, 49, 42, 60, 8)
    cut_line(c, 42, 60, 66, 36, 8)
    return c


def ticket_lose():
    c = Canvas(96, 96)
    _ticket_shape(c)
    cut_line(c, 34, 34, 62, 62, 8)
    cut_line(c, 62, 34, 34, 62, 8)
    return c


def ticket_frame():
    c = Canvas(96, 96)
    c.rounded_rect(1, 14, 95, 82, 10, WHITE)
    cut_shape(c, lambda k: k.rounded_rect(7, 20, 89, 76, 6, WHITE))
    return c


def spin():
    """A one-armed slot machine: the cabinet with three windows and the lever."""
    c = Canvas(96, 96)
    c.rounded_rect(10, 20, 76, 88, 8, WHITE)
    c.rounded_rect(18, 8, 68, 24, 6, WHITE)
    for x in (17, 37, 57):
        cut_rect(c, x, 36, x + 13, 60)
    cut_rect(c, 22, 70, 64, 76)
    c.line(84, 30, 84, 60, 5, WHITE)
    c.circle(84, 24, 7, WHITE)
    c.rect(76, 56, 86, 64, WHITE)
    return c


def advert():
    """A screen with a play mark: watch an advert."""
    c = Canvas(96, 96)
    c.rounded_rect(8, 16, 88, 74, 8, WHITE)
    cut_rect(c, 15, 23, 81, 67)
    c.polygon([(40, 32), (62, 45), (40, 58)], WHITE)
    c.rounded_rect(34, 78, 62, 84, 3, WHITE)
    return c


ICON_SET = {"gift": gift, "quests": quests, "ticket": ticket, "ticket-win": ticket_win, "ticket-lose": ticket_lose,
            "ticket-frame": ticket_frame, "spin": spin, "advert": advert}

# Box number: (width, body height, lid height, body colour, ribbon colour, pattern).
BOXES = {
    1: (150, 110, 36, "#E76F51", "#FFD166", "plain"),
    2: (160, 120, 38, "#2F80ED", "#FFD166", "dots"),
    3: (170, 110, 36, "#27AE60", "#F4F6FA", "stripes"),
    4: (150, 130, 40, "#9B51E0", "#F2C94C", "plain"),
    5: (180, 120, 40, "#EB5757", "#F4F6FA", "dots"),
    6: (200, 140, 44, "#C0392B", "#27AE60", "stripes"),
    7: (170, 130, 40, "#F2994A", "#2F80ED", "dots"),
    8: (190, 120, 40, "#1ABC9C", "#EB5757", "plain"),
    9: (200, 140, 44, "#2D9CDB", "#F4F6FA", "stripes"),
    10: (210, 150, 46, "#7B61FF", "#FFD166", "dots"),
}


def _shade(col, k):
    return (col[0] * k, col[1] * k, col[2] * k, col[3])


def _pattern(c, x0, y0, x1, y1, col, pattern):
    light = (min(1, col[0] + 0.18), min(1, col[1] + 0.18), min(1, col[2] + 0.18), 1)
    if pattern == "dots":
        for y in range(int(y0) + 14, int(y1) - 6, 22):
            for x in range(int(x0) + 14 + (y // 22 % 2) * 11, int(x1) - 6, 22):
                c.circle(x, y, 4, light)
    elif pattern == "stripes":
        for x in range(int(x0) - int(y1 - y0), int(x1), 20):
            c.line(x, y1, x + (y1 - y0), y0, 5, light)
        cut_rect(c, 0, 0, x0, c.h)
        cut_rect(c, x1, 0, c.w, c.h)


def box_body(w, h, color, ribbon, pattern):
    col, rib = hex_color(color), hex_color(ribbon)
    c = Canvas(w, h)
    c.rounded_rect(6, 0, w - 6, h, 6, col)
    _pattern(c, 6, 4, w - 6, h - 4, col, pattern)
    c.rect(6, 0, w - 6, 8, _shade(col, 0.75))
    c.rect(w / 2 - 11, 0, w / 2 + 11, h, rib)
    c.rect(w / 2 - 11, 0, w / 2 - 7, h, _shade(rib, 0.85))
    return c


def box_lid(w, h, color, ribbon):
    col, rib = hex_color(color), hex_color(ribbon)
    bow = 26
    c = Canvas(w, h + bow)
    c.rounded_rect(0, bow, w, h + bow, 6, _shade(col, 0.92))
    c.rect(0, h + bow - 8, w, h + bow, _shade(col, 0.7))
    c.rect(w / 2 - 12, bow, w / 2 + 12, h + bow, rib)
    # the bow on top
    c.ring(w / 2 - 17, bow - 8, 12, 8, rib)
    c.ring(w / 2 + 17, bow - 8, 12, 8, rib)
    c.circle(w / 2, bow - 2, 8, _shade(rib, 0.85))
    return c


def main():
    for name, draw in ICON_SET.items():
        path = os.path.join(ICONS, name + ".png")
        draw().save(path)
        print("wrote", os.path.relpath(path))
    for n, (w, h, lid, color, ribbon, pattern) in BOXES.items():
        for name, pic in (("box-%d" % n, box_body(w, h, color, ribbon, pattern)), ("lid-%d" % n, box_lid(w + 12, lid, color, ribbon))):
            path = os.path.join(GIFTS, name + ".png")
            pic.save(path)
            print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
