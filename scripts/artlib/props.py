"""The world's pieces: trees, rocks, reeds, fruit, worms, fish, wood and stone, the nests and the new home, coins
and the pond's water. Each is one mesh on the shared props atlas (the water has its own surface), so a level's
scenery draws with few texture changes. Random shapes come from fixed seeds: the same files on every run.
"""
import math
import random

from artlib import mesh as M
from artlib.atlas import PROPS


def uv(role):
    return lambda u, v: PROPS.uv(role, u, v)


def jitter(mesh, rng, amount, keep_bottom=None):
    """Moves every distinct position by up to amount (the same for the vertices sharing it); keep_bottom: points
    at or below this height keep it, so a rock stays flat on the ground."""
    moved = {}
    for i, p in enumerate(mesh.positions):
        key = tuple(round(x, 5) for x in p)
        if key not in moved:
            d = tuple(rng.uniform(-amount, amount) for _ in range(3))
            if keep_bottom is not None and p[1] <= keep_bottom + 1e-6:
                d = (d[0], 0.0, d[2])
            moved[key] = M.add(p, d)
        mesh.positions[i] = moved[key]
    return mesh


def blob(centre, radii, role, rng, amount, segments=8, rings=6):
    m = M.ellipsoid(centre, radii, uv(role), segments=segments, rings=rings)
    return faceted(jitter(m, rng, amount))


def faceted(mesh):
    """The same triangles with their own corners: flat shading, the low-poly look for rocks and crowns."""
    out = M.Mesh()
    out.hard = True
    for a, b, c in mesh.triangles:
        out.triangle(*(out.vertex(mesh.positions[i], mesh.uvs[i]) for i in (a, b, c)))
    return out


def trunk(height, radius, role="bark", lean=(0.0, 0.0), segments=8):
    path = [(lean[0] * t * t, height * t, lean[1] * t * t) for t in (0.0, 0.33, 0.66, 1.0)]
    radii = [(radius * 1.35, radius * 1.35), (radius, radius), (radius * 0.85, radius * 0.85),
             (radius * 0.7, radius * 0.7)]
    return M.loft(path, radii, uv(role), segments=segments, up_hint=(0.0, 0.0, 1.0))


def oak():
    rng = random.Random(11)
    parts = [trunk(2.2, 0.2, lean=(0.15, 0.05))]
    parts.append(M.loft([(0.05, 1.5, 0.0), (0.5, 2.2, 0.1)], [(0.08, 0.08), (0.05, 0.05)], uv("bark"), 6,
                        up_hint=(0.0, 0.0, 1.0)))
    for centre, r, role in [((0.1, 2.9, 0.0), 1.25, "leaves"), ((0.85, 2.5, 0.3), 0.8, "leaves_light"),
                            ((-0.7, 2.55, -0.2), 0.85, "leaves"), ((0.0, 3.5, -0.35), 0.8, "leaves_light"),
                            ((-0.2, 2.6, 0.75), 0.75, "leaves_light")]:
        parts.append(blob(centre, (r, r * 0.85, r), role, rng, r * 0.12, segments=9, rings=6))
    return M.merge(*parts)


def pine():
    rng = random.Random(12)
    parts = [trunk(1.2, 0.14, segments=7)]
    for i, (y, r, h) in enumerate([(0.8, 1.25, 1.5), (1.6, 1.0, 1.35), (2.35, 0.72, 1.2), (3.0, 0.45, 0.95)]):
        cone = M.loft([(0.0, y, 0.0), (0.0, y + h * 0.15, 0.0), (0.0, y + h, 0.0)],
                      [(r * 0.75, r * 0.75), (r, r), (0.02, 0.02)], uv("pine" if i % 2 == 0 else "pine_dark"),
                      segments=9, up_hint=(0.0, 0.0, 1.0), cap_start=0.0)
        parts.append(faceted(jitter(cone, rng, 0.06)))
    return M.merge(*parts)


