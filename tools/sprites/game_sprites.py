"""The game scene's icons: speed buttons, top-bar figures, panel emblems and the office kinds.

Every icon is white with shaped alpha, like the built-in "ui/..." sprites, so the scene tints it
to the palette (the clock dims the speed buttons it does not select by their alpha). Run:

    python3 tools/sprites/game_sprites.py

and commit the PNGs it writes under assets/Sprites/Icons/.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from canvas import ASSETS, Canvas  # noqa: E402

WHITE = (1, 1, 1, 1)
CLEAR = (0, 0, 0, 0)
ICONS = os.path.join(ASSETS, "Icons")


def erase(c, fn):
    """Cuts shapes out of what is drawn: fn(x, y) -> coverage to remove."""
    for y in range(c.h):
        for x in range(c.w):
            cov = fn(x + 0.5, y + 0.5)
            if cov > 0:
                p = c.px[y * c.w + x]
                p[3] *= 1 - min(1.0, cov)


def cut_circle(c, cx, cy, r):
    erase(c, lambda x, y: max(0.0, min(1.0, r - math.hypot(x - cx, y - cy) + 0.5)))


def cut_shape(c, draw):
    """Cuts out whatever `draw(mask)` draws on a blank canvas of the same size."""
    mask = Canvas(c.w, c.h)
    draw(mask)
    for i, p in enumerate(mask.px):
        if p[3] > 0:
            c.px[i][3] *= 1 - p[3]


def cut_rect(c, x0, y0, x1, y1):
    erase(c, lambda x, y: max(0.0, min(1.0, min(x - x0, x1 - x, y - y0, y1 - y) + 0.5)))


def cut_line(c, x0, y0, x1, y1, width):
    def fn(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        d = math.hypot(x - (x0 + t * dx), y - (y0 + t * dy))
        return max(0.0, min(1.0, width / 2 - d + 0.5))
    erase(c, fn)


# -- speed buttons (64 px) ------------------------------------------------------------------------
def pause():
    c = Canvas(64, 64)
    c.rounded_rect(17, 14, 28, 50, 3, WHITE)
    c.rounded_rect(36, 14, 47, 50, 3, WHITE)
    return c


def play():
    c = Canvas(64, 64)
    c.polygon([(21, 13), (51, 32), (21, 51)], WHITE)
    return c


def fast():
    c = Canvas(64, 64)
    c.polygon([(8, 15), (32, 32), (8, 49)], WHITE)
    c.polygon([(31, 15), (55, 32), (31, 49)], WHITE)
    return c


# -- top-bar figures (64 px) ----------------------------------------------------------------------
def coin():
    c = Canvas(64, 64)
    c.circle(32, 32, 28, WHITE)
    cut_circle(c, 32, 32, 23.5)
    c.circle(32, 32, 21, WHITE)
    # a squared dollar sign cut out of the middle
    cut_line(c, 32, 15, 32, 49, 3.5)
    cut_line(c, 40, 21, 25, 21, 4.5)
    cut_line(c, 25, 21, 25, 32, 4.5)
    cut_line(c, 25, 32, 39, 32, 4.5)
    cut_line(c, 39, 32, 39, 43, 4.5)
    cut_line(c, 39, 43, 24, 43, 4.5)
    return c


def fans():
    c = Canvas(64, 64)
    # two people: the one behind first
    c.circle(42, 20, 8, WHITE)
    c.rounded_rect(30, 31, 56, 54, 11, WHITE)
    cut_circle(c, 25, 24, 12)
    cut_rect(c, 11, 34, 43, 58)
    c.circle(25, 24, 10, WHITE)
    c.rounded_rect(9, 37, 41, 58, 13, WHITE)
    return c


def calendar_frame(c):
    """A calendar sheet with its two rings, drawn to the canvas's size (64 px geometry)."""
    k = c.w / 64
    c.rounded_rect(8 * k, 12 * k, 56 * k, 56 * k, 7 * k, WHITE)
    cut_rect(c, 13 * k, 26 * k, 51 * k, 51 * k)
    for cx in (20, 44):
        c.rounded_rect((cx - 3) * k, 6 * k, (cx + 3) * k, 18 * k, 3 * k, WHITE)


