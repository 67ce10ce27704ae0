#!/usr/bin/env python3
"""Draws the game's icon, a drake's head over pond water on a rounded square, into packaging/icons/mallard_SIZE.png
at every size the desktop's icon theme and the browser's web app manifest ask for.

Each size is drawn from the same shapes in a 0..1 box (scripts/artlib/raster.py), not scaled down from the largest,
so small icons keep crisp edges. Run again after a change: python3 scripts/make_icons.py
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from artlib.raster import (Image, hexcolor, mix, sdf_circle, sdf_ellipse, sdf_polygon, sdf_ring,  # noqa: E402
                           sdf_round_rect, sdf_union, smoothstep)

OUT = Path(__file__).resolve().parent.parent / "packaging" / "icons"
SIZES = (48, 64, 128, 192, 256, 512)


def icon(size):
    img = Image(size, size)
    s = float(size)

    def at(*values):
        return [v * s for v in values]

    def vertical(top, bottom, y0, y1):
        return lambda x, y: mix(top, bottom, smoothstep(y0 * s, y1 * s, y))

    tile = sdf_round_rect(*at(0.04, 0.04, 0.96, 0.96), 0.2 * s)

    def inside_tile(sdf):
        return lambda x, y: max(sdf(x, y), tile(x, y))

    img.fill_sdf(sdf_round_rect(*at(0.04, 0.06, 0.96, 0.98), 0.2 * s), (0, 0, 0, 0.3), soft=max(1.0, s / 96))
    img.fill_sdf(tile, vertical(hexcolor("8fd6f0"), hexcolor("1f6f9e"), 0.04, 0.96))
    for radius, alpha in ((0.30, 0.35), (0.42, 0.2)):
        img.fill_sdf(inside_tile(sdf_ring(*at(0.5, 0.98, radius), max(1.0, 0.025 * s))), (1, 1, 1, alpha))

    # The chest and the white ring at the foot of the neck.
    img.fill_sdf(inside_tile(sdf_ellipse(*at(0.44, 1.04, 0.4, 0.28))), vertical(hexcolor("9c5a34"), hexcolor("5e3018"),
                                                                              0.76, 1.0))
    img.fill_sdf(inside_tile(sdf_ellipse(*at(0.42, 0.79, 0.17, 0.06))), hexcolor("f6f3ea"))

    green = vertical(hexcolor("3fae5c"), hexcolor("0f4a2a"), 0.2, 0.8)
    img.fill_sdf(sdf_polygon([at(0.3, 0.5), at(0.54, 0.5), at(0.6, 0.8), at(0.26, 0.8)]), green)
    img.fill_sdf(sdf_circle(*at(0.43, 0.42, 0.23)), green)
    img.fill_sdf(sdf_ellipse(*at(0.38, 0.3, 0.12, 0.06)), (1, 1, 1, 0.22), soft=max(1.0, s / 64))

    # The bill, pointing right, with its darker nail.
    bill = sdf_union(sdf_polygon([at(0.58, 0.4), at(0.84, 0.45), at(0.84, 0.56), at(0.58, 0.55)]),
                     sdf_ellipse(*at(0.84, 0.505, 0.05, 0.055)))
    img.fill_sdf(bill, vertical(hexcolor("ffd64a"), hexcolor("e09a12"), 0.4, 0.56))
    img.fill_sdf(sdf_ellipse(*at(0.86, 0.47, 0.03, 0.02)), hexcolor("8a6a20"))
    img.fill_sdf(sdf_polygon([at(0.6, 0.5), at(0.86, 0.51), at(0.6, 0.515)]), (0.45, 0.3, 0.05, 0.6))

    img.fill_sdf(sdf_circle(*at(0.5, 0.37, 0.045)), hexcolor("1a1208"))
    img.fill_sdf(sdf_circle(*at(0.515, 0.355, 0.015)), (1, 1, 1, 0.95))
    return img


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        icon(size).write_png(OUT / f"mallard_{size}.png")
        print(f"packaging/icons/mallard_{size}.png  {size}x{size}")


if __name__ == "__main__":
    main()
