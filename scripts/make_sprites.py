#!/usr/bin/env python3
"""Draws the UI sprites into assets/sprites/NAME.png (RGBA): the title logo, rounded panels, round icon buttons,
the level button and its lock, promotion pictures, and the on-screen joystick and action buttons.

Everything is built from anti-aliased shapes (scripts/artlib/raster.py); sizes and colours are parameters below.
Panels are drawn at the proportions the screens use them at, because images are stretched to their rectangles.
Run again after a change: python3 scripts/make_sprites.py
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from artlib.raster import (Image, hexcolor, mix, sdf_circle, sdf_ellipse, sdf_polygon, sdf_ring, sdf_round_rect,  # noqa: E402
                           sdf_segment, sdf_subtract, sdf_union, smoothstep)

OUT = Path(__file__).resolve().parent.parent / "assets" / "sprites"
WHITE = (1.0, 1.0, 1.0, 1.0)
SHADOW = (0.0, 0.0, 0.0, 0.35)


def vertical(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, smoothstep(y0, y1, y))


def glossy_disc(img, cx, cy, r, top, bottom, rim):
    """A round button face: a drop shadow, a darker rim, a vertical gradient and a soft highlight on top."""
    img.fill_sdf(sdf_circle(cx, cy + r * 0.06, r), SHADOW, soft=3.0)
    img.fill_sdf(sdf_circle(cx, cy, r * 0.97), rim)
    img.fill_sdf(sdf_circle(cx, cy, r * 0.86), vertical(top, bottom, cy - r, cy + r))
    img.fill_sdf(sdf_ellipse(cx, cy - r * 0.42, r * 0.6, r * 0.3), (1, 1, 1, 0.28), soft=4.0)


def glossy_panel(img, x0, y0, x1, y1, radius, top, bottom, rim):
    img.fill_sdf(sdf_round_rect(x0, y0 + 6, x1, y1 + 4, radius), SHADOW, soft=4.0)
    img.fill_sdf(sdf_round_rect(x0, y0, x1, y1, radius), rim)
    inset = max(4, radius * 0.18)
    img.fill_sdf(sdf_round_rect(x0 + inset, y0 + inset, x1 - inset, y1 - inset, radius - inset),
                 vertical(top, bottom, y0, y1))
    img.fill_sdf(sdf_round_rect(x0 + inset * 2, y0 + inset * 1.5, x1 - inset * 2, (y0 + y1) / 2, radius - inset * 2),
                 (1, 1, 1, 0.16), soft=3.0)


# Glyphs: signed distance functions in a 0..1 box, scaled onto an icon.


def scaled(sdf_of_unit, cx, cy, size):
    half = size / 2
    f = sdf_of_unit()
    return lambda x, y: f((x - cx + half) / size, (y - cy + half) / size) * size


def poly(points):
    return lambda: sdf_polygon(points)


def strokes(lines, width):
    return lambda: sdf_union(*[sdf_segment(*a, *b, width) for a, b in lines])


def arc(cx, cy, r, a0, a1, width, steps=14):
    pts = [(cx + r * math.cos(a0 + (a1 - a0) * i / steps), cy + r * math.sin(a0 + (a1 - a0) * i / steps))
           for i in range(steps + 1)]
    return [sdf_segment(*pts[i], *pts[i + 1], width) for i in range(steps)]


def circular_arrow():
    def make():
        parts = arc(0.5, 0.52, 0.3, math.radians(-60), math.radians(230), 0.12)
        head = sdf_polygon([(0.66, 0.06), (0.9, 0.3), (0.58, 0.36)])
        return sdf_union(*parts, head)

    return make


def star(points=5, outer=0.48, inner=0.2):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + math.pi * i / points
        r = outer if i % 2 == 0 else inner
        pts.append((0.5 + r * math.cos(a), 0.53 + r * math.sin(a)))
    return poly(pts)


def house():
    return lambda: sdf_subtract(
        sdf_union(sdf_polygon([(0.5, 0.08), (0.95, 0.5), (0.05, 0.5)]), sdf_round_rect(0.18, 0.42, 0.82, 0.9, 0.04)),
        sdf_round_rect(0.4, 0.6, 0.6, 0.92, 0.03))


def grid():
    return lambda: sdf_union(*[sdf_round_rect(x, y, x + 0.36, y + 0.36, 0.07) for x in (0.1, 0.54) for y in (0.1, 0.54)])


def video():
    return lambda: sdf_union(sdf_round_rect(0.06, 0.25, 0.66, 0.75, 0.08),
                             sdf_polygon([(0.66, 0.5), (0.95, 0.27), (0.95, 0.73)]))


def padlock():
    return lambda: sdf_union(sdf_round_rect(0.16, 0.44, 0.84, 0.94, 0.1),
                             sdf_subtract(sdf_ring(0.5, 0.44, 0.23, 0.11), sdf_round_rect(0.0, 0.44, 1.0, 1.0, 0.0)))


def feather_beak():
    """The attack button's glyph: a duck's open bill."""
    return lambda: sdf_union(sdf_polygon([(0.1, 0.42), (0.9, 0.2), (0.6, 0.48)]),
                             sdf_polygon([(0.1, 0.58), (0.6, 0.52), (0.9, 0.78)]))


def burst():
    pts = []
    for i in range(16):
        a = math.pi * i / 8
        r = 0.48 if i % 2 == 0 else 0.26
        pts.append((0.5 + r * math.cos(a), 0.5 + r * math.sin(a)))
    return poly(pts)


def chevrons(direction):
    """Two stacked chevrons: climbing (up) or diving (down)."""
    def chevron(y):
        tip, arm = (y, y + 0.3) if direction > 0 else (y + 0.3, y)
        return [((0.18, arm), (0.5, tip)), ((0.5, tip), (0.82, arm))]

    return strokes(chevron(0.14) + chevron(0.48), 0.09)


def moved(make, dx, dy, scale):
    """A glyph shrunk by `scale` and moved to (dx, dy) within the unit box."""
    def out():
        f = make()
        return lambda x, y: f((x - dx) / scale, (y - dy) / scale) * scale

    return out


def ground_bar():
    return sdf_round_rect(0.08, 0.84, 0.92, 0.94, 0.04)


def wings():
    def make():
        left = sdf_polygon([(0.5, 0.55), (0.05, 0.2), (0.15, 0.45), (0.05, 0.5), (0.2, 0.65), (0.45, 0.7)])
        right = sdf_polygon([(0.5, 0.55), (0.55, 0.7), (0.8, 0.65), (0.95, 0.5), (0.85, 0.45), (0.95, 0.2)])
        return sdf_union(left, right, sdf_circle(0.5, 0.6, 0.1))

    return make


def landing():
    """A bird with its wings raised and its feet reaching down to the ground."""
    bird = moved(wings(), 0.15, -0.04, 0.7)

    def make():
        legs = [sdf_segment(0.44, 0.46, 0.38, 0.74, 0.05), sdf_segment(0.56, 0.46, 0.62, 0.74, 0.05),
                sdf_segment(0.3, 0.76, 0.46, 0.76, 0.045), sdf_segment(0.54, 0.76, 0.7, 0.76, 0.045)]
        return sdf_union(bird(), *legs, ground_bar())

    return make


def hop():
    """Jumping: an arrow arcing up and over, above the ground."""
    def make():
        parts = arc(0.5, 0.72, 0.34, math.pi, math.pi * 1.82, 0.1)
        head = sdf_polygon([(0.66, 0.5), (0.96, 0.5), (0.84, 0.78)])
        return sdf_union(*parts, head, ground_bar())

    return make


def apple_glyph():
    return lambda: sdf_union(sdf_circle(0.36, 0.58, 0.3), sdf_circle(0.64, 0.58, 0.3),
                             sdf_segment(0.5, 0.3, 0.56, 0.1, 0.07), sdf_ellipse(0.7, 0.16, 0.14, 0.06))


GLYPHS = {
    "play": poly([(0.3, 0.15), (0.88, 0.5), (0.3, 0.85)]),
    "rate": star(),
    "more_games": grid(),
    "reset": circular_arrow(),
    "restart": circular_arrow(),
    "exit": strokes([((0.2, 0.2), (0.8, 0.8)), ((0.8, 0.2), (0.2, 0.8))], 0.17),
    "pause": lambda: sdf_union(sdf_round_rect(0.22, 0.15, 0.42, 0.85, 0.05), sdf_round_rect(0.58, 0.15, 0.78, 0.85, 0.05)),
    "home": house(),
    "next": poly([(0.2, 0.15), (0.62, 0.5), (0.2, 0.85), (0.2, 0.62), (0.05, 0.62), (0.05, 0.38), (0.2, 0.38)]),
    "skip": lambda: sdf_union(sdf_polygon([(0.12, 0.18), (0.62, 0.5), (0.12, 0.82)]),
                              sdf_round_rect(0.66, 0.18, 0.84, 0.82, 0.04)),
    "video": video(),
    "back": poly([(0.8, 0.15), (0.38, 0.5), (0.8, 0.85), (0.8, 0.62), (0.95, 0.62), (0.95, 0.38), (0.8, 0.38)]),
}

# Menu and panel buttons: glyph and face colours (top, bottom, rim).
GREEN = (hexcolor("8ee04a"), hexcolor("3a9a1e"), hexcolor("1f5c12"))
ORANGE = (hexcolor("ffc04a"), hexcolor("f07a12"), hexcolor("8a3a08"))
BLUE = (hexcolor("6ad0ff"), hexcolor("1e7ad8"), hexcolor("0e3a78"))
RED = (hexcolor("ff7a6a"), hexcolor("d8281e"), hexcolor("6e0e0a"))
PURPLE = (hexcolor("d08aff"), hexcolor("7a3ad8"), hexcolor("3a1478"))
ICON_BUTTONS = {
    "play": GREEN, "rate": ORANGE, "more_games": BLUE, "reset": PURPLE, "exit": RED, "pause": BLUE,
    "home": ORANGE, "restart": PURPLE, "next": GREEN, "skip": ORANGE, "video": RED, "back": BLUE,
}


def icon_button(name, colors, size=160):
    img = Image(size, size)
    r = size * 0.46
    glossy_disc(img, size / 2, size / 2 - size * 0.02, r, *colors)
    glyph = GLYPHS[name]
    g = scaled(glyph, size / 2, size / 2, size * 0.46)
    img.fill_sdf(lambda x, y: g(x - 0, y - size * 0.02 - 3), (0, 0, 0, 0.3), soft=2.0)
    img.fill_sdf(lambda x, y: g(x, y - size * 0.02), WHITE)
    return img


# On-screen controls: translucent and round, as phone games draw them over the world.


def control_button(glyph, tint, size=180):
    img = Image(size, size)
    c = size / 2
    img.fill_sdf(sdf_circle(c, c, size * 0.47), (0, 0, 0, 0.22), soft=2.0)
    img.fill_sdf(sdf_ring(c, c, size * 0.43, size * 0.05), (1, 1, 1, 0.85))
    img.fill_sdf(sdf_circle(c, c, size * 0.38), lambda x, y: mix(tint, tuple(t * 0.7 for t in tint[:3]) + (tint[3],),
                                                                 smoothstep(c - size * 0.38, c + size * 0.38, y)))
    g = scaled(glyph, c, c, size * 0.42)
    img.fill_sdf(g, (1, 1, 1, 0.95))
    return img


def joystick_base(size=256):
    img = Image(size, size)
    c = size / 2
    img.fill_sdf(sdf_circle(c, c, size * 0.48), (0.1, 0.12, 0.16, 0.35), soft=2.0)
    img.fill_sdf(sdf_ring(c, c, size * 0.45, size * 0.025), (1, 1, 1, 0.7))
    img.fill_sdf(sdf_ring(c, c, size * 0.3, size * 0.012), (1, 1, 1, 0.25))
    for a in range(4):
        ang = a * math.pi / 2
        tip = (c + math.cos(ang) * size * 0.41, c + math.sin(ang) * size * 0.41)
        side = (math.cos(ang + math.pi / 2) * size * 0.05, math.sin(ang + math.pi / 2) * size * 0.05)
        back = (c + math.cos(ang) * size * 0.34, c + math.sin(ang) * size * 0.34)
        img.fill_sdf(sdf_polygon([tip, (back[0] + side[0], back[1] + side[1]), (back[0] - side[0], back[1] - side[1])]),
                     (1, 1, 1, 0.75))
    return img


def joystick_knob(size=128):
    # See-through white, so the world shows a little through the thumb: 85% opaque in the middle, a soft grey
    # rim and a shadow below give it depth.
    img = Image(size, size)
    c = size / 2
    img.fill_sdf(sdf_ring(c, c + 3, size * 0.43, size * 0.06), (0, 0, 0, 0.25), soft=3.0)
    img.fill_sdf(sdf_ring(c, c, size * 0.42, size * 0.06), (0.78, 0.8, 0.85, 0.85))
    img.fill_sdf(sdf_circle(c, c, size * 0.39), (1.0, 1.0, 1.0, 0.85))
    return img


def panel(width, height, radius, colors):
    img = Image(width, height)
    glossy_panel(img, 6, 4, width - 6, height - 10, radius, *colors)
    return img


def level_button(size=(192, 96)):
    w, h = size
    img = Image(w, h)
    glossy_panel(img, 4, 3, w - 4, h - 8, 22, hexcolor("ffe070"), hexcolor("f0a020"), hexcolor("8a4a08"))
    return img


def lock(size=128):
    img = Image(size, size)
    glossy_disc(img, size / 2, size / 2, size * 0.46, hexcolor("9aa0aa"), hexcolor("4a505a"), hexcolor("20242a"))
    g = scaled(padlock(), size / 2, size / 2 + 2, size * 0.5)
    img.fill_sdf(g, hexcolor("ffd040"))
    img.fill_sdf(sdf_circle(size / 2, size * 0.62, size * 0.05), hexcolor("5a3a08"))
    return img


# The title logo: the game's name in chunky letters made of strokes, on a banner, with a duck's head.
LETTERS = {
    "M": [((0.1, 0.95), (0.1, 0.05)), ((0.1, 0.05), (0.5, 0.55)), ((0.5, 0.55), (0.9, 0.05)), ((0.9, 0.05), (0.9, 0.95))],
    "A": [((0.08, 0.95), (0.5, 0.05)), ((0.5, 0.05), (0.92, 0.95)), ((0.25, 0.62), (0.75, 0.62))],
    "L": [((0.15, 0.05), (0.15, 0.92)), ((0.15, 0.92), (0.85, 0.92))],
    "R": [((0.15, 0.95), (0.15, 0.05)), ((0.15, 0.05), (0.6, 0.05)), ((0.6, 0.05), (0.82, 0.25)),
          ((0.82, 0.25), (0.6, 0.48)), ((0.6, 0.48), (0.15, 0.48)), ((0.45, 0.48), (0.85, 0.95))],
    "D": [((0.15, 0.05), (0.15, 0.95)), ((0.15, 0.05), (0.55, 0.05)), ((0.55, 0.05), (0.85, 0.3)),
          ((0.85, 0.3), (0.85, 0.7)), ((0.85, 0.7), (0.55, 0.95)), ((0.55, 0.95), (0.15, 0.95))],
}


def word_sdf(word, x0, y0, letter_w, letter_h, gap, width):
    segments = []
    for i, ch in enumerate(word):
        lx = x0 + i * (letter_w + gap)
        for (ax, ay), (bx, by) in LETTERS[ch]:
            segments.append(sdf_segment(lx + ax * letter_w, y0 + ay * letter_h, lx + bx * letter_w,
                                        y0 + by * letter_h, width))
    return sdf_union(*segments)


def title_logo(width=1024, height=384):
    img = Image(width, height)
    glossy_panel(img, 30, 60, width - 30, height - 40, 70, hexcolor("5ec8ff"), hexcolor("1e6ac8"), hexcolor("0c2c6a"))
    word = "MALLARD"
    lw, lh, gap = 96, 170, 14
    x0 = (width - (len(word) * lw + (len(word) - 1) * gap)) / 2 + 70
    y0 = 120
    outline = word_sdf(word, x0, y0, lw, lh, gap, 44)
    fill = word_sdf(word, x0, y0, lw, lh, gap, 26)
    img.fill_sdf(lambda x, y: outline(x - 4, y - 7), (0, 0, 0, 0.35), soft=3.0)
    img.fill_sdf(outline, hexcolor("3a1a00"))
    img.fill_sdf(fill, vertical(hexcolor("fff27a"), hexcolor("ffa41a"), y0, y0 + lh))
    # A duck's head peeking over the banner's left end.
    hx, hy = 120, 110
    img.fill_sdf(sdf_circle(hx, hy + 6, 78), (0, 0, 0, 0.3), soft=4.0)
    img.fill_sdf(sdf_circle(hx, hy, 78), hexcolor("12401f"))
    img.fill_sdf(sdf_circle(hx, hy, 70), vertical(hexcolor("3ab060"), hexcolor("1a6a34"), hy - 70, hy + 70))
    img.fill_sdf(sdf_ellipse(hx + 88, hy + 22, 56, 22), hexcolor("7a4a00"))
    img.fill_sdf(sdf_ellipse(hx + 86, hy + 20, 50, 16), hexcolor("ffc828"))
    img.fill_sdf(sdf_circle(hx + 26, hy - 14, 16), WHITE)
    img.fill_sdf(sdf_circle(hx + 30, hy - 13, 9), hexcolor("101010"))
    img.fill_sdf(sdf_circle(hx + 33, hy - 17, 3), WHITE)
    img.fill_sdf(sdf_ellipse(hx - 6, hy + 78, 60, 12), WHITE)
    return img


def promotion(kind, width=512, height=256):
    """Pictures for the promotion banner's other games: a sky, hills and one big subject."""
    sky = {"race": ("ff9a4a", "ffe0a0"), "fish": ("4ac0ff", "c8f0ff"), "farm": ("7ad0ff", "e0f6ff")}[kind]
    img = Image(width, height)
    img.fill_sdf(sdf_round_rect(0, 0, width, height, 28), vertical(hexcolor(sky[0]), hexcolor(sky[1]), 0, height * 0.7))
    hills = lambda x, y: (height * 0.62 + 18 * math.sin(x / 50) + 10 * math.sin(x / 23 + 1)) - y
    ground = hexcolor("4aa83a") if kind != "fish" else hexcolor("1e6ab0")
    img.fill_sdf(lambda x, y: max(hills(x, y), sdf_round_rect(0, 0, width, height, 28)(x, y)), ground)
    img.fill_sdf(sdf_circle(width * 0.85, height * 0.2, 30), hexcolor("fff6a0"))
    if kind == "race":
        img.fill_sdf(sdf_round_rect(150, 130, 370, 190, 24), hexcolor("d8281e"))
        img.fill_sdf(sdf_polygon([(200, 132), (240, 95), (320, 95), (345, 132)]), hexcolor("d8281e"))
        img.fill_sdf(sdf_polygon([(215, 130), (245, 104), (280, 104), (280, 130)]), hexcolor("bfe8ff"))
        for x in (205, 320):
            img.fill_sdf(sdf_circle(x, 192, 26), hexcolor("202020"))
            img.fill_sdf(sdf_circle(x, 192, 11), hexcolor("c0c0c0"))
    elif kind == "fish":
        img.fill_sdf(sdf_ellipse(250, 170, 95, 45), hexcolor("ffa030"))
        img.fill_sdf(sdf_polygon([(160, 170), (100, 125), (100, 215)]), hexcolor("ff8020"))
        img.fill_sdf(sdf_circle(310, 160, 10), WHITE)
        img.fill_sdf(sdf_circle(312, 160, 5), hexcolor("101010"))
        for i in range(3):
            img.fill_sdf(sdf_ring(380 + i * 18, 110 - i * 30, 8 + i * 3, 3), (1, 1, 1, 0.8))
    else:
        img.fill_sdf(sdf_round_rect(170, 100, 340, 200, 6), hexcolor("c0302a"))
        img.fill_sdf(sdf_polygon([(160, 104), (255, 50), (350, 104)]), hexcolor("6a1a14"))
        img.fill_sdf(sdf_round_rect(225, 140, 285, 200, 4), hexcolor("f4f0e0"))
        img.fill_sdf(sdf_segment(225, 140, 285, 200, 6), hexcolor("c0302a"))
        img.fill_sdf(sdf_segment(285, 140, 225, 200, 6), hexcolor("c0302a"))
    img.fill_sdf(sdf_subtract(sdf_round_rect(0, 0, width, height, 28), sdf_round_rect(6, 6, width - 6, height - 6, 24)),
                 WHITE)
    return img


