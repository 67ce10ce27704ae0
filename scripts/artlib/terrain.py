"""The world's ground: one heightfield with a meadow and the pond's basin in the middle, the hills with the lookout in
the south-west, a stream cut down from its spring in the north-east to the pond, the new home's level glade in the
north-west, and a ring of hills at the border that closes the world.

The same heights feed the terrain collider (samples row by row along x, as the physics reads them), the terrain
mesh (split along each cell's (i, j)-(i+1, j+1) diagonal, like the collider) and the heights of everything the
scenes stand on the ground.
"""
import math

from artlib import mesh as M
from artlib.raster import ValueNoise, smoothstep

SAMPLES = 81
CELL = 2.0
ORIGIN = (-(SAMPLES - 1) * CELL / 2, 0.0, -(SAMPLES - 1) * CELL / 2)  # centred on the world's origin
POND_CENTRE = (6.5, 7.5)  # x, z
POND_RADIUS = 6.0
WATER_LEVEL = -0.25
TEXTURE_METRES = 4.0  # the grass texture repeats every 4 m

# The landmarks a player steers by, around the meadow and the pond in the middle (x east, z north).
OLD_NEST = (-6.0, -6.0)
NEW_HOME = (-40.0, 40.0)  # a quiet glade in the north-west, far from the old nest
LOOKOUT = (-42.0, -40.0)  # the top of the hills in the south-west
HILL_RADIUS = 24.0
HILL_HEIGHT = 9.0
WOOD = (36.0, -32.0)  # the wood's middle, in the south-east
WOOD_RADIUS = 20.0
ORCHARD = (42.0, 12.0)  # fruit trees on the east slope
# The stream: from its spring in the north-east hills down to the pond's north-east bank.
STREAM = [(48.0, 58.0), (40.0, 44.0), (30.0, 34.0), (22.0, 24.0), (14.0, 16.0), (10.5, 12.0)]
STREAM_WIDTH = 3.0
STREAM_DEPTH = 0.7
EDGE_RISE_START = 60.0  # the ground rises into a ring of hills from here to the terrain's border

_noise = ValueNoise(seed=31, period=64)


def stream_distance(x, z):
    """Distance from (x, z) to the stream's middle line, and how far along it (0 at the spring, 1 at the pond)."""
    best, along, total = 1e9, 0.0, 0.0
    lengths = [math.dist(a, b) for a, b in zip(STREAM, STREAM[1:])]
    whole = sum(lengths)
    for (a, b), length in zip(zip(STREAM, STREAM[1:]), lengths):
        ax, az = a
        dx, dz = b[0] - ax, b[1] - az
        t = min(max(((x - ax) * dx + (z - az) * dz) / (length * length), 0.0), 1.0)
        d = math.hypot(x - ax - dx * t, z - az - dz * t)
        if d < best:
            best, along = d, (total + t * length) / whole
        total += length
    return best, along


def uncut(x, z):
    """The ground before the stream cuts its bed."""
    rolling = 0.3 * math.sin(x * 0.23) * math.cos(z * 0.19) + 0.25 * math.sin(x * 0.09 + z * 0.13 + 1.0)
    d = math.hypot(x, z)
    # Low rises beyond the meadow, higher hills in the south-west and a ring of hills that closes the world.
    swell = smoothstep(16.0, 48.0, d) * (1.0 + 2.5 * _noise.fbm(x / 9.0 + 7.0, z / 9.0 + 3.0, 3))
    hd = math.hypot(x - LOOKOUT[0], z - LOOKOUT[1])
    hill = HILL_HEIGHT * (1.0 - smoothstep(0.0, HILL_RADIUS, hd)) * (0.85 + 0.3 * _noise.fbm(x / 6.0, z / 6.0, 2))
    # The lookout stands on a level top, wide enough to fight on.
    hill = max(hill, HILL_HEIGHT * 0.92 * (1.0 - smoothstep(6.0, 9.0, hd)))
    spring = 5.0 * (1.0 - smoothstep(0.0, 16.0, math.hypot(x - 54.0, z - 62.0)))
    edge = max(abs(x), abs(z))
    ring = smoothstep(EDGE_RISE_START, (SAMPLES - 1) * CELL / 2, edge) * 12.0
    # The new home's glade is level.
    glade = 1.0 - smoothstep(6.0, 12.0, math.hypot(x - NEW_HOME[0], z - NEW_HOME[1]))
    pd = math.hypot(x - POND_CENTRE[0], z - POND_CENTRE[1])
    basin = 1.6 * (1.0 - smoothstep(POND_RADIUS * 0.45, POND_RADIUS + 1.5, pd))
    return (rolling + swell) * (1.0 - 0.8 * glade) + hill + spring + ring - basin


