"""Low-poly mesh building for the model generators: lofts (smooth tubes through cross sections), boxes, extruded
outlines, and OBJ output. Triangles wind so that (b - a) x (c - a) points out of the surface, as our OBJ reader
expects; +y is up and +z forward, like the game's transforms.
"""
import math


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def normalize(a):
    n = math.sqrt(dot(a, a))
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def rotate_euler(p, degrees):
    """Rotates p by Euler degrees as the scene files do: about z first, then x, then y."""
    ax, ay, az = (math.radians(d) for d in degrees)
    x, y, z = p
    x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
    y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
    x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
    return (x, y, z)


class Mesh:
    def __init__(self):
        self.positions, self.uvs, self.normals = [], [], []
        self.triangles = []  # triples of vertex indices
        self.hard = False  # flat shading: normals of each face, not shared
        self.fixed_normals = False  # normals given (copied from other meshes), not computed

    def vertex(self, position, uv=(0.5, 0.5)):
        self.positions.append(tuple(position))
        self.uvs.append(tuple(uv))
        return len(self.positions) - 1

    def triangle(self, a, b, c):
        self.triangles.append((a, b, c))

    def quad(self, a, b, c, d):
        """a, b, c, d counter-clockwise seen from outside."""
        self.triangle(a, b, c)
        self.triangle(a, c, d)

    def extend(self, other, offset=(0.0, 0.0, 0.0), rotation=(0.0, 0.0, 0.0)):
        """Appends other, rotated then moved (its shading kept by baking its normals)."""
        base = len(self.positions)
        for p, uv, n in zip(other.positions, other.uvs, other.vertex_normals()):
            self.positions.append(add(rotate_euler(p, rotation), offset))
            self.uvs.append(uv)
            self.normals.append(rotate_euler(n, rotation))
        for a, b, c in other.triangles:
            self.triangles.append((a + base, b + base, c + base))
        self.fixed_normals = True
        return self

    def vertex_normals(self):
        """Smooth normals: area-weighted face normals summed over every vertex at the same position (so seams of
        a loft do not show); with `hard`, each face's own normal (vertices must then not be shared)."""
        if self.fixed_normals:
            return self.normals
        face = [cross(sub(self.positions[b], self.positions[a]), sub(self.positions[c], self.positions[a]))
                for a, b, c in self.triangles]
        if self.hard:
            out = [(0.0, 1.0, 0.0)] * len(self.positions)
            for (a, b, c), n in zip(self.triangles, face):
                for v in (a, b, c):
                    out[v] = normalize(n)
            return out
        key = [tuple(round(x, 5) for x in p) for p in self.positions]
        sums = {}
        for (a, b, c), n in zip(self.triangles, face):
            for v in (a, b, c):
                sums[key[v]] = add(sums.get(key[v], (0.0, 0.0, 0.0)), n)
        return [normalize(sums[k]) for k in key]

    def obj_lines(self, name, index_base=1):
        """The OBJ statements of this mesh as object `name`, with vertex indices starting at index_base."""
        lines = [f"o {name}"]
        lines += [f"v {p[0]:.4f} {p[1]:.4f} {p[2]:.4f}" for p in self.positions]
        lines += [f"vt {uv[0]:.4f} {uv[1]:.4f}" for uv in self.uvs]
        lines += [f"vn {n[0]:.4f} {n[1]:.4f} {n[2]:.4f}" for n in self.vertex_normals()]
        lines += ["f " + " ".join(f"{i + index_base}/{i + index_base}/{i + index_base}" for i in t)
                  for t in self.triangles]
        return lines


def write_obj(path, header, parts):
    """Writes named meshes [(name, mesh)] to one OBJ file, each as its own object."""
    lines = [f"# {line}" for line in header.splitlines()]
    base = 1
    for name, mesh in parts:
        lines += mesh.obj_lines(name, base)
        base += len(mesh.positions)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def loft(path, radii, uv, segments=10, up_hint=(0.0, 1.0, 0.0), cap_start=None, cap_end=None):
    """A tube through cross sections: ellipse i is centred on path[i], perpendicular to the path, with radii[i] =
    (side, up). uv(u, v) gives texture coordinates for u along the path (0..1) and v around the section (0 at the
    top, 0.5 underneath). cap_start / cap_end: how far past the ends the closing point lies (None: open end)."""
    mesh = Mesh()
    n = len(path)
    rings = []
    for i, p in enumerate(path):
        t = normalize(sub(path[min(i + 1, n - 1)], path[max(i - 1, 0)]))
        side = normalize(cross(up_hint, t))
        up = cross(t, side)
        rx, ry = radii[i]
        ring = []
        for j in range(segments + 1):
            a = 2 * math.pi * j / segments + math.pi / 2  # j = 0 at the top
            offset = add(scale(side, -math.cos(a) * rx), scale(up, math.sin(a) * ry))
            ring.append(mesh.vertex(add(p, offset), uv(i / (n - 1), j / segments)))
        rings.append((ring, t))
    for i in range(n - 1):
        r0, r1 = rings[i][0], rings[i + 1][0]
        for j in range(segments):
            mesh.triangle(r0[j], r0[j + 1], r1[j])
            mesh.triangle(r0[j + 1], r1[j + 1], r1[j])
    if cap_start is not None:
        ring, t = rings[0]
        pole = mesh.vertex(sub(path[0], scale(t, cap_start)), uv(0.0, 0.5))
        for j in range(segments):
            mesh.triangle(ring[j + 1], ring[j], pole)
    if cap_end is not None:
        ring, t = rings[-1]
        pole = mesh.vertex(add(path[-1], scale(t, cap_end)), uv(1.0, 0.5))
        for j in range(segments):
            mesh.triangle(ring[j], ring[j + 1], pole)
    # Whether the winding above points out depends on the path's direction: fix it once by the volume's sign.
    if signed_volume(mesh) < 0:
        mesh.triangles = [(a, c, b) for a, b, c in mesh.triangles]
    return mesh


