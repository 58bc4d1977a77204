"""The rewards' icons: the login gift and the quest list (the gem is the shell's, app_icons.py).

White with shaped alpha like the other icons, tinted by the scene. Run:

    python3 tools/sprites/rewards_sprites.py

and commit the PNGs it writes under assets/Sprites/Icons/.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from canvas import ASSETS, Canvas  # noqa: E402
from game_sprites import WHITE, cut_rect  # noqa: E402

ICONS = os.path.join(ASSETS, "Icons")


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


ICON_SET = {"gift": gift, "quests": quests}


def main():
    for name, draw in ICON_SET.items():
        path = os.path.join(ICONS, name + ".png")
        draw().save(path)
        print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    main()
