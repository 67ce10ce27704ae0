"""Palette atlases: a texture cut into square cells, one per surface role (a duck's body, its beak, a rock...).

Models map each part into its role's cell with (u, v) in 0..1 across the cell; the texture generators paint each
cell from the same (u, v). Cells are power-of-two sized and aligned, so every mip level keeps them apart, and the
mapping stays inside an inset border so linear filtering never mixes two roles.
"""

INSET = 0.12  # of a cell, left unused on every side


class Atlas:
    def __init__(self, name, columns, rows, cell_pixels, roles, filler=None):
        """roles: by cell, row by row from the top left; None leaves a cell unused. Unused cells are painted like
        the filler role (the first by default), so distant mip levels average to the surface's main colour."""
        assert len(roles) <= columns * rows, name
        self.name, self.columns, self.rows, self.cell = name, columns, rows, cell_pixels
        self.roles = {role: i for i, role in enumerate(roles) if role}
        self.filler = filler or roles[0]

    @property
    def size(self):
        return self.columns * self.cell, self.rows * self.cell

    def cell_of(self, role):
        index = self.roles[role]
        return index % self.columns, index // self.columns

    def uv(self, role, u=0.5, v=0.5):
        """Texture coordinates (OBJ: v up) of (u, v) across the role's cell; v = 0 is the cell's top row."""
        col, row = self.cell_of(role)
        u = min(max(u, 0.0), 1.0)
        v = min(max(v, 0.0), 1.0)
        span = 1.0 - 2 * INSET
        return ((col + INSET + span * u) / self.columns, 1.0 - (row + INSET + span * v) / self.rows)

    def paint(self, image, painters):
        """Fills each role's cell with painters[role](u, v) -> colour, (u, v) as in uv(); u, v run past 0..1
        into the border, which repeats the edge so filtering at the inset sees the same colour."""
        span = 1.0 - 2 * INSET
        by_cell = {index: role for role, index in self.roles.items()}
        for index in range(self.columns * self.rows):
            col, row = index % self.columns, index // self.columns
            paint = painters[by_cell.get(index, self.filler)]
            for py in range(self.cell):
                for px in range(self.cell):
                    u = ((px + 0.5) / self.cell - INSET) / span
                    v = ((py + 0.5) / self.cell - INSET) / span
                    c = paint(min(max(u, 0.0), 1.0), min(max(v, 0.0), 1.0))
                    image.set(col * self.cell + px, row * self.cell + py, c)


# The roles of every feathered character's texture (the duck's looks, the mate, ducklings, the rival). Plumage
# takes the middle and most of the top, so a surface that shows the whole texture shows the bird's main colours.
BIRD = Atlas(
    "bird",
    4,
    4,
    32,
    ["head", "beak", "neck", "foot", "crest", "wing", "body", "nail", "eye", "tail", None],
    filler="body",
)

# The scorpion-like insect.
INSECT = Atlas("insect", 4, 4, 32, ["shell", "segment", "claw", "leg", "sting", "eye", "joint"])

# Every other prop of the world shares one texture, so they draw with one texture binding.
PROPS = Atlas(
    "props",
    8,
    8,
    32,
    [
        "bark", "leaves", "leaves_light", "pine", "pine_dark", "reed", "reed_head", "rock", "stone_block",
        "wood_plank", "wood_end", "log_bark", "straw", "straw_dark", "apple", "apple_leaf", "stem", "pear", "worm",
        "worm_band", "fish", "fish_belly", "fish_fin", "coin", "coin_edge", "coin_face", "roof", "wall", "door",
        "window", "egg", "lily", "flower", "flower_core", "black",
    ],
)
