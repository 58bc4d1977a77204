"""The tutorial assistant's portrait: a friendly engineer with a headset on a round plate. Run:

    python3 tools/sprites/assistant_sprite.py

and commit the PNG it writes, assets/Sprites/Portraits/assistant.png.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from canvas import ASSETS, Canvas, hex_color  # noqa: E402

SIZE = 192


def assistant():
    s = SIZE / 128.0
    c = Canvas(SIZE, SIZE)

    def p(v):
        return v * s

    c.circle(p(64), p(64), p(60), hex_color("DCE8F5"))
    skin, hair = hex_color("E0AC83"), hex_color("3B2418")
    # hair behind the head, falling to the shoulders
    c.rounded_rect(p(34), p(30), p(94), p(96), p(24), hair)
    # the company's jacket with its collar and badge
    c.rounded_rect(p(20), p(92), p(108), p(150), p(34), hex_color("34495E"))
    c.polygon([(p(50), p(92)), (p(64), p(112)), (p(78), p(92))], hex_color("F5F7FA"))
    c.rounded_rect(p(80), p(104), p(94), p(114), p(2), hex_color("F2C94C"))
    c.rect(p(56), p(76), p(72), p(98), skin)
    c.circle(p(64), p(58), p(25), skin)
    # fringe
    c.rounded_rect(p(39), p(30), p(89), p(48), p(16), hair)
    c.circle(p(46), p(44), p(8), hair)
    # eyes, brows and a smile
    eye = hex_color("2B2B2B")
    c.circle(p(55), p(59), p(3.2), eye)
    c.circle(p(73), p(59), p(3.2), eye)
    c.line(p(50), p(51), p(58), p(50), p(2), hair)
    c.line(p(70), p(50), p(78), p(51), p(2), hair)
    for i in range(9):
        x0, x1 = 57 + i * 1.6, 57 + (i + 1) * 1.6
        y0 = 69 + 2.2 * (1 - ((x0 - 64) / 7.2) ** 2)
        y1 = 69 + 2.2 * (1 - ((x1 - 64) / 7.2) ** 2)
        c.line(p(x0), p(y0), p(x1), p(y1), p(2.2), hex_color("9E4A3A"))
    # the headset: band over the head, ear cups and the microphone arm
    band = hex_color("1F2A3A")
    steps = 24
    for i in range(steps):
        a0 = math.pi * (1.0 + i / steps)
        a1 = math.pi * (1.0 + (i + 1) / steps)
        c.line(p(64 + 30 * math.cos(a0)), p(58 + 30 * math.sin(a0)),
               p(64 + 30 * math.cos(a1)), p(58 + 30 * math.sin(a1)), p(3.2), band)
    c.rounded_rect(p(30), p(50), p(40), p(68), p(4), band)
    c.rounded_rect(p(88), p(50), p(98), p(68), p(4), band)
    c.line(p(92), p(66), p(78), p(78), p(2.6), band)
    c.circle(p(76), p(79), p(3.4), hex_color("2F80ED"))
    # everything outside the plate goes, then the plate's rim
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x + 0.5 - p(64), y + 0.5 - p(64))
            if d > p(60):
                c.px[y * SIZE + x][3] *= max(0.0, 1.0 - (d - p(60)))
    c.ring(p(64), p(64), p(60), p(4), hex_color("2F80ED"))
    return c


def main():
    out = os.path.join(ASSETS, "Portraits")
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "assistant.png")
    assistant().save(path)
    print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
