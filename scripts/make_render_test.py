#!/usr/bin/env python3
"""Makes the renderer's test scene, its textures and its material: assets/scenes/render_test.json,
assets/textures/probe_grass.png, probe_dirt.png, probe_leaves.png and assets/models/render_test.mtl (ProbeLeaves).
This script alone writes these files; the world's shared materials stay make_models.py's.

One small outdoor corner with every kind of surface the world renderer draws (sky, textured terrain with a steep
hill and a pond, water, foliage, blob shadows under a box on the ground and a ball above it), laid out so that
the screenshot probes in tests/app know where each one shows. Seeded noise, so every run writes the same files.
Run it again after changing a recipe: python3 scripts/make_render_test.py
"""
import json
import math
import random
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SIZE = 64


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), y from the top row."""
    rows = b"".join(b"\x00" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                     chunk(b"IEND", b""))


def noisy(base, spread, seed):
    rng = random.Random(seed)
    grain = [[rng.uniform(-spread, spread) for _ in range(SIZE)] for _ in range(SIZE)]

    def pixel(x, y):
        d = grain[y][x]
        return tuple(max(0, min(255, round(c * (1 + d)))) for c in base) + (255,)

    return pixel


# Leaf discs on the left half; the right quarter is bare, so a probe there must see what is behind.
LEAVES = [(0.25, 0.5, 0.22), (0.15, 0.2, 0.12), (0.35, 0.8, 0.14), (0.5, 0.45, 0.1)]


def leaves(x, y):
    u, v = (x + 0.5) / SIZE, (y + 0.5) / SIZE
    for cu, cv, r in LEAVES:
        if (u - cu) ** 2 + (v - cv) ** 2 < r * r:
            shade = 0.8 + 0.2 * (1 - math.hypot(u - cu, v - cv) / r)
            return (round(60 * shade), round(150 * shade), round(40 * shade), 255)
    return (60, 150, 40, 0)


# Terrain: samples 1 unit apart from (-12, -4); a steep hill to the right, a pond basin on the left.
SAMPLES_X, SAMPLES_Z = 25, 37
ORIGIN = (-12.0, -4.0)
POND = (-4.0, 8.0, 3.5, 1.2)  # centre x, z, radius, depth


def height(x, z):
    h = min(max(x - 4.0, 0.0) * 1.4, 6.0)
    d = math.hypot(x - POND[0], z - POND[1])
    if d < POND[2]:
        h -= POND[3] * (1 - (d / POND[2]) ** 2)
    return round(h, 3)


def scene():
    heights = [height(ORIGIN[0] + i, ORIGIN[1] + j) for j in range(SAMPLES_Z) for i in range(SAMPLES_X)]
    sky = [0.55, 0.75, 0.92]
    return {"objects": [
        {"id": "camera", "name": "Main Camera", "position": [0, 4, -6], "rotation": [18, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 60, "backgroundColor": sky},
                        {"type": "Sky", "zenithColor": [0.18, 0.42, 0.85], "horizonColor": sky, "exponent": 0.6},
                        {"type": "Fog", "color": sky, "startDistance": 25, "endDistance": 90}]},
        {"id": "sun", "name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "intensity": 0.9}]},
        {"id": "terrain", "name": "Terrain", "position": [ORIGIN[0], 0, ORIGIN[1]],
         "components": [{"type": "TerrainCollider", "samplesX": SAMPLES_X, "samplesZ": SAMPLES_Z, "cellSize": 1,
                         "heights": heights},
                        {"type": "TerrainRenderer", "grassTexture": "probe_grass", "dirtTexture": "probe_dirt",
                         "tileSize": 3, "dirtAngle": 28, "shoreHeight": -0.2}]},
        {"id": "pond", "name": "Pond", "position": [POND[0], -0.3, POND[1]], "scale": [0.75, 1, 0.75],
         "components": [{"type": "MeshRenderer", "mesh": "Grid", "material": "Water"},
                        {"type": "WaterSurface", "waveHeight": 0.06, "waveLength": 2.0, "waveSpeed": 0.7}]},
        {"id": "box", "name": "Red Box", "position": [1.5, 0.5, 5], "rotation": [0, 30, 0],
         "components": [{"type": "MeshRenderer", "mesh": "Box", "material": "Red"},
                        {"type": "BoxCollider"},
                        {"type": "BlobShadow", "radius": 1.1, "opacity": 0.6}]},
        {"id": "ball", "name": "Ball", "position": [-0.5, 2, 6],
         "components": [{"type": "MeshRenderer", "mesh": "Sphere", "color": [0.95, 0.85, 0.2]},
                        {"type": "BlobShadow", "radius": 0.6, "opacity": 0.7}]},
        {"id": "bush", "name": "Bush", "position": [-2.2, 1.1, 3], "rotation": [-90, 0, 0], "scale": [0.2, 1, 0.2],
         "components": [{"type": "MeshRenderer", "mesh": "Plane", "material": "ProbeLeaves"},
                        {"type": "Foliage", "alphaCutoff": 0.5, "swayAmount": 0.05}]},
    ]}


# The bush's leaves: white, so the texture shows as it is; its clear texels are cut out by the foliage pass.
MATERIAL = """# Mallard: the render test's own material, written by scripts/make_render_test.py.

newmtl ProbeLeaves
Kd 1 1 1
map_Kd ../textures/probe_leaves.png
"""


def main():
    (ROOT / "assets" / "models" / "render_test.mtl").write_text(MATERIAL)
    textures = ROOT / "assets" / "textures"
    write_png(textures / "probe_grass.png", SIZE, SIZE, noisy((80, 150, 55), 0.08, 1))
    write_png(textures / "probe_dirt.png", SIZE, SIZE, noisy((130, 95, 60), 0.1, 2))
    write_png(textures / "probe_leaves.png", SIZE, SIZE, leaves)
    text = json.dumps(scene(), indent=1)
    (ROOT / "assets" / "scenes" / "render_test.json").write_text(text + "\n")


if __name__ == "__main__":
    main()