CONTROLS = {
    "button_attack": (feather_beak(), hexcolor("e83a2a", 0.85)),
    "button_burst": (burst(), hexcolor("9a3ae8", 0.85)),
    "button_eat": (apple_glyph(), hexcolor("3aa83a", 0.85)),
    "button_fly": (wings(), hexcolor("2a8ae8", 0.85)),
    "button_land": (landing(), hexcolor("e89a2a", 0.85)),
    "button_fly_up": (chevrons(+1), hexcolor("2a8ae8", 0.85)),
    "button_fly_down": (chevrons(-1), hexcolor("2a8ae8", 0.85)),
    "button_jump": (hop(), hexcolor("e8c42a", 0.85)),
}


def pointer(eighth):
    """An arrow pointing `eighth` eighths of a turn counter-clockwise from the right (on the screen, y up)."""
    angle = -eighth * math.pi / 4  # the picture's y runs down
    shape = [(0.92, 0.5), (0.52, 0.14), (0.52, 0.34), (0.1, 0.34), (0.1, 0.66), (0.52, 0.66), (0.52, 0.86)]
    c, s_ = math.cos(angle), math.sin(angle)
    return poly([(0.5 + (x - 0.5) * c - (y - 0.5) * s_, 0.5 + (x - 0.5) * s_ + (y - 0.5) * c) for x, y in shape])


