"""A small RGBA raster for the art generators: shapes drawn with coverage anti-aliasing, seeded noise, PNG output.

Only the standard library is used, so every texture and sprite can be regenerated anywhere Python 3 runs.
Colours are (r, g, b, a) tuples of floats in 0..1; pixel (0, 0) is the top-left corner of the image.
"""
import math
import random
import struct
import zlib
from pathlib import Path


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def hexcolor(text, alpha=1.0):
    text = text.lstrip("#")
    return tuple(int(text[i : i + 2], 16) / 255.0 for i in (0, 2, 4)) + (alpha,)


def smoothstep(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0)) if e1 != e0 else (1.0 if x >= e1 else 0.0)
    return t * t * (3 - 2 * t)


class ValueNoise:
    """Seeded value noise on a lattice that wraps every `period` cells, so tiling textures have no seam."""

    def __init__(self, seed, period=16):
        rng = random.Random(seed)
        self.period = period
        self.values = [rng.random() for _ in range(period * period)]

    def at(self, x, y):
        p = self.period
        x0, y0 = math.floor(x), math.floor(y)
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)

        def v(i, j):
            return self.values[(j % p) * p + (i % p)]

        top = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * fx
        bottom = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * fx
        return top + (bottom - top) * fy

    def fbm(self, x, y, octaves=4):
        """Sum of octaves in 0..1; x, y in lattice cells of the first octave. Wraps like the lattice does."""
        total, amplitude, norm = 0.0, 1.0, 0.0
        for _ in range(octaves):
            total += amplitude * self.at(x, y)
            norm += amplitude
            x, y, amplitude = x * 2, y * 2, amplitude * 0.5
        return total / norm


class Image:
    def __init__(self, width, height, fill=(0.0, 0.0, 0.0, 0.0)):
        self.width, self.height = width, height
        self.pixels = [list(fill) for _ in range(width * height)]

    def set(self, x, y, color):
        self.pixels[y * self.width + x] = list(color)

    def blend(self, x, y, color, coverage=1.0):
        """Source-over blend of color at coverage (0..1) onto pixel (x, y)."""
        if coverage <= 0.0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        dst = self.pixels[y * self.width + x]
        sa = color[3] * coverage
        da = dst[3]
        out_a = sa + da * (1 - sa)
        if out_a <= 0.0:
            return
        for i in range(3):
            dst[i] = (color[i] * sa + dst[i] * da * (1 - sa)) / out_a
        dst[3] = out_a

    def fill_sdf(self, sdf, color, box=None, soft=1.0):
        """Fills where the signed distance sdf(x, y) (pixels, negative inside) is below 0, edges anti-aliased.
        `color` is a colour or a function of (x, y) giving one."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        paint = color if callable(color) else (lambda _x, _y: color)
        for y in range(max(0, int(y0)), min(self.height, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.width, int(math.ceil(x1)))):
                px, py = x + 0.5, y + 0.5
                coverage = clamp01(0.5 - sdf(px, py) / soft)
                if coverage > 0.0:
                    self.blend(x, y, paint(px, py), coverage)

    def write_png(self, path, alpha=True):
        channels = 4 if alpha else 3
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)
            for x in range(self.width):
                p = self.pixels[y * self.width + x]
                rows.extend(int(round(clamp01(p[i]) * 255)) for i in range(channels))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        color_type = 6 if alpha else 2
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, color_type, 0, 0, 0)
        data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
        data += chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(data)


def read_png(path):
    """An 8-bit RGB or RGBA, non-interlaced PNG (what the game's screenshots are) as an Image."""
    data = Path(path).read_bytes()
    pos, idat, width, height, color_type = 8, b"", 0, 0, 0
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or color_type not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, bpp = zlib.decompress(idat), 3 if color_type == 2 else 4
    stride = width * bpp
    img = Image(width, height)
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):  # undo the row's filter
            a = line[x - bpp] if x >= bpp else 0
            b = previous[x]
            c = previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                guess = a + b - c
                pa, pb, pc = abs(guess - a), abs(guess - b), abs(guess - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        for x in range(width):
            px = line[x * bpp:x * bpp + bpp]
            img.pixels[y * width + x] = [px[0] / 255, px[1] / 255, px[2] / 255, px[3] / 255 if bpp == 4 else 1.0]
        previous = line
    return img


# Signed distance functions in pixels (negative inside), for Image.fill_sdf.


def sdf_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def sdf_ellipse(cx, cy, rx, ry):
    # Scaled circle distance: exact enough for the soft edges of sprites.
    k = min(rx, ry)
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k


def sdf_round_rect(x0, y0, x1, y1, radius):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - radius, (y1 - y0) / 2 - radius

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius

    return d


def sdf_polygon(points):
    """Points in order (either winding); exact distance to the edges, negative inside."""

    def d(x, y):
        best = float("inf")
        inside = False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / (ey if ey else 1e-9):
                inside = not inside
        return -best if inside else best

    return d


def sdf_segment(ax, ay, bx, by, width):
    """A stroke of the given width with round caps."""

    def d(x, y):
        ex, ey = bx - ax, by - ay
        wx, wy = x - ax, y - ay
        t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey)) if (ex or ey) else 0.0
        return math.hypot(wx - ex * t, wy - ey * t) - width / 2

    return d


def sdf_union(*sdfs):
    return lambda x, y: min(s(x, y) for s in sdfs)


def sdf_subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def sdf_ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2