def rock(seed, radii):
    rng = random.Random(seed)
    body = M.ellipsoid((0.0, radii[1] * 0.6, 0.0), radii, uv("rock"), segments=8, rings=5)
    jitter(body, rng, min(radii) * 0.25)
    body.positions = [(x, max(y, 0.0), z) for x, y, z in body.positions]  # flat where it sits
    return faceted(body)


def reeds():
    rng = random.Random(13)
    parts = []
    for i in range(11):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(0.0, 0.35)
        x, z = math.cos(a) * r, math.sin(a) * r
        h = rng.uniform(0.9, 1.6)
        bend = (rng.uniform(-0.25, 0.25), rng.uniform(-0.25, 0.25))
        path = [(x + bend[0] * t * t, h * t, z + bend[1] * t * t) for t in (0.0, 0.4, 0.75, 1.0)]
        parts.append(M.loft(path, [(0.03, 0.012), (0.028, 0.01), (0.02, 0.008), (0.004, 0.004)], uv("reed"),
                            segments=4, up_hint=(0.0, 0.0, 1.0)))
        if i % 3 == 0:  # a cattail head on some stems
            tip = path[2]
            head = [M.add(tip, (bend[0] * 0.1, 0.0, bend[1] * 0.1)), M.add(tip, (bend[0] * 0.2, 0.18, bend[1] * 0.2))]
            parts.append(M.loft(head, [(0.035, 0.035), (0.03, 0.03)], uv("reed_head"), segments=6,
                                up_hint=(0.0, 0.0, 1.0), cap_start=0.02, cap_end=0.02))
    return M.merge(*parts)


def grass_tuft():
    rng = random.Random(14)
    parts = []
    for i in range(9):
        a = 2 * math.pi * i / 9 + rng.uniform(-0.2, 0.2)
        lean = rng.uniform(0.08, 0.2)
        h = rng.uniform(0.22, 0.38)
        base = (math.cos(a) * 0.04, 0.0, math.sin(a) * 0.04)
        path = [base, M.add(base, (math.cos(a) * lean * 0.4, h * 0.55, math.sin(a) * lean * 0.4)),
                M.add(base, (math.cos(a) * lean, h, math.sin(a) * lean))]
        parts.append(M.loft(path, [(0.025, 0.008), (0.018, 0.006), (0.002, 0.002)],
                            uv("leaves_light" if i % 2 else "leaves"), segments=3, up_hint=(0.0, 0.0, 1.0)))
    return M.merge(*parts)


def flower():
    parts = [M.loft([(0.0, 0.0, 0.0), (0.01, 0.2, 0.0), (0.0, 0.32, 0.0)], [(0.008, 0.008)] * 3, uv("stem"), 4,
                    up_hint=(0.0, 0.0, 1.0))]
    for i in range(5):
        a = 2 * math.pi * i / 5
        parts.append(M.ellipsoid((math.cos(a) * 0.04, 0.33, math.sin(a) * 0.04), (0.035, 0.012, 0.035),
                                 uv("flower"), segments=6, rings=3))
    parts.append(M.ellipsoid((0.0, 0.34, 0.0), (0.022, 0.018, 0.022), uv("flower_core"), segments=6, rings=4))
    return M.merge(*parts)


def apple():
    body = M.loft([(0.0, 0.01, 0.0), (0.0, 0.04, 0.0), (0.0, 0.1, 0.0), (0.0, 0.16, 0.0), (0.0, 0.19, 0.0)],
                  [(0.05, 0.05), (0.09, 0.09), (0.105, 0.105), (0.09, 0.09), (0.045, 0.045)], uv("apple"),
                  segments=12, up_hint=(0.0, 0.0, 1.0), cap_start=0.01, cap_end=-0.015)
    stem = M.loft([(0.0, 0.17, 0.0), (0.01, 0.23, 0.005)], [(0.008, 0.008), (0.006, 0.006)], uv("stem"), 5,
                  up_hint=(0.0, 0.0, 1.0), cap_end=0.002)
    leaf = M.ellipsoid((0.04, 0.22, 0.0), (0.045, 0.006, 0.02), uv("apple_leaf"), segments=6, rings=4, axis="x")
    return M.merge(body, stem, leaf)