def calendar():
    c = Canvas(64, 64)
    calendar_frame(c)
    for row in range(2):
        for col in range(3):
            x = 18 + col * 11
            y = 31 + row * 10
            c.rect(x, y, x + 6, y + 6, WHITE)
    return c


def news():
    c = Canvas(64, 64)
    # a bell
    c.polygon([(32, 9), (44, 15), (47, 40), (54, 47), (10, 47), (17, 40), (20, 15)], WHITE)
    c.circle(32, 24, 14, WHITE)
    c.circle(32, 52, 6, WHITE)
    return c


# -- panel emblems (96 px) ------------------------------------------------------------------------
def warning():
    c = Canvas(96, 96)
    c.polygon([(48, 8), (90, 84), (6, 84)], WHITE)
    cut_line(c, 48, 34, 48, 58, 9)
    cut_circle(c, 48, 70, 5.5)
    return c


def trophy():
    c = Canvas(96, 96)
    c.ring(22, 34, 12, 6, WHITE)
    c.ring(74, 34, 12, 6, WHITE)
    cut_rect(c, 26, 14, 70, 60)
    c.polygon([(24, 14), (72, 14), (70, 40), (60, 58), (36, 58), (26, 40)], WHITE)
    c.circle(48, 38, 22, WHITE)
    c.rect(42, 56, 54, 72, WHITE)
    c.rounded_rect(28, 72, 68, 86, 4, WHITE)
    cut_shape(c, lambda m: m.star(48, 34, 12, 5, WHITE))
    return c


def bulb():
    c = Canvas(96, 96)
    c.circle(48, 38, 26, WHITE)
    c.polygon([(30, 52), (66, 52), (60, 68), (36, 68)], WHITE)
    c.rounded_rect(36, 71, 60, 78, 3, WHITE)
    c.rounded_rect(39, 81, 57, 88, 3, WHITE)
    cut_line(c, 40, 40, 48, 52, 4)
    cut_line(c, 56, 40, 48, 52, 4)
    return c


def calendar_year():
    c = Canvas(96, 96)
    calendar_frame(c)
    # a rising line of bars: the year's result
    for i, h in enumerate((10, 17, 24, 33)):
        x = 25 + i * 13
        c.rect(x, 74 - h, x + 9, 74, WHITE)
    return c


def hourglass():
    c = Canvas(96, 96)
    c.rounded_rect(20, 8, 76, 18, 4, WHITE)
    c.rounded_rect(20, 78, 76, 88, 4, WHITE)
    c.polygon([(26, 18), (70, 18), (52, 48), (70, 78), (26, 78), (44, 48)], WHITE)
    erase(c, lambda x, y: _inside_glass(x, y))
    return c


def _inside_glass(x, y):
    # hollow the glass, leaving sand at the bottom
    if 23 <= y <= 45:
        half = 20 - (y - 23) * 18 / 22 - 4
        return max(0.0, min(1.0, half - abs(x - 48) + 0.5)) if y < 30 else 0.0
    if 51 <= y <= 73:
        half = 2 + (y - 51) * 18 / 22 - 4
        return max(0.0, min(1.0, half - abs(x - 48) + 0.5)) if y < 62 else 0.0
    return 0.0


# -- office kinds (96 px), for the office tiles --------------------------------------------------
def chip(c, x0, y0, x1, y1, pins, pin_len=8):
    c.rounded_rect(x0, y0, x1, y1, 6, WHITE)
    step_x = (x1 - x0) / (pins + 1)
    step_y = (y1 - y0) / (pins + 1)
    for i in range(1, pins + 1):
        px = x0 + i * step_x
        py = y0 + i * step_y
        c.rect(px - 2.5, y0 - pin_len, px + 2.5, y0, WHITE)
        c.rect(px - 2.5, y1, px + 2.5, y1 + pin_len, WHITE)
        c.rect(x0 - pin_len, py - 2.5, x0, py + 2.5, WHITE)
        c.rect(x1, py - 2.5, x1 + pin_len, py + 2.5, WHITE)


