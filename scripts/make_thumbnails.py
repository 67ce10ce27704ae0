#!/usr/bin/env python3
"""Makes the level selection's pictures, assets/sprites/level_thumb_N.png for the twenty levels, from each level's own
start view as the game draws it: the game (a desktop build) plays the level scene at level N with the autoplayer
for a fixed number of frames at a fixed step, the middle of that frame (clear of the HUD) is cut out, shrunk and
given rounded corners. Run again after a level's look changes:

  python3 scripts/make_thumbnails.py [path/to/mallard]     (default: build/release/src/app/mallard)

The pictures are what this machine's GL draws; they are committed, like every generated asset.
"""
import os
import sqlite3
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from artlib.raster import Image, read_png, sdf_round_rect  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "sprites"
LEVELS = 20
FRAMES = 150  # 2.5 s in: the opening view or caption of the level, the duck at its spawn
CUT = (376, 180, 528, 396)  # x, y, width, height of the 1280x720 frame: under the HUD's top rows, over captions
SHRINK = 4  # to 132x99, the shape of the level buttons
CORNER = 10


def settings(path, level):
    """A settings store that starts the level scene at `level`, past the first-run tutorial."""
    with sqlite3.connect(path) as db:
        db.execute("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL "
                   "CHECK (value BETWEEN -2147483648 AND 2147483647)) STRICT, WITHOUT ROWID")
        db.executemany("INSERT INTO settings VALUES (?, ?)",
                       [("Level", level), ("SavedLevel", level), ("Tutorial", 1), ("Settings.GraphicsQuality", 3)])


def screenshot(game, level, folder):
    store, picture = folder / f"settings{level}.db", folder / f"level{level}.png"
    settings(store, level)
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    subprocess.run([str(game), "--scene", "MainScene", "--settings", str(store), "--autoplay", "--levels", "1",
                    "--frames", str(FRAMES), "--screenshot", str(picture)], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return picture


def thumbnail(frame):
    x0, y0, width, height = CUT
    out = Image(width // SHRINK, height // SHRINK)
    corners = sdf_round_rect(0, 0, out.width, out.height, CORNER)
    for y in range(out.height):
        for x in range(out.width):
            total = [0.0, 0.0, 0.0]
            for dy in range(SHRINK):
                row = (y0 + y * SHRINK + dy) * frame.width
                for dx in range(SHRINK):
                    p = frame.pixels[row + x0 + x * SHRINK + dx]
                    total = [t + c for t, c in zip(total, p)]
            inside = min(max(0.5 - corners(x + 0.5, y + 0.5), 0.0), 1.0)
            out.set(x, y, [t / (SHRINK * SHRINK) for t in total] + [inside])
    return out


def main():
    game = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build" / "release" / "src" / "app" / "mallard"
    if not game.exists():
        raise SystemExit(f"make_thumbnails.py: no game at {game}; build it first (cmake --build --preset release)")
    with tempfile.TemporaryDirectory() as tmp:
        with ThreadPoolExecutor(max_workers=4) as pool:
            pictures = list(pool.map(lambda n: screenshot(game, n, Path(tmp)), range(LEVELS)))
        for level, picture in enumerate(pictures):
            thumb = thumbnail(read_png(picture))
            thumb.write_png(OUT / f"level_thumb_{level}.png")
            print(f"assets/sprites/level_thumb_{level}.png  {thumb.width}x{thumb.height}")


if __name__ == "__main__":
    main()