def pear():
    body = M.loft([(0.0, 0.01, 0.0), (0.0, 0.06, 0.0), (0.0, 0.13, 0.0), (0.0, 0.2, 0.0), (0.0, 0.25, 0.0)],
                  [(0.05, 0.05), (0.095, 0.095), (0.08, 0.08), (0.05, 0.05), (0.03, 0.03)], uv("pear"),
                  segments=10, up_hint=(0.0, 0.0, 1.0), cap_start=0.01, cap_end=0.01)
    stem = M.loft([(0.0, 0.25, 0.0), (-0.01, 0.3, 0.0)], [(0.007, 0.007), (0.005, 0.005)], uv("stem"), 5,
                  up_hint=(0.0, 0.0, 1.0))
    return M.merge(body, stem)


def worm():
    path = [(0.0, 0.025 + 0.01 * math.sin(t * 3), 0.06 * math.sin(t * 2.2) - 0.0) for t in [i * 0.5 for i in range(8)]]
    path = [(x + 0.05 * math.sin(i * 1.1), y, -0.18 + i * 0.05) for i, (x, y, z) in enumerate(path)]
    radii = [(0.018, 0.018)] + [(0.026, 0.024)] * 6 + [(0.02, 0.02)]
    body = M.loft(path, radii, lambda u, v: PROPS.uv("worm_band" if 0.2 < u < 0.32 else "worm", u, v), segments=8,
                  cap_start=0.015, cap_end=0.015)
    return body


def fish():
    sections = [(0.16, 0.0, 0.01, 0.015), (0.13, 0.0, 0.035, 0.05), (0.05, 0.0, 0.05, 0.075),
                (-0.05, 0.0, 0.04, 0.06), (-0.13, 0.0, 0.02, 0.03), (-0.17, 0.0, 0.012, 0.018)]
    body = M.loft([(0.0, y + 0.08, z) for z, y, *_ in sections], [(w, h) for *_, w, h in sections],
                  lambda u, v: PROPS.uv("fish_belly" if 0.35 < v < 0.65 else "fish", u, v), segments=10,
                  cap_start=0.01, cap_end=0.005)
    tail = M.Mesh()
    tail.hard = True
    pts = [(0.0, 0.08, -0.16), (0.0, 0.16, -0.25), (0.0, 0.08, -0.21), (0.0, 0.0, -0.25)]
    for thickness in (0.004, -0.004):
        ids = [tail.vertex((thickness, y, z), PROPS.uv("fish_fin")) for _, y, z in pts]
        if thickness > 0:
            tail.quad(ids[0], ids[1], ids[2], ids[3])
        else:
            tail.quad(ids[0], ids[3], ids[2], ids[1])
    dorsal = M.Mesh()
    dorsal.hard = True
    fin = [(0.0, 0.15, 0.06), (0.0, 0.2, -0.02), (0.0, 0.13, -0.06)]
    for thickness in (0.004, -0.004):
        ids = [dorsal.vertex((thickness, y, z), PROPS.uv("fish_fin")) for _, y, z in fin]
        dorsal.triangle(*(ids if thickness > 0 else ids[::-1]))
    eye_l = M.ellipsoid((0.04, 0.095, 0.11), (0.012, 0.014, 0.014), uv("black"), segments=6, rings=4)
    eye_r = M.ellipsoid((-0.04, 0.095, 0.11), (0.012, 0.014, 0.014), uv("black"), segments=6, rings=4)
    return M.merge(body, tail, dorsal, eye_l, eye_r)