def objective_arrow(eighth, size=128):
    img = Image(size, size)
    c = size / 2
    img.fill_sdf(sdf_circle(c, c, size * 0.46), (0, 0, 0, 0.35), soft=2.0)
    img.fill_sdf(scaled(pointer(eighth), c, c, size * 0.7), hexcolor("ffd23a"))
    return img


def star_icon(face, rim, size=96):
    img = Image(size, size)
    c = size / 2
    img.fill_sdf(scaled(star(outer=0.5, inner=0.22), c, c + 2, size * 0.96), SHADOW, soft=3.0)
    img.fill_sdf(scaled(star(outer=0.5, inner=0.22), c, c, size * 0.94), rim)
    img.fill_sdf(scaled(star(outer=0.5, inner=0.22), c, c, size * 0.74), face)
    return img


def coin_icon(size=96):
    img = Image(size, size)
    glossy_disc(img, size / 2, size / 2, size * 0.46, hexcolor("ffe45a"), hexcolor("f0a010"), hexcolor("9a5a00"))
    img.fill_sdf(sdf_ring(size / 2, size / 2, size * 0.31, size * 0.04), hexcolor("c88000"))
    img.fill_sdf(scaled(star(outer=0.42, inner=0.18), size / 2, size / 2, size * 0.5), hexcolor("fff6c0"))
    return img


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    sprites = {"title_logo": title_logo(), "button": level_button(), "lock": lock(), "icon_coin": coin_icon(),
               "joystick_base": joystick_base(), "joystick_knob": joystick_knob(),
               "panel": panel(640, 400, 48, (hexcolor("fff4d8"), hexcolor("f0d8a0"), hexcolor("8a5a20"))),
               "panel_dialog": panel(512, 320, 44, (hexcolor("fff4d8"), hexcolor("f0d8a0"), hexcolor("8a5a20"))),
               "panel_title": panel(512, 112, 40, (hexcolor("ffb84a"), hexcolor("e8701a"), hexcolor("7a3208"))),
               "loading_bar_back": panel(640, 64, 28, (hexcolor("3a3a48"), hexcolor("1e1e28"), hexcolor("0a0a10"))),
               "loading_bar_fill": panel(640, 64, 28, (hexcolor("9af05a"), hexcolor("3aa81e"), hexcolor("1f5c12")))}
    for name, colors in ICON_BUTTONS.items():
        sprites[f"icon_{name}"] = icon_button(name, colors)
    for name, (glyph, tint) in CONTROLS.items():
        sprites[name] = control_button(glyph, tint)
    sprites["star_on"] = star_icon(hexcolor("ffd23a"), hexcolor("b87a00"))
    sprites["star_off"] = star_icon(hexcolor("c8c0b0"), hexcolor("8a8478"))
    for eighth in range(8):
        sprites[f"arrow_{eighth}"] = objective_arrow(eighth)
    for i, kind in enumerate(("race", "fish", "farm"), start=1):
        sprites[f"promo_{i}"] = promotion(kind)
    for name, img in sprites.items():
        img.write_png(OUT / f"{name}.png")
        print(f"assets/sprites/{name}.png  {img.width}x{img.height}")


if __name__ == "__main__":
    main()
