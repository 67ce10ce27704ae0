#!/usr/bin/env python3
"""Builds the game's models and what places them:

  assets/models/NAME.obj          one mesh per character part and per world piece, plus whole-body files
                                  (duck.obj, scorpion.obj) with every part as a named object, in the rest pose
  assets/models/world.mtl         the shared materials (colour, opacity, texture)
  assets/templates/NAME.json      the characters' model hierarchies and the terrain, to copy into scenes
  assets/scenes/showcase.json     a small scene with every character and piece of the world

Shapes, joints and placements are parameters in scripts/artlib; run again after changing one:
python3 scripts/make_models.py
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from artlib import characters as C  # noqa: E402
from artlib import looks as L  # noqa: E402
from artlib import markers as MK  # noqa: E402
from artlib import mesh as M  # noqa: E402
from artlib import props as P  # noqa: E402
from artlib import terrain as T  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent / "assets"
MODELS = ROOT / "models"

MATERIALS = [
    # name, colour, opacity, texture; the first five are older names the sample scenes and tests use
    ("Grass", (0.36, 0.62, 0.27), 1.0, None),
    ("Water", (0.20, 0.45, 0.70), 0.6, None),
    ("Wood", (0.55, 0.38, 0.22), 1.0, "wood"),
    ("Duck", (1, 1, 1), 1.0, "duck_drake"),
    ("Red", (0.86, 0.08, 0.08), 1.0, None),
    ("DuckSecondLook", (1, 1, 1), 1.0, "duck_teal"),
    ("Mate", (1, 1, 1), 1.0, "duck_brown"),
    ("Duckling", (1, 1, 1), 1.0, "duck_chick"),
    ("RivalDuck", (1, 1, 1), 1.0, "duck_rival"),
    ("Scorpion", (1, 1, 1), 1.0, "scorpion"),
    ("Props", (1, 1, 1), 1.0, "props"),
    ("Terrain", (1, 1, 1), 1.0, "grass"),
    ("Dirt", (1, 1, 1), 1.0, "dirt"),
    ("PondWater", (0.75, 0.9, 1.0), 0.72, "water"),
    ("Glow", (1, 1, 1), 0.28, None),  # the markers' light (artlib/markers.py)
]


def write_materials():
    lines = ["# Mallard: the shared materials of the world, written by scripts/make_models.py.",
             "# Kd colour, d opacity (below 1 is drawn translucent), map_Kd texture."]
    for name, color, opacity, texture in MATERIALS:
        lines += ["", f"newmtl {name}", "Kd " + " ".join(f"{c:g}" for c in color)]
        if opacity < 1.0:
            lines.append(f"d {opacity:g}")
        if texture:
            lines.append(f"map_Kd ../textures/{texture}.png")
    (MODELS / "world.mtl").write_text("\n".join(lines) + "\n")


def write_meshes():
    meshes = {**C.duck_meshes(), **C.insect_meshes(), **P.prop_meshes()}
    meshes["terrain"], meshes["terrain_dirt"] = T.terrain_meshes()
    meshes["pond_water"] = P.water_disc(T.POND_RADIUS + 0.6)
    meshes["stream_water"] = T.stream_water()
    for name, mesh in meshes.items():
        M.write_obj(MODELS / f"{name}.obj", f"Mallard: {name}, written by scripts/make_models.py.", [(name, mesh)])
    # Whole bodies in the rest pose, each part its own object: for looking at a model in one piece.
    duck_parts = C.flatten(C.duck_skeleton(), meshes)
    M.write_obj(MODELS / "duck.obj", "Mallard: the duck in its rest pose, one object per part, facing +z;\n"
                "its feet stand on y = 0. Written by scripts/make_models.py.", duck_parts)
    M.write_obj(MODELS / "scorpion.obj", "Mallard: the insect in its rest pose, one object per part, facing +z.\n"
                "Written by scripts/make_models.py.", C.flatten(C.insect_skeleton(), meshes))
    return meshes


def write_json(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(data, indent=1) + "\n")


def terrain_object():
    return {"name": "Terrain", "position": list(T.ORIGIN),
            "components": [{"type": "MeshRenderer", "mesh": "terrain", "material": "Terrain"},
                           {"type": "TerrainCollider", "samplesX": T.SAMPLES, "samplesZ": T.SAMPLES,
                            "cellSize": T.CELL, "heights": T.heights_cache()}],
            "children": [{"name": "BareGround",
                          "components": [{"type": "MeshRenderer", "mesh": "terrain_dirt", "material": "Dirt"}]}]}


def pond_objects():
    cx, cz = T.POND_CENTRE
    return [
        {"name": "Water", "position": [cx, T.WATER_LEVEL, cz],
         "components": [{"type": "MeshRenderer", "mesh": "pond_water", "material": "PondWater"}]},
    ]


# Seconds a dead body lies before it removes itself, so a long fight does not fill the world with bodies.
DEAD_BODY_SECONDS = 6.0


def dead_body(model):
    # A defeated enemy: a puff of dust and its own sound as it falls.
    model["components"] += [{"type": "DeathAnimSpeed", "destroytime": DEAD_BODY_SECONDS},
                            {"type": "AudioSource", "clip": "enemy_defeat", "playOnAwake": True}]
    model.setdefault("children", []).append(MK.burst([0.85, 0.78, 0.62], "DefeatBurst", (0, 0.3, 0), size=0.2))
    return model


def write_templates():
    templates = {
        "duck_model": L.bird_model("duck", L.duck_animator()),
        "duck_second_model": L.bird_model("duck_second", L.duck_animator()),
        "mate_model": L.bird_model("mate", L.duck_animator()),
        "duckling_model": L.bird_model("duckling", L.duck_animator()),
        "rival_duck_model": L.bird_model("rival", L.duck_animator()),
        "scorpion_model": L.scorpion_model(L.clip_player("Scorpion_idle", L.SCORPION_CLIPS)),
        # The enemy's dead body: it plays its death clip by itself when it appears.
        "scorpion_dead_body": dead_body(L.scorpion_model(L.clip_player("Scorpion_die", ["Scorpion_die"]), "ScorpionDeadBody")),
        "terrain": terrain_object(),
    }
    for name, obj in templates.items():
        write_json(ROOT / "templates" / f"{name}.json", {"object": obj})


def placed(obj, x, z, yaw=0.0, lift=0.0, name=None):
    """obj standing on the ground at (x, z), turned by yaw degrees."""
    out = dict(obj)
    if name:
        out["name"] = name
    out["position"] = [x, round(T.ground_at(x, z) + lift, 3), z]
    if yaw:
        out["rotation"] = [0, yaw, 0]
    return out


def prop(mesh, x, z, yaw=0.0, lift=0.0, scale=None, name=None):
    obj = {"name": name or mesh, "components": [{"type": "MeshRenderer", "mesh": mesh, "material": "Props"}]}
    if scale:
        obj["scale"] = [scale] * 3 if isinstance(scale, (int, float)) else scale
    return placed(obj, x, z, yaw, lift)


def coin(x, z, lift, phase):
    # The coin turns on a looping clip of its child, so it spins without any game code; the root's own turn sets
    # where in the spin each coin is.
    return placed({"name": "Coin", "components": [L.clip_player("Coin_spin", ["Coin_spin"])],
                   "children": [{"name": "Spin",
                                 "components": [{"type": "MeshRenderer", "mesh": "coin", "material": "Props"}]}]},
                  x, z, yaw=phase, lift=lift)


def ui(name, anchor, pivot, position, size, sprite=None, color=(1, 1, 1, 1), extra=(), children=()):
    """A UI element as the scene files write it: anchored at one point of its parent."""
    image = {"type": "Image", "color": dict(zip("rgba", color))}
    if sprite:
        image["sprite"] = sprite
    obj = {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": {"x": anchor[0], "y": anchor[1]},
         "anchorMax": {"x": anchor[0], "y": anchor[1]}, "pivot": {"x": pivot[0], "y": pivot[1]},
         "position": {"x": position[0], "y": position[1]}, "size": {"x": size[0], "y": size[1]}}, image,
        *extra]}
    if children:
        obj["children"] = list(children)
    return obj


def label(name, text, size, font_size, color=(1, 1, 1, 1)):
    return {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
         "size": {"x": 0, "y": 0}, "position": {"x": size, "y": 0}},
        {"type": "Text", "text": text, "fontSize": font_size, "alignment": "middleCenter",
         "color": dict(zip("rgba", color))}]}


def hud():
    """The in-level controls and counters, drawn as a phone game draws them over the world."""
    knob = ui("Knob", (0.5, 0.5), (0.5, 0.5), (0, 0), (110, 110), "joystick_knob")
    knob["id"] = "showcaseKnob"
    stick = ui("Joystick", (0, 0), (0, 0), (50, 40), (250, 250), "joystick_base",
               extra=[{"type": "OnScreenJoystick", "handle": "#showcaseKnob"}], children=[knob])
    action = lambda name, sprite, button, at, size: ui(name, (1, 0), (0.5, 0.5), at, (size, size), sprite,
                                                         extra=[{"type": "OnScreenButton", "buttonName": button}])
    health_fill = ui("Fill", (0, 0.5), (0, 0.5), (6, 0), (228, 30), "loading_bar_fill")
    return {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        ui("Coins", (0, 1), (0, 1), (24, -20), (250, 64), "panel_title", children=[
            ui("CoinIcon", (0, 0.5), (0.5, 0.5), (34, 2), (64, 64), "icon_coin"),
            label("Count", "1200", 30, 34)]),
        ui("Health", (0, 1), (0, 1), (24, -96), (300, 42), "loading_bar_back", children=[health_fill]),
        ui("Pause", (1, 1), (1, 1), (-24, -20), (88, 88), "icon_pause", extra=[{"type": "Button"}]),
        stick,
        action("Attack", "button_attack", "Fire1", (-120, 130), 150),
        action("Special", "button_burst", "Fire2", (-280, 90), 104),
        action("Eat", "button_eat", "Eating", (-250, 230), 104),
        action("Fly", "button_fly", "Jump", (-110, 300), 104),
    ]}


def showcase(camera_at, pitch, field_of_view, with_hud):
    ducks = [
        placed(L.bird_model("rival", L.clip_player("Duck_flapwings", L.DUCK_CLIPS)), -2.4, 2.7, 35, name="RivalDuck"),
        placed(L.bird_model("duck", L.clip_player("Duck_idle", L.DUCK_CLIPS)), -1.25, 3.0, 20, name="Duck"),
        placed(L.bird_model("duck_second", L.clip_player("Duck_walk", L.DUCK_CLIPS)), 0.0, 2.6, -15,
               name="DuckSecondLook"),
        placed(L.bird_model("mate", L.clip_player("Duck_idle", L.DUCK_CLIPS)), 1.2, 3.0, -30, name="Mate"),
        placed(L.bird_model("duckling", L.clip_player("Duck_walk", L.DUCK_CLIPS)), 1.9, 3.9, -50, name="Duckling1"),
        placed(L.bird_model("duckling", L.clip_player("Duck_idle", L.DUCK_CLIPS)), 2.35, 3.35, -20, name="Duckling2"),
        placed(L.bird_model("duckling", L.clip_player("Duck_walk", L.DUCK_CLIPS)), 1.4, 4.4, -10, name="Duckling3"),
        placed(L.scorpion_model(L.clip_player("Scorpion_attack", L.SCORPION_CLIPS), "Scorpion", 1.5), 2.9, 2.0, -35),
        placed(L.scorpion_model(L.clip_player("Scorpion_die", ["Scorpion_die"]), "ScorpionDeadBody", 1.3), 4.4, 0.6,
               -100),
    ]
    world = [
        prop("nest_home", -4.3, 1.0, 10, name="HomeNest"),
        prop("duck_house", -3.2, -4.5, 25, name="NewHome"),
        prop("nest_new", -3.2, -2.6, 0, lift=0.2, scale=0.7, name="NewNest"),
        prop("tree_oak", -7.5, -3.0, 0, name="Oak"),
        prop("tree_oak", 12.0, -6.0, 120, scale=1.2, name="Oak2"),
        prop("tree_pine", 1.5, -7.5, 0, name="Pine"),
        prop("tree_pine", -10.0, 4.0, 40, scale=1.3, name="Pine2"),
        prop("tree_pine", 6.0, -10.0, 10, scale=1.1, name="Pine3"),
        prop("rock_large", -5.5, -0.5, 30, name="Rock"),
        prop("rock_small", 2.8, 0.6, 10, name="Pebble"),
        prop("rock_small", -6.2, 1.2, 80, scale=0.7, name="Pebble2"),
        prop("reeds", 4.3, 4.8, 0, name="Reeds"),
        prop("reeds", 9.5, 3.0, 70, name="Reeds2"),
        prop("reeds", 11.0, 9.0, 30, name="Reeds3"),
        prop("lily_pad", 5.5, 8.5, 20, name="LilyPad"),
        prop("apple", -0.6, 4.2, 0, name="Apple"),
        prop("apple", -0.3, 4.5, 60, name="Apple2"),
        prop("pear", 0.15, 4.3, 0, name="Pear"),
        prop("worm", 0.8, 4.6, 40, name="Worm"),
        prop("fish", 1.5, 5.0, 70, name="Fish"),
        prop("wood_log", -2.0, 4.3, 75, name="Log"),
        prop("wood_plank", -2.6, 4.9, 20, name="Plank"),
        prop("stone_block", -3.4, 4.0, 15, name="Stone"),
        prop("stone_block", -3.55, 4.55, 40, name="Stone2"),
        prop("grass_tuft", -0.9, 5.2, 0), prop("grass_tuft", 2.2, 5.6, 40), prop("grass_tuft", -4.6, 3.2, 80),
        prop("grass_tuft", 4.6, 3.7, 10), prop("grass_tuft", -1.6, 1.4, 0), prop("grass_tuft", 0.9, 1.2, 50),
        prop("flower", -1.9, 5.6, 0), prop("flower", 3.6, 5.2, 30), prop("flower", -5.0, 2.4, 0),
    ]
    coins = [coin(-1.5 + 0.8 * i, 0.6, 0.75 + 0.15 * (i % 2), 100 + 27 * i) for i in range(5)]
    camera = {"id": "camera", "name": "Camera", "position": list(camera_at), "rotation": [pitch, 180, 0],
              "components": [{"type": "Camera", "fieldOfView": field_of_view, "backgroundColor": [0.56, 0.78, 0.96]},
                             {"type": "Fog", "color": [0.7, 0.84, 0.96], "startDistance": 22, "endDistance": 70}]}
    sun = {"id": "sun", "name": "Sun", "rotation": [48, 150, 0],
           "components": [{"type": "Light", "intensity": 1.05, "color": [1.0, 0.96, 0.88],
                           "ambientColor": [0.46, 0.5, 0.58]}]}
    objects = [camera, sun, terrain_object()] + pond_objects() + world + coins + ducks
    return {"objects": objects + ([hud()] if with_hud else [])}


# The wide view of the whole showcase, and a close-up of the characters.
SHOWCASES = {"Showcase": ("showcase.json", (0.0, 2.5, 10.2), 11, 42, True),
             "ShowcaseCloseUp": ("showcase_closeup.json", (0.4, 1.1, 7.4), 6, 44, False)}


def register_scenes():
    build_path = ROOT / "scenes" / "build.json"
    build = json.loads(build_path.read_text())
    for name, (file, *_) in SHOWCASES.items():
        build["scenes"][name] = file
    build_path.write_text(json.dumps(build, indent=4) + "\n")


def main():
    MODELS.mkdir(parents=True, exist_ok=True)
    meshes = write_meshes()
    write_materials()
    write_templates()
    for file, *view in SHOWCASES.values():
        write_json(ROOT / "scenes" / file, showcase(*view))
    register_scenes()
    triangles = sum(len(m.triangles) for m in meshes.values())
    print(f"{len(meshes)} meshes, {triangles} triangles; templates and the showcase scene written")


if __name__ == "__main__":
    main()
