#!/usr/bin/env python3
"""Paints the game's textures into assets/textures/NAME.png:

  duck_drake, duck_teal, duck_brown, duck_white, duck_chick, duck_rival   the feathered characters' looks, one
        cell per part (scripts/artlib/atlas.py BIRD): the duck, its second look, the mate (a female's browns), the
        white look the quest table can switch the duck's material to, ducklings, and the rival
  scorpion, props                       the insect and every world piece (atlases INSECT and PROPS)
  grass, dirt, water, wood              tiling surfaces (they repeat without a seam)
  clouds                                the sky's cloud density, tiling too

Every colour is a parameter below; noise is seeded, so the files are the same on every run:
python3 scripts/make_textures.py
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from artlib.atlas import BIRD, INSECT, PROPS  # noqa: E402
from artlib.raster import Image, ValueNoise, hexcolor, mix, smoothstep  # noqa: E402

OUT = Path(__file__).resolve().parent.parent / "assets" / "textures"
grain = ValueNoise(seed=7, period=32)


def speckle(color, u, v, amount=0.08, freq=9.0, seed_shift=0.0):
    """The colour lightened or darkened a little by noise, so flat cells read as feathers or stone."""
    k = (grain.fbm(u * freq + seed_shift, v * freq + seed_shift * 0.7, 2) - 0.5) * 2 * amount
    return tuple(min(1.0, max(0.0, c * (1 + k))) for c in color[:3]) + (1.0,)


def flat(color, amount=0.06):
    return lambda u, v: speckle(color, u, v, amount)


def scallops(base, edge, u, v, rows=5, cols=4):
    """Overlapping feather tips: the edge colour along the lower rim of each scale."""
    fy = v * rows
    fx = u * cols + (0.5 if int(fy) % 2 else 0.0)
    dx, dy = fx % 1 - 0.5, fy % 1
    rim = smoothstep(0.55, 0.85, dy + 0.6 * dx * dx)
    return mix(base, edge, rim * 0.6)


def bird(look):
    """Painters per BIRD role for one look."""
    c = {k: hexcolor(v) for k, v in look.items() if isinstance(v, str)}

    def body(u, v):
        # u runs from the breast (0) to the tail (1); v around the body, 0 on top and 0.5 underneath.
        under = 1 - abs(v - 0.5) * 2  # 1 at the belly
        col = mix(c["breast"], c["body"], smoothstep(look["breast_end"] - 0.08, look["breast_end"] + 0.04, u))
        col = mix(col, c["rump"], smoothstep(look.get("rump_start", 0.8), look.get("rump_start", 0.8) + 0.1, u))
        behind_breast = smoothstep(look["breast_end"], look["breast_end"] + 0.1, u)
        if "back" in c:  # the darker back between the wings, what the camera behind the duck mostly sees
            top = 1 - min(v, 1 - v) * 2  # 1 along the spine
            col = mix(col, c["back"], smoothstep(0.3, 0.65, top) * behind_breast * (1 - smoothstep(0.84, 0.92, u)))
        col = mix(col, c["belly"], smoothstep(0.55, 0.85, under) * behind_breast * (1 - smoothstep(0.75, 0.9, u)))
        if look.get("scaled"):
            col = scallops(col, c["edge"], u, v, 14, 18)
        return speckle(col, u, v, look.get("grain", 0.06), 14)

    def head(u, v):
        col = c["head"]
        if "stripe" in c:  # an eye stripe along the sides, over the eyes
            side = abs(math.sin(v * 2 * math.pi))
            col = mix(col, c["stripe"], smoothstep(0.7, 0.9, side) * smoothstep(0.35, 0.5, u) * (1 - smoothstep(0.7, 0.8, u)))
        if "cap" in c:
            top = 1 - min(v, 1 - v) * 4
            col = mix(col, c["cap"], smoothstep(0.2, 0.6, top))
        return speckle(col, u, v, look.get("grain", 0.06) * 0.6, 10)

    def neck(u, v):
        # u from the body up to the head; the ring, when the look has one, near the base.
        col = mix(c["neck_low"], c["head"], smoothstep(0.25, 0.45, u))
        if "ring" in c:
            col = mix(col, c["ring"], smoothstep(0.14, 0.19, u) * (1 - smoothstep(0.34, 0.39, u)))
        return speckle(col, u, v, 0.05, 10)

    def beak(u, v):
        col = c["beak"]
        if "saddle" in c:
            col = mix(col, c["saddle"], smoothstep(0.3, 0.5, u) * (1 - smoothstep(0.75, 0.9, u)) *
                      smoothstep(0.4, 0.15, abs(v - 0.0) if v < 0.5 else abs(v - 1.0)))
        return mix(col, c["nail_colour"], smoothstep(0.88, 0.96, u))

    def eye(u, v):
        # The eye's axis points out of the head: its outer pole (u = 1 on the left eye, 0 on the right) shines.
        shine = max(smoothstep(0.86, 0.98, u), smoothstep(0.14, 0.02, u)) * smoothstep(0.45, 0.1, abs(v - 0.15))
        iris = c["eye"]
        return mix(iris, (1, 1, 1, 1), shine * 0.85)

    def wing(u, v):
        # u from the shoulder to the tip; v around: the speculum band crosses the wing's rear half.
        col = mix(c["wing"], c["primaries"], smoothstep(0.6, 0.8, u))
        side = abs(v - 0.5) * 2  # 0 at the lower edge, 1 along the top
        band = smoothstep(0.28, 0.34, u) * (1 - smoothstep(0.58, 0.64, u)) * smoothstep(0.8, 0.55, side)
        if "speculum" in c:
            col = mix(col, c["speculum"], band)
            col = mix(col, (1, 1, 1, 1), (smoothstep(0.26, 0.3, u) - smoothstep(0.3, 0.33, u)) * 0.7 *
                      smoothstep(0.85, 0.55, side))
        col = scallops(col, c.get("edge", c["wing"]), u, v, 4, 6) if look.get("scaled", True) else col
        return speckle(col, u, v, 0.05, 12)

    def tail(u, v):
        return speckle(mix(c["tail"], c["tail_tip"], smoothstep(0.4, 0.9, u)), u, v, 0.05, 10)

    return {
        "body": body, "head": head, "neck": neck, "beak": beak, "eye": eye, "wing": wing, "tail": tail,
        "foot": flat(c["foot"], 0.04), "crest": flat(c.get("crest_colour", c["head"]), 0.08),
        "nail": flat(c["nail_colour"], 0.02),
    }


LOOKS = {
    # The duck: a drake's green head, white collar, chestnut breast and grey flanks.
    "duck_drake": {"breast": "7a3a1f", "body": "b8b6b0", "rump": "5a5048", "belly": "d9d7cf", "head": "1f6b3a",
                   "neck_low": "7a3a1f", "ring": "f4f4ee", "beak": "e8c330", "nail_colour": "3a3a2a",
                   "eye": "1a1210", "wing": "8c857a", "primaries": "5f5a52", "speculum": "3b4fc4", "edge": "d0ccc2",
                   "tail": "f4f3ee", "tail_tip": "d8d6d0", "foot": "ff8c10", "back": "6e6356", "rump_start": 0.9, "breast_end": 0.32,
                   "grain": 0.07},
    # The second look (levels 7 to 9): a crested, teal-winged wild drake. Its head is the duck's own green, so the
    # player's duck looks like itself in every level.
    "duck_teal": {"breast": "c9a06a", "body": "9a8a78", "rump": "3a3128", "belly": "e6dccb", "head": "1f6b3a",
                  "neck_low": "c9a06a", "ring": "f4f4ee", "stripe": "164f2b", "beak": "e8c330", "nail_colour": "3a3a2a",
                  "eye": "1a1210", "wing": "7a6d60", "primaries": "4a4038", "speculum": "1f9a6a", "edge": "bfb0a0",
                  "tail": "5a4a3c", "tail_tip": "2a221c", "foot": "ff8c10", "crest_colour": "174f2c", "back": "5e5246",
                  "breast_end": 0.38, "scaled": True, "grain": 0.08},
    # The mate: a female's mottled browns, an orange bill with a dark saddle, the blue speculum.
    "duck_brown": {"breast": "a77a4e", "body": "9b6e44", "rump": "6e4d30", "belly": "c8a77e", "head": "a98860",
                   "neck_low": "b08c62", "stripe": "4a3320", "cap": "5e4128", "beak": "e0862e", "saddle": "3e3026",
                   "nail_colour": "2a2018", "eye": "1a1210", "wing": "7d5a3a", "primaries": "5a402a",
                   "speculum": "3b4fc4", "edge": "d2b48a", "tail": "8a6440", "tail_tip": "5a402a", "foot": "e8882a",
                   "breast_end": 0.3, "scaled": True, "grain": 0.1},
    # The white look that the quest table can switch the duck's material to.
    "duck_white": {"breast": "f4f2ea", "body": "f6f5f0", "rump": "e6e4dc", "belly": "fbfaf6", "head": "f8f7f2",
                   "neck_low": "f4f2ea", "beak": "f2a030", "nail_colour": "c07a20", "eye": "1a1a2a",
                   "wing": "ecebe4", "primaries": "d8d6ce", "edge": "ffffff", "tail": "f0efe8", "tail_tip": "dcdad2",
                   "foot": "f29030", "breast_end": 0.3, "grain": 0.04},
    # Ducklings: yellow down, a darker cap.
    "duck_chick": {"breast": "ffe066", "body": "f5d04a", "rump": "e0b83a", "belly": "fff0a0", "head": "ffe066",
                   "neck_low": "ffe066", "cap": "d8a830", "beak": "f08a30", "nail_colour": "c86a20",
                   "eye": "101010", "wing": "e8c040", "primaries": "d8b038", "tail": "e8c040",
                   "tail_tip": "d8b038", "foot": "f08a30", "breast_end": 0.3, "scaled": False, "grain": 0.12},
    # The rival: a dark, purple-headed drake with red eyes and a grey bill.
    "duck_rival": {"breast": "3a2230", "body": "3c3c44", "rump": "141418", "belly": "5a5a62", "head": "3a1a52",
                   "neck_low": "3a2230", "ring": "a0a0a8", "beak": "6a6a70", "nail_colour": "1a1a1a",
                   "eye": "d01818", "wing": "2e2e36", "primaries": "1c1c22", "speculum": "b02020", "edge": "55555e",
                   "tail": "202026", "tail_tip": "101014", "foot": "505058", "breast_end": 0.3, "grain": 0.08},
}


def insect():
    shell, dark, pale = hexcolor("3a2a1e"), hexcolor("1e140e"), hexcolor("8a6a44")

    def plates(u, v, n=6):
        seam = smoothstep(0.85, 0.97, (u * n) % 1)
        top = 1 - abs(v - 0.5) * 2
        col = mix(shell, pale, smoothstep(0.6, 1.0, top) * 0.35)
        return speckle(mix(col, dark, seam), u, v, 0.08, 10)

    return {
        "shell": plates, "segment": lambda u, v: plates(u, v, 2), "claw": flat(hexcolor("4a3020"), 0.1),
        "leg": flat(hexcolor("2e2016"), 0.06), "sting": lambda u, v: mix(hexcolor("6a1a14"), hexcolor("18100c"),
                                                                     smoothstep(0.6, 0.95, u)),
        "eye": flat(hexcolor("e02818"), 0.0), "joint": flat(hexcolor("2a1c12"), 0.05),
    }


def props():
    def bark(base, u, v, lines=7):
        ridge = abs(math.sin(v * math.pi * lines + grain.at(u * 6, v * 6) * 3))
        return speckle(mix(base, tuple(x * 0.6 for x in base[:3]) + (1,), smoothstep(0.7, 1.0, ridge)), u, v, 0.1)

    def leaves(base, u, v):
        n = grain.fbm(u * 8, v * 8, 3)
        return mix(base, tuple(min(1, x * 1.25) for x in base[:3]) + (1,), smoothstep(0.5, 0.8, n))

    def planks(u, v):
        col = hexcolor("9c6b3c")
        seam = smoothstep(0.9, 0.97, (v * 3) % 1)
        return speckle(mix(col, hexcolor("5e3d20"), seam), u * 0.3, v * 3, 0.12, 12)

    def rings(u, v):
        r = math.hypot(u - 0.5, v - 0.5) * 2
        col = mix(hexcolor("d8b07a"), hexcolor("b88a52"), 0.5 + 0.5 * math.sin(r * 24))
        return mix(col, hexcolor("6a4a2a"), smoothstep(0.85, 0.95, r))

    def bricks(u, v):
        row = int(v * 4)
        x = (u * 2 + (0.5 if row % 2 else 0.0)) % 1
        mortar = max(smoothstep(0.9, 0.96, (v * 4) % 1), smoothstep(0.92, 0.98, x))
        return speckle(mix(hexcolor("9a968c"), hexcolor("6a665e"), mortar), u, v, 0.1, 8)

    def coin_face(u, v):
        r = math.hypot(u - 0.5, v - 0.5) * 2
        col = mix(hexcolor("ffd84a"), hexcolor("f0a818"), smoothstep(0.3, 0.9, r))
        col = mix(col, hexcolor("c88a10"), smoothstep(0.72, 0.78, r) - smoothstep(0.8, 0.86, r))
        star = abs(math.atan2(v - 0.5, u - 0.5) * 5 / math.pi % 2 - 1)
        inner = r < 0.2 + 0.25 * star
        return mix(col, hexcolor("fff2a0"), 0.7 if inner and r < 0.5 else 0.0)

    def wall(u, v):
        col = hexcolor("c9874a")
        seam = smoothstep(0.88, 0.96, (v * 5) % 1)
        return speckle(mix(col, hexcolor("8a5a2e"), seam), u, v * 5, 0.08, 10)

    def roof(u, v):
        row = v * 6
        shingle = smoothstep(0.75, 0.95, row % 1) + smoothstep(0.92, 0.97, (u * 5 + (0.5 if int(row) % 2 else 0)) % 1)
        return speckle(mix(hexcolor("b8402c"), hexcolor("6e2218"), min(1.0, shingle)), u, v, 0.08)

    def window(u, v):
        frame = max(abs(u - 0.5), abs(v - 0.5)) > 0.38 or abs(u - 0.5) < 0.05 or abs(v - 0.5) < 0.05
        return hexcolor("f2e6c8") if frame else mix(hexcolor("8ac8f0"), hexcolor("3a6a9a"), v)

    def door(u, v):
        r = math.hypot(u - 0.5, v - 0.5) * 2
        return mix(hexcolor("2a1a10"), hexcolor("5a3a20"), smoothstep(0.8, 0.95, r))

    return {
        "bark": lambda u, v: bark(hexcolor("6b4a2e"), u, v),
        "leaves": lambda u, v: leaves(hexcolor("3f8a2e"), u, v),
        "leaves_light": lambda u, v: leaves(hexcolor("5aa83a"), u, v),
        "pine": lambda u, v: leaves(hexcolor("2a6a3a"), u, v), "pine_dark": lambda u, v: leaves(hexcolor("1f5530"), u, v),
        "reed": lambda u, v: mix(hexcolor("5a8a30"), hexcolor("a8b860"), u),
        "reed_head": flat(hexcolor("6a3e20"), 0.1),
        "rock": lambda u, v: speckle(mix(hexcolor("8a8a86"), hexcolor("a8a49a"), grain.fbm(u * 5, v * 5, 3)), u, v,
                                     0.12),
        "stone_block": bricks, "wood_plank": planks, "wood_end": rings,
        "log_bark": lambda u, v: bark(hexcolor("7a5430"), u, v, 9), "straw": flat(hexcolor("c9a45a"), 0.15),
        "straw_dark": flat(hexcolor("9a7a3e"), 0.15),
        "apple": lambda u, v: speckle(mix(hexcolor("d42a1e"), hexcolor("f0a030"), smoothstep(0.6, 0.95, u) * 0.6),
                                      u, v, 0.06),
        "apple_leaf": flat(hexcolor("4a9a2a")), "stem": flat(hexcolor("5a3a1e")),
        "pear": lambda u, v: speckle(mix(hexcolor("b8c83a"), hexcolor("e0d050"), u), u, v, 0.08),
        "worm": lambda u, v: speckle(mix(hexcolor("e08a8a"), hexcolor("c86a72"), abs(math.sin(u * 60)) * 0.5), u, v,
                                     0.05),
        "worm_band": flat(hexcolor("d06070")),
        "fish": lambda u, v: speckle(mix(hexcolor("3a6a8a"), hexcolor("7aa8c0"), u), u, v, 0.1),
        "fish_belly": flat(hexcolor("e8eef0"), 0.03), "fish_fin": flat(hexcolor("e8904a"), 0.05),
        "coin": flat(hexcolor("f8c838"), 0.02), "coin_edge": flat(hexcolor("e0a020"), 0.03), "coin_face": coin_face,
        "roof": roof, "wall": wall, "door": door, "window": window, "egg": flat(hexcolor("f4eede"), 0.04),
        "lily": lambda u, v: mix(hexcolor("3a8a3a"), hexcolor("6ab04a"), math.hypot(u - 0.5, v - 0.5) * 1.4),
        "flower": flat(hexcolor("f4f0f8"), 0.02), "flower_core": flat(hexcolor("f8c828"), 0.02),
        "black": flat((0.05, 0.05, 0.06, 1), 0.0),
    }


def tiling(size, paint):
    img = Image(size, size)
    for y in range(size):
        for x in range(size):
            img.set(x, y, paint(x / size, y / size))
    return img


def grass(u, v):
    n = ValueNoise(41, 8)
    blades = ValueNoise(42, 64)
    base = mix(hexcolor("4f8f2e"), hexcolor("7ab848"), n.fbm(u * 8, v * 8, 3))
    k = blades.at(u * 64, v * 64 * 1.0)
    base = mix(base, hexcolor("3a7022"), smoothstep(0.65, 0.9, k) * 0.6)
    return mix(base, hexcolor("a8d060"), smoothstep(0.78, 0.95, blades.at(u * 64 + 17, v * 64 + 5)) * 0.5)


def dirt(u, v):
    n = ValueNoise(43, 8)
    pebbles = ValueNoise(44, 32)
    col = mix(hexcolor("6e5034"), hexcolor("94704a"), n.fbm(u * 8, v * 8, 3))
    return mix(col, hexcolor("b0a088"), smoothstep(0.78, 0.9, pebbles.at(u * 32, v * 32)) * 0.7)


def water(u, v):
    n = ValueNoise(45, 8)
    w = n.fbm(u * 8, v * 8, 3)
    col = mix(hexcolor("2e6e9a"), hexcolor("4a9ac0"), w)
    glint = smoothstep(0.47, 0.5, w) - smoothstep(0.5, 0.53, w)
    return mix(col, hexcolor("d8f0ff"), glint * 0.6)


def wood(u, v):
    n = ValueNoise(46, 8)
    grain_lines = 0.5 + 0.5 * math.sin((u * 8 + n.fbm(u * 4, v * 4, 2) * 2) * 2 * math.pi)
    return mix(hexcolor("8c5e34"), hexcolor("b07a48"), grain_lines * 0.7)


def clouds(u, v):
    """Cloud density in grey: soft heaps with clear gaps; the sky's cover chooses how much of it shows."""
    n = ValueNoise(48, 4)
    d = n.fbm(u * 4, v * 4, 5)
    d = smoothstep(0.3, 0.75, d)
    return (d, d, d, 1.0)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    outputs = {}
    for name, look in LOOKS.items():
        img = Image(*BIRD.size)
        BIRD.paint(img, bird(look))
        outputs[name] = img
    img = Image(*INSECT.size)
    INSECT.paint(img, insect())
    outputs["scorpion"] = img
    img = Image(*PROPS.size)
    PROPS.paint(img, props())
    outputs["props"] = img
    outputs["grass"] = tiling(128, grass)
    outputs["dirt"] = tiling(128, dirt)
    outputs["water"] = tiling(128, water)
    outputs["wood"] = tiling(64, wood)
    outputs["clouds"] = tiling(128, clouds)
    for name, img in outputs.items():
        img.write_png(OUT / f"{name}.png", alpha=False)
        print(f"assets/textures/{name}.png  {img.width}x{img.height}")


if __name__ == "__main__":
    main()
