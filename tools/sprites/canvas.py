"""A tiny RGBA canvas with anti-aliased shapes, written out as PNG with nothing but the standard library.

The game's pictures (flags, logos, icons, effects) are drawn with this by the scripts beside it and
committed under assets/Sprites/. Run a script again after changing it; the output is deterministic.
"""
import math
import os
import struct
import zlib


def _clamp01(v):
    return 0.0 if v < 0 else 1.0 if v > 1 else v


class Canvas:
    def __init__(self, width, height, color=(0, 0, 0, 0)):
        self.w, self.h = width, height
        self.px = [list(color) for _ in range(width * height)]

    # -- pixels ---------------------------------------------------------------------------------
    def blend(self, x, y, color, coverage=1.0):
        if not (0 <= x < self.w and 0 <= y < self.h) or coverage <= 0:
            return
        r, g, b, a = color
        a = a * _clamp01(coverage)
        d = self.px[y * self.w + x]
        out_a = a + d[3] * (1 - a)
        if out_a <= 0:
            self.px[y * self.w + x] = [0, 0, 0, 0]
            return
        for i, c in enumerate((r, g, b)):
            d[i] = (c * a + d[i] * d[3] * (1 - a)) / out_a
        d[3] = out_a

    def shade(self, fn):
        """fn(x, y) -> (color, coverage) or None, sampled at pixel centres."""
        for y in range(self.h):
            for x in range(self.w):
                res = fn(x + 0.5, y + 0.5)
                if res:
                    self.blend(x, y, res[0], res[1])

    # -- shapes ---------------------------------------------------------------------------------
    def rect(self, x0, y0, x1, y1, color):
        def fn(x, y):
            cov = _clamp01(min(x - x0, x1 - x, y - y0, y1 - y) + 0.5)
            return (color, cov) if cov > 0 else None
        self.shade(fn)

    def rounded_rect(self, x0, y0, x1, y1, radius, color):
        def fn(x, y):
            cx = min(max(x, x0 + radius), x1 - radius)
            cy = min(max(y, y0 + radius), y1 - radius)
            dist = math.hypot(x - cx, y - cy) - radius
            cov = _clamp01(0.5 - dist)
            return (color, cov) if cov > 0 else None
        self.shade(fn)

    def circle(self, cx, cy, radius, color):
        self.shade(lambda x, y: (color, _clamp01(radius - math.hypot(x - cx, y - cy) + 0.5)))

    def ring(self, cx, cy, radius, width, color):
        def fn(x, y):
            d = abs(math.hypot(x - cx, y - cy) - radius)
            return (color, _clamp01(width / 2 - d + 0.5))
        self.shade(fn)

    def polygon(self, points, color, samples=4):
        """Convex or concave polygon, anti-aliased by supersampling."""
        def inside(px, py):
            hit = False
            n = len(points)
            for i in range(n):
                x1, y1 = points[i]
                x2, y2 = points[(i + 1) % n]
                if (y1 > py) != (y2 > py) and px < (x2 - x1) * (py - y1) / (y2 - y1) + x1:
                    hit = not hit
            return hit
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            for x in range(max(0, int(min(xs))), min(self.w, int(max(xs)) + 1)):
                c = 0
                for sy in range(samples):
                    for sx in range(samples):
                        c += inside(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples)
                if c:
                    self.blend(x, y, color, c / (samples * samples))

    def line(self, x0, y0, x1, y1, width, color):
        def fn(x, y):
            dx, dy = x1 - x0, y1 - y0
            length2 = dx * dx + dy * dy or 1e-9
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
            d = math.hypot(x - (x0 + t * dx), y - (y0 + t * dy))
            return (color, _clamp01(width / 2 - d + 0.5))
        self.shade(fn)

    def star(self, cx, cy, outer, inner, color, points=5, rotation=-math.pi / 2):
        pts = []
        for i in range(points * 2):
            r = outer if i % 2 == 0 else inner
            a = rotation + i * math.pi / points
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.polygon(pts, color)

    # -- output ---------------------------------------------------------------------------------
    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                raw += bytes(int(round(_clamp01(v) * 255)) for v in (r, g, b, a))

        def chunk(tag, data):
            c = struct.pack(">I", len(data)) + tag + data
            return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
        png += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def hex_color(h, alpha=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, alpha)


ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Sprites")