def height(x, z):
    """Ground height at world (x, z)."""
    d, _ = stream_distance(x, z)
    bed = STREAM_DEPTH * (1.0 - smoothstep(STREAM_WIDTH * 0.3, STREAM_WIDTH, d))
    return uncut(x, z) - bed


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
    if stream_distance(x, z)[0] < STREAM_WIDTH * 0.75 + wobble * 0.4:
        return True
    # The path: a gentle curve from the bank towards the middle of the meadow.
    t = min(max((x - 0.0) / POND_CENTRE[0], 0.0), 1.0)
    path_z = POND_CENTRE[1] * t * t - 1.5 * math.sin(t * math.pi)
    if -4.0 < x < POND_CENTRE[0] and abs(z - path_z) < 0.55 + wobble * 0.3:
        return True
    # Worn tracks from the old nest to the hills, the wood and the new home's glade.
    return any(_near_track(x, z, OLD_NEST, end) < 0.7 + wobble * 0.3 for end in TRACKS)


TRACKS = [(LOOKOUT[0] + 5.0, LOOKOUT[1] + 5.0), (WOOD[0] - 12.0, WOOD[1] + 8.0), (NEW_HOME[0] + 6.0, NEW_HOME[1] - 6.0)]


def _near_track(x, z, a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    t = min(max(((x - a[0]) * dx + (z - a[1]) * dz) / (dx * dx + dz * dz), 0.0), 1.0)
    # A lazy bend, so the tracks do not run ruler-straight.
    bend = 2.5 * math.sin(t * math.pi)
    return math.hypot(x - a[0] - dx * t + bend * dz / math.hypot(dx, dz), z - a[1] - dz * t - bend * dx / math.hypot(dx, dz))


def stream_water():
    """The stream's surface in world x and z (heights from the ground before the bed was cut): a strip along its
    middle line, a little below the banks, falling with the ground toward the pond."""
    m = M.Mesh()
    half = STREAM_WIDTH * 0.55
    points = []
    for a, b in zip(STREAM, STREAM[1:]):
        n = max(1, int(math.dist(a, b) // 1.5))
        points += [(a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n) for i in range(n)]
    points.append(STREAM[-1])
    previous = None
    for k, (x, z) in enumerate(points):
        nx, nz = points[min(k + 1, len(points) - 1)]
        px, pz = points[max(k - 1, 0)]
        tx, tz = nx - px, nz - pz
        length = math.hypot(tx, tz)
        sx, sz = -tz / length * half, tx / length * half
        y = max(uncut(x, z) - STREAM_DEPTH * 0.45, WATER_LEVEL)
        left = m.vertex((x + sx, y, z + sz), ((x + sx) / TEXTURE_METRES, (z + sz) / TEXTURE_METRES))
        right = m.vertex((x - sx, y, z - sz), ((x - sx) / TEXTURE_METRES, (z - sz) / TEXTURE_METRES))
        if previous:
            m.triangle(previous[0], left, right)
            m.triangle(previous[0], right, previous[1])
        previous = (left, right)
    return m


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