def log_piece():
    bark = M.loft([(0.0, 0.12, -0.4), (0.0, 0.12, 0.4)], [(0.12, 0.12), (0.12, 0.12)], uv("log_bark"), segments=9)
    ends = M.Mesh()
    ends.hard = True
    for z, sign in ((0.4, 1), (-0.4, -1)):
        centre = ends.vertex((0.0, 0.12, z), PROPS.uv("wood_end"))
        ring = [ends.vertex((0.12 * math.cos(2 * math.pi * j / 9), 0.12 + 0.12 * math.sin(2 * math.pi * j / 9), z),
                            PROPS.uv("wood_end", 0.5 + 0.5 * math.cos(2 * math.pi * j / 9),
                                     0.5 + 0.5 * math.sin(2 * math.pi * j / 9))) for j in range(9)]
        for j in range(9):
            a, b = ring[j], ring[(j + 1) % 9]
            ends.triangle(centre, a, b) if sign > 0 else ends.triangle(centre, b, a)
    branch = M.loft([(0.05, 0.2, 0.1), (0.2, 0.32, 0.18)], [(0.03, 0.03), (0.02, 0.02)], uv("log_bark"), 5,
                    cap_end=0.01)
    return M.merge(bark, ends, branch)


def plank():
    return M.box((0.0, 0.03, 0.0), (0.22, 0.06, 0.8), lambda f, u, v: PROPS.uv("wood_plank", u, v), (0, 0, 0))


def stone_block():
    rng = random.Random(15)
    block = M.box((0.0, 0.13, 0.0), (0.34, 0.26, 0.28), lambda f, u, v: PROPS.uv("stone_block", u, v))
    return faceted(jitter(block, rng, 0.015, keep_bottom=0.0))


def nest(with_eggs):
    rng = random.Random(16)
    ring_path = [(math.cos(a) * 0.55, 0.15, math.sin(a) * 0.55) for a in
                 [2 * math.pi * i / 16 for i in range(17)]]
    rim = M.loft(ring_path, [(0.2, 0.17)] * 17, lambda u, v: PROPS.uv("straw" if int(u * 16) % 2 else "straw_dark",
                                                                       (u * 8) % 1, v), segments=8)
    jitter(rim, rng, 0.03)
    floor = M.ellipsoid((0.0, 0.06, 0.0), (0.5, 0.06, 0.5), uv("straw_dark"), segments=12, rings=4)
    parts = [rim, floor]
    if with_eggs:
        for x, z, r in ((0.0, 0.05, 0), (0.16, -0.1, 30), (-0.15, -0.08, -25)):
            egg = M.ellipsoid((0.0, 0.0, 0.0), (0.08, 0.1, 0.08), uv("egg"), segments=8, rings=6, axis="y")
            parts.append(M.Mesh().extend(egg, offset=(x, 0.17, z), rotation=(70, r, 0)))
    return M.merge(*parts)


def duck_house():
    """The new home: a little wooden duck house on a deck, with a ramp and a round door."""
    parts = []
    box_uv = lambda role: (lambda f, u, v: PROPS.uv(role, u, v))
    parts.append(M.box((0.0, 0.1, 0.0), (2.4, 0.2, 2.2), box_uv("wood_plank")))
    parts.append(M.box((0.0, 0.8, 0.0), (1.8, 1.2, 1.6), box_uv("wall")))
    # The roof: two slabs meeting at the ridge, overhanging the walls.
    for side in (1, -1):
        parts.append(M.box((side * 0.52, 1.72, 0.0), (1.25, 0.1, 2.0), box_uv("roof"), rotation=(0, 0, -side * 35)))
    gable = M.Mesh()
    gable.hard = True
    for z, flip in ((0.8, False), (-0.8, True)):
        ids = [gable.vertex(p, PROPS.uv("wall", u, v)) for p, u, v in
               (((-0.9, 1.4, z), 0, 1), ((0.9, 1.4, z), 1, 1), ((0.0, 2.03, z), 0.5, 0))]
        gable.triangle(*(ids if not flip else ids[::-1]))
    parts.append(gable)
    door = M.loft([(0.0, 0.55, 0.805), (0.0, 0.55, 0.815)], [(0.28, 0.34), (0.28, 0.34)], uv("door"), segments=12,
                  cap_end=0.0)
    parts.append(door)
    for x in (-0.6, 0.6):
        parts.append(M.box((x, 0.95, 0.805), (0.28, 0.28, 0.02), box_uv("window")))
    ramp = M.box((0.0, 0.1, 1.6), (0.7, 0.06, 1.2), box_uv("wood_plank"), rotation=(-9, 0, 0))
    parts.append(ramp)
    return M.merge(*parts)


