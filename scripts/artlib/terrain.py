"""The world's ground: one heightfield with a flat-ish meadow in the middle, a pond basin and hills around it.

The same heights feed the terrain collider (samples row by row along x, as the physics reads them), the terrain
mesh (split along each cell's (i, j)-(i+1, j+1) diagonal, like the collider) and the heights of everything the
scenes stand on the ground.
"""
import math

from artlib import mesh as M
from artlib.raster import ValueNoise, smoothstep

SAMPLES = 65
CELL = 2.0
ORIGIN = (-(SAMPLES - 1) * CELL / 2, 0.0, -(SAMPLES - 1) * CELL / 2)  # centred on the world's origin
POND_CENTRE = (6.5, 7.5)  # x, z
POND_RADIUS = 6.0
WATER_LEVEL = -0.25
TEXTURE_METRES = 4.0  # the grass texture repeats every 4 m

_noise = ValueNoise(seed=31, period=64)


def height(x, z):
    """Ground height at world (x, z)."""
    rolling = 0.3 * math.sin(x * 0.23) * math.cos(z * 0.19) + 0.25 * math.sin(x * 0.09 + z * 0.13 + 1.0)
    d = math.hypot(x, z)
    hills = smoothstep(16.0, 48.0, d) * (2.0 + 6.0 * _noise.fbm(x / 9.0 + 7.0, z / 9.0 + 3.0, 3))
    pd = math.hypot(x - POND_CENTRE[0], z - POND_CENTRE[1])
    basin = 1.6 * (1.0 - smoothstep(POND_RADIUS * 0.45, POND_RADIUS + 1.5, pd))
    return rolling + hills - basin


def heights():
    """samplesX * samplesZ heights, row by row along x."""
    return [round(height(ORIGIN[0] + i * CELL, ORIGIN[2] + j * CELL), 3)
            for j in range(SAMPLES) for i in range(SAMPLES)]


def ground_at(x, z):
    """The height of the terrain's triangles at (x, z), as the collider sees it (not the smooth function)."""
    hs = heights_cache()
    fx = (x - ORIGIN[0]) / CELL
    fz = (z - ORIGIN[2]) / CELL
    i = min(max(int(math.floor(fx)), 0), SAMPLES - 2)
    j = min(max(int(math.floor(fz)), 0), SAMPLES - 2)
    u, v = fx - i, fz - j

    def h(a, b):
        return hs[(j + b) * SAMPLES + (i + a)]

    if u >= v:  # triangle (i, j), (i+1, j), (i+1, j+1)
        return h(0, 0) + (h(1, 0) - h(0, 0)) * u + (h(1, 1) - h(1, 0)) * v
    return h(0, 0) + (h(1, 1) - h(0, 1)) * u + (h(0, 1) - h(0, 0)) * v


_cache = []


def heights_cache():
    if not _cache:
        _cache.append(heights())
    return _cache[0]


def is_dirt(x, z):
    """Bare ground: the pond's muddy bank and a path from the meadow to the bank, with a ragged edge."""
    wobble = (_noise.fbm(x / 3.0 + 11.0, z / 3.0 + 5.0, 2) - 0.5) * 1.6
    pd = math.hypot(x - POND_CENTRE[0], z - POND_CENTRE[1])
    if pd < POND_RADIUS + 1.0 + wobble:
        return True
    # The path: a gentle curve from the bank towards the middle of the meadow.
    t = min(max((x - 0.0) / POND_CENTRE[0], 0.0), 1.0)
    path_z = POND_CENTRE[1] * t * t - 1.5 * math.sin(t * math.pi)
    return -4.0 < x < POND_CENTRE[0] and abs(z - path_z) < 0.55 + wobble * 0.3


def terrain_meshes():
    """The ground in the terrain object's own space (its origin at sample (0, 0)): grass and dirt, two meshes on the
    collider's own triangles. Cells on the edge of bare ground are cut into sixty-fourths so the edge between them is finer than
    the grid; the pieces stay in the collider's planes, so the ground drawn is the ground walked on."""
    hs = heights_cache()
    grass, dirt = M.Mesh(), M.Mesh()

    def point(i, j):
        return (i * CELL, hs[j * SAMPLES + i], j * CELL)

    def emit(tri):
        cx = sum(p[0] for p in tri) / 3 + ORIGIN[0]
        cz = sum(p[2] for p in tri) / 3 + ORIGIN[2]
        target = dirt if is_dirt(cx, cz) else grass
        ids = [target.vertex(p, ((p[0] + ORIGIN[0]) / TEXTURE_METRES, (p[2] + ORIGIN[2]) / TEXTURE_METRES)) for p in tri]
        target.triangle(*ids)

    def mid(a, b):
        return tuple((x + y) / 2 for x, y in zip(a, b))

    def split(tri, depth):
        if depth == 0:
            return emit(tri)
        p, q, r = tri
        pq, qr, rp = mid(p, q), mid(q, r), mid(r, p)
        for small in ((p, pq, rp), (pq, q, qr), (rp, qr, r), (pq, qr, rp)):
            split(small, depth - 1)

    for j in range(SAMPLES - 1):
        for i in range(SAMPLES - 1):
            a, b, c, d = point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)
            corners = [(p[0] + ORIGIN[0], p[2] + ORIGIN[2]) for p in (a, b, c, d)]
            mixed = len({is_dirt(x, z) for x, z in corners + [((corners[0][0] + corners[2][0]) / 2,
                                                                (corners[0][1] + corners[2][1]) / 2)]}) > 1
            for tri in ((a, c, b), (a, d, c)):
                split(tri, 3 if mixed else 0)
    for m in (grass, dirt):
        merge_shared(m)
    return grass, dirt


def merge_shared(mesh):
    """Shares the vertices that sit at one position, so the ground shades smoothly and the files stay small."""
    index, positions, uvs, remap = {}, [], [], []
    for p, uv in zip(mesh.positions, mesh.uvs):
        key = tuple(round(x, 4) for x in p)
        if key not in index:
            index[key] = len(positions)
            positions.append(p)
            uvs.append(uv)
        remap.append(index[key])
    mesh.positions, mesh.uvs = positions, uvs
    mesh.triangles = [tuple(remap[v] for v in t) for t in mesh.triangles]