def signed_volume(mesh):
    total = 0.0
    for a, b, c in mesh.triangles:
        total += dot(mesh.positions[a], cross(mesh.positions[b], mesh.positions[c]))
    return total / 6.0


def ellipsoid(centre, radii, uv, segments=10, rings=7, axis="z"):
    """An ellipsoid as a loft along one of its axes; radii (x, y, z)."""
    rx, ry, rz = radii
    length = {"z": rz, "y": ry, "x": rx}[axis]
    path, sections = [], []
    for i in range(1, rings):
        a = math.pi * i / rings
        s, c = math.sin(a), -math.cos(a)
        if axis == "z":
            path.append(add(centre, (0.0, 0.0, c * rz)))
            sections.append((rx * s, ry * s))
        elif axis == "y":
            path.append(add(centre, (0.0, c * ry, 0.0)))
            sections.append((rx * s, rz * s))
        else:
            path.append(add(centre, (c * rx, 0.0, 0.0)))
            sections.append((rz * s, ry * s))
    cap = length * (1 - math.cos(math.pi / rings))
    hint = (0.0, 0.0, 1.0) if axis == "y" else (0.0, 1.0, 0.0)
    return loft(path, sections, uv, segments, hint, cap_start=cap, cap_end=cap)


def box(centre, size, uv, rotation=(0.0, 0.0, 0.0)):
    """A box with flat faces; uv(face, u, v) for face 0..5 (+x, -x, +y, -y, +z, -z)."""
    mesh = Mesh()
    mesh.hard = True
    hx, hy, hz = (s / 2 for s in size)
    faces = [
        ((1, 0, 0), (0, 0, -1), (0, 1, 0)),
        ((-1, 0, 0), (0, 0, 1), (0, 1, 0)),
        ((0, 1, 0), (1, 0, 0), (0, 0, -1)),
        ((0, -1, 0), (1, 0, 0), (0, 0, 1)),
        ((0, 0, 1), (1, 0, 0), (0, 1, 0)),
        ((0, 0, -1), (-1, 0, 0), (0, 1, 0)),
    ]
    for f, (n, u_axis, v_axis) in enumerate(faces):
        corners = []
        for su, sv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            p = tuple(n[k] * (hx, hy, hz)[k] + su * u_axis[k] * (hx, hy, hz)[k] + sv * v_axis[k] * (hx, hy, hz)[k]
                      for k in range(3))
            p = add(rotate_euler(p, rotation), centre)
            corners.append(mesh.vertex(p, uv(f, (su + 1) / 2, (1 - sv) / 2)))
        mesh.quad(*corners)
    if signed_volume(mesh) < 0:
        mesh.triangles = [(a, c, b) for a, b, c in mesh.triangles]
    return mesh


def extrude(outline, bottom, top, uv):
    """A flat slab: outline [(x, z)] counter-clockwise seen from above, from height bottom to top; hard edges.
    uv(x, z) maps the outline's points (sides reuse the uv of their top edge)."""
    mesh = Mesh()
    mesh.hard = True
    n = len(outline)
    cx = sum(p[0] for p in outline) / n
    cz = sum(p[1] for p in outline) / n
    for y, flip in ((top, False), (bottom, True)):
        centre = mesh.vertex((cx, y, cz), uv(cx, cz))
        ring = [mesh.vertex((x, y, z), uv(x, z)) for x, z in outline]
        for i in range(n):
            a, b = ring[i], ring[(i + 1) % n]
            mesh.triangle(centre, a, b) if not flip else mesh.triangle(centre, b, a)
    for i in range(n):
        (x0, z0), (x1, z1) = outline[i], outline[(i + 1) % n]
        a = mesh.vertex((x0, bottom, z0), uv(x0, z0))
        b = mesh.vertex((x1, bottom, z1), uv(x1, z1))
        c = mesh.vertex((x1, top, z1), uv(x1, z1))
        d = mesh.vertex((x0, top, z0), uv(x0, z0))
        mesh.quad(a, b, c, d)
    if signed_volume(mesh) < 0:
        mesh.triangles = [(a, c, b) for a, b, c in mesh.triangles]
    return mesh


def merge(*meshes):
    out = Mesh()
    for m in meshes:
        out.extend(m)
    return out