def coin():
    body = M.loft([(0.0, 0.0, -0.03), (0.0, 0.0, 0.03)], [(0.2, 0.2), (0.2, 0.2)], uv("coin_edge"), segments=16)
    faces = M.Mesh()
    faces.hard = True
    for z, sign in ((0.03, 1), (-0.03, -1)):
        centre = faces.vertex((0.0, 0.0, z), PROPS.uv("coin_face"))
        ring = []
        for j in range(16):
            a = 2 * math.pi * j / 16
            ring.append(faces.vertex((0.2 * math.cos(a), 0.2 * math.sin(a), z),
                                     PROPS.uv("coin_face", 0.5 + 0.5 * math.cos(a), 0.5 - 0.5 * math.sin(a))))
        for j in range(16):
            a, b = ring[j], ring[(j + 1) % 16]
            faces.triangle(centre, a, b) if sign > 0 else faces.triangle(centre, b, a)
    return M.merge(body, faces)


def lily_pad():
    outline = []
    for j in range(14):
        a = 0.35 + (2 * math.pi - 0.7) * j / 13
        outline.append((0.3 * math.cos(a), 0.3 * math.sin(a)))
    outline.append((0.0, 0.0))
    return M.extrude(outline, 0.0, 0.02, lambda x, z: PROPS.uv("lily", 0.5 + x, 0.5 + z))


def water_disc(radius, rings=6, segments=24):
    """The pond's surface: a flat disc in rings, fine enough for a renderer to wave its vertices."""
    m = M.Mesh()
    centre = m.vertex((0.0, 0.0, 0.0), (0.5, 0.5))
    previous = None
    for r in range(1, rings + 1):
        rr = radius * r / rings
        points = [(rr * math.cos(2 * math.pi * j / segments), rr * math.sin(2 * math.pi * j / segments))
                  for j in range(segments)]
        ring = [m.vertex((x, 0.0, z), (x / 4, z / 4)) for x, z in points]  # the ripple texture repeats every 4 m
        for j in range(segments):
            k = (j + 1) % segments
            if previous is None:
                m.triangle(centre, ring[k], ring[j])
            else:
                m.triangle(previous[j], ring[k], ring[j])
                m.triangle(previous[j], previous[k], ring[k])
        previous = ring
    return m


def prop_meshes():
    return {
        "tree_oak": oak(),
        "tree_pine": pine(),
        "rock_large": rock(21, (0.9, 0.6, 0.75)),
        "rock_small": rock(22, (0.35, 0.25, 0.3)),
        "reeds": reeds(),
        "grass_tuft": grass_tuft(),
        "flower": flower(),
        "apple": apple(),
        "pear": pear(),
        "worm": worm(),
        "fish": fish(),
        "wood_log": log_piece(),
        "wood_plank": plank(),
        "stone_block": stone_block(),
        "nest_home": nest(with_eggs=True),
        "nest_new": nest(with_eggs=False),
        "duck_house": duck_house(),
        "coin": coin(),
        "lily_pad": lily_pad(),
    }
