"""What shows the player where to go: over the active checkpoint or goal a glowing ring on the ground, a halo that
bobs above it and a column of light seen from across the map. Plain scene-object dicts; the halo moves by the
looping clip Marker_bob (scripts/make_anims.py), so no game code is involved.
"""

# Colours above 1 stay bright under any level's light: the world shader multiplies them by the light and clamps.
RING_GLOW = 1.6
BEAM_GLOW = 3.0
BEAM_OPACITY = 0.28
BEAM_HEIGHT = 40.0


def _part(name, position, scale, mesh, material, color):
    return {"name": name, "position": list(position), "scale": list(scale),
            "components": [{"type": "MeshRenderer", "mesh": mesh, "material": material, "color": list(color)}]}


def beacon(color, width):
    """The marker of a place `width` across, in the colour of its kind."""
    glow = [min(c * RING_GLOW, RING_GLOW) for c in color]
    beam = [c * BEAM_GLOW for c in color]
    return {"name": "Beacon", "components": [{"type": "ClipPlayer", "clip": "Marker_bob", "clips": ["Marker_bob"],
                                              "playAutomatically": True}],
            "children": [
                _part("Ring", (0, 0.03, 0), (width, 0.03, width), "Cylinder", "Grass", glow),
                _part("Halo", (0, 0.1, 0), (width * 0.8, 0.015, width * 0.8), "Cylinder", "Glow", beam),
                _part("Beam", (0, BEAM_HEIGHT / 2, 0), (width * 0.35, BEAM_HEIGHT, width * 0.35), "Cylinder", "Glow",
                      beam),
            ]}


def burst(color, name="Burst", position=(0, 0, 0), active=True, size=0.14):
    """A short puff of particles where something was eaten, picked up or defeated; it removes itself."""
    out = {"name": name, "position": [round(v, 3) for v in position],
           "components": [{"type": "ParticleSystem", "looping": False, "duration": 0.2, "emissionRate": 120,
                           "startLifetime": 0.7, "startSpeed": 2.6, "coneAngle": 75, "startSize": size,
                           "startColor": list(color), "gravityModifier": 0.6},
                          {"type": "DestroyItSelf", "Time": 2}]}
    if not active:
        out["active"] = False
    return out