def fan(c, cx, cy, r, blades, turn):
    """A round opening with a hub and its blades."""
    cut_circle(c, cx, cy, r)
    c.circle(cx, cy, 5, WHITE)
    for k in range(blades):
        a = k * 2 * math.pi / blades + turn
        c.line(cx, cy, cx + (r - 3) * math.cos(a), cy + (r - 3) * math.sin(a), 4, WHITE)


def cpu():
    c = Canvas(96, 96)
    chip(c, 22, 22, 74, 74, 4, 10)
    cut_rect(c, 33, 33, 63, 63)
    c.rect(38, 38, 58, 58, WHITE)
    return c


def gpu():
    c = Canvas(96, 96)
    c.rounded_rect(8, 24, 88, 70, 6, WHITE)
    c.rect(16, 70, 60, 80, WHITE)
    for cx in (31, 65):
        fan(c, cx, 47, 15, 3, 0)
    cut_rect(c, 20, 72, 24, 80)
    cut_rect(c, 34, 72, 38, 80)
    return c


def motherboard():
    c = Canvas(96, 96)
    c.rounded_rect(10, 10, 86, 86, 8, WHITE)
    cut_rect(c, 20, 20, 44, 44)          # the processor socket
    c.rect(26, 26, 38, 38, WHITE)
    for i in range(3):                    # memory slots
        cut_rect(c, 54 + i * 9, 18, 59 + i * 9, 50)
    for i in range(2):                    # expansion slots
        cut_rect(c, 20, 58 + i * 12, 76, 63 + i * 12)
    return c


def ram():
    c = Canvas(96, 96)
    c.rounded_rect(6, 30, 90, 62, 4, WHITE)
    for i in range(4):
        cut_rect(c, 14 + i * 19, 36, 27 + i * 19, 50)
    for i in range(10):
        cut_rect(c, 10 + i * 8, 57, 13 + i * 8, 63)
    cut_rect(c, 46, 55, 50, 63)
    return c


def powersupply():
    c = Canvas(96, 96)
    c.rounded_rect(10, 18, 86, 78, 7, WHITE)
    fan(c, 40, 48, 20, 4, 0.4)
    # a lightning bolt beside the fan
    cut_shape(c, lambda m: m.polygon([(74, 26), (64, 50), (71, 50), (66, 70), (79, 44), (72, 44)], WHITE))
    return c


def disk():
    c = Canvas(96, 96)
    c.rounded_rect(14, 8, 82, 88, 8, WHITE)
    cut_circle(c, 48, 42, 26)
    c.circle(48, 42, 20, WHITE)
    cut_circle(c, 48, 42, 5)
    cut_line(c, 44, 76, 70, 62, 5)
    cut_circle(c, 26, 78, 3)
    return c


def os_icon():
    c = Canvas(96, 96)
    c.rounded_rect(8, 14, 88, 72, 6, WHITE)
    cut_rect(c, 15, 21, 81, 65)
    # windows on the screen
    c.rounded_rect(21, 27, 52, 48, 3, WHITE)
    c.rounded_rect(56, 27, 75, 40, 3, WHITE)
    c.rounded_rect(56, 44, 75, 59, 3, WHITE)
    c.rect(42, 72, 54, 82, WHITE)
    c.rounded_rect(28, 81, 68, 88, 3, WHITE)
    return c


def laptop():
    c = Canvas(96, 96)
    c.rounded_rect(18, 16, 78, 62, 5, WHITE)
    cut_rect(c, 24, 22, 72, 56)
    c.polygon([(10, 66), (86, 66), (92, 78), (4, 78)], WHITE)
    cut_rect(c, 38, 68, 58, 72)
    return c


ICON_SET = {
    "pause": pause, "play": play, "fast": fast,
    "coin": coin, "fans": fans, "calendar": calendar, "news": news,
    "warning": warning, "trophy": trophy, "bulb": bulb, "year": calendar_year, "hourglass": hourglass,
    "cpu": cpu, "gpu": gpu, "motherboard": motherboard, "ram": ram, "powersupply": powersupply,
    "disk": disk, "os": os_icon, "laptop": laptop,
}


def main():
    for name, draw in ICON_SET.items():
        path = os.path.join(ICONS, name + ".png")
        draw().save(path)
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
