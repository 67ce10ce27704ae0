#!/usr/bin/env python3
"""Builds the level scene "MainScene" from the per-level description below:

  assets/scenes/main_scene.json          the manager object, the duck, the mate, the cameras, the controls and
                                         every panel, one outdoor world, and twenty level content roots
  assets/templates/duck_dead_body.json   what the duck leaves when it dies (rival_dead_body.json: a rival duck)

The special attack's feather and its hit sparks are the shared templates feather_shot and hit_spark. The world's
ground and the characters come from scripts/artlib; change a level in LEVELS and run again:
python3 scripts/make_level_scene.py
"""
import json
import math
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from artlib import lights as LT  # noqa: E402
from artlib import looks as L  # noqa: E402
from artlib import markers as MK  # noqa: E402
from artlib import terrain as T  # noqa: E402
import make_models as MM  # noqa: E402
from artlib.hud import (FULL, TOP as HUD_TOP, TUTORIAL, WHITE, controls, drink_canvas, hud, image, label,  # noqa: E402
                        progress_component, rect, result_component, tutorial)

ROOT = Path(__file__).resolve().parent.parent / "assets"

# The water trigger puts the swimming duck's model at y = -2.4, so the world stands where that height is just under
# the pond's surface: the whole ground is lowered by WORLD_Y, and an unseen floor at SWIM_Y carries the swimmer.
WORLD_Y = -1.85
SWIM_Y = -2.4
WATER_Y = round(T.WATER_LEVEL + WORLD_Y, 3)
POND = T.POND_CENTRE
HOME = T.OLD_NEST
NEW_HOME = T.NEW_HOME
SWIM_FLOOR = 13.0  # the side of the unseen square floor the swimmers float on
EDGE = 70.0  # the invisible walls stand this far from the middle on each side, where the ring of hills rises
SKY = [0.56, 0.78, 0.96]

# Feel of the game, values the code leaves to the scene. With flight the duck's gravity is 300 on every grounded
# frame, so the jump must be above it to lift at all: 320 gives a one-frame lift of 20 units per second, a short
# hop, and the same hop in the levels without flight, whose gravity stays at the scene's 300. A peck is a sphere cast
# 0.3 above the feet with the capsule's radius: a slim capsule and a reach of 1 keep it clear of the rising ground in
# front, so on the rolling meadow pecks meet the enemy rather than the grass.
DUCK = {"speed": 5.0, "jumpSpeed": 320.0, "gravity": 300.0, "walkSpeed": 4.0, "climbSpeed": 3.0,
        "health": 100, "attackDamage": 25, "attackwait": 0.7, "hitRange": 1}
# Enemies, as they come in the first fight; later fights make them tougher (FIGHTS). An insect goes for the food
# stock, not the duck.
ENEMIES = {
    "scorpion": {"health": 100, "damage": 6, "attackwait": 1.6, "speed": 3, "detect": 12, "reach": 2, "scale": 1.6},
    "insect": {"health": 290, "damage": 0, "attackwait": 2.0, "speed": 1, "detect": 45, "reach": 1, "scale": 1.2},
    "rival": {"health": 180, "damage": 8, "attackwait": 1.5, "speed": 3, "detect": 14, "reach": 2, "scale": 1.0},
}
# The fight levels grow harder: per level, the enemies' health (times their kind's), damage and seconds between
# strikes. A duck that stands still is killed in each of them; one that lets two enemies strike at once is hurt fast.
FIGHTS = {2: (0.75, 4, 2.0), 4: (1.0, 7, 1.5), 8: (1.1, 8, 1.4), 11: (2.8, 9, 1.35), 14: (1.2, 10, 1.3),
          17: (1.3, 11, 1.2), 19: (1.7, 12, 1.1)}
TIME_COUNT = 80  # seconds of the level timer: level 5 is lost when it runs out, the others won

# The twenty levels, as a designer reads them; each leads through a part of the world the one before it did not use.
# "spawn": (x, z, what the duck faces); "opening": the points (x, z) the opening camera glides from and to (levels
# with an opening cut scene); "intro": the caption of the level's own cut scene, which raises the objective panel in
# the levels without one. Content, in the order it is placed:
#   ("eat"|"pick"|"drink", kind, [(x, z), ...])  a chain of action checkpoints with the action button; "eat" and
#                                               "drink" are feeding spots, "pick" collects the item
#   ("pass", kind, [(x, z, height), ...])       a chain of markers passed through, coins or rings, some in the air
#   ("trail", [(x, z), ...])                    rings on the ground that lead on; the last shows a sparkle where it
#                                               ends rather than winning
#   ("goal", name, (x, z))                      a goal zone; a chain before it reveals it at its end
#   ("enemies", kind, [(x, z), ...], options)   enemies; "quest": they count for the level's kills, "late": the third
#                                               shows once one kill is left; "target": what they go for; "hunt": how
#                                               far they see the duck; "speed": how fast they come; "group": they
#                                               come when the chain before ends
#   ("followers", [(x, z), ...])                ducklings that follow the duck
#   ("props", [(mesh, x, z), ...])              things that stand in the level only
LEVELS = [
    # The meadow south of the old nest.
    {"spawn": (4.0, -12.0, (-4.0, -18.0)), "intro": "Hungry? Peck the food.",
     "content": [("eat", "apple", [(-4.0, -18.0), (-13.0, -15.0), (-24.0, -6.0), (-11.0, 4.0), (-2.0, 0.0)])]},
    # Over the pond and up the stream's mouth.
    {"spawn": (2.0, -3.0, (5.0, 3.0)), "intro": "Take off and catch the coins.",
     "content": [("pass", "coin", [(5.0, 3.0, 3.0), (10.0, 6.0, 4.0), (12.0, 12.0, 5.0), (6.0, 15.0, 5.0),
                                   (0.0, 10.0, 4.5), (10.0, 18.0, 5.0), (18.0, 22.0, 5.5), (24.0, 30.0, 6.0), (32.0, 38.0, 6.0),
                                   (40.0, 45.0, 6.0), (45.0, 53.0, 5.5), (38.0, 60.0, 6.0), (28.0, 56.0, 5.0)])]},
    # The foot of the hills, then up the track to the lookout: scorpions come down at the duck across the meadow, two
    # more keep the top; the rings lead the way up.
    {"spawn": (-10.0, -8.0, (-18.0, -16.0)), "intro": "Scorpions! Peck them first.",
     "content": [("enemies", "scorpion", [(-19.0, -17.0), (-14.0, -21.0)], {"quest": True, "hunt": 20}),
                 ("trail", [(-25.0, -23.0), (-33.0, -31.0)]),
                 ("enemies", "scorpion", [(-42.0, -39.0)], {"quest": True, "hunt": 9})]},
    # Into the wood for logs, and back to the old nest.
    {"spawn": (4.0, -10.0, (22.0, -22.0)), "opening": ((-4.0, 0.0), (16.0, -18.0)),
     "content": [("pick", "wood", [(22.0, -22.0), (32.0, -28.0), (42.0, -38.0), (30.0, -40.0)]),
                 ("goal", "Home", HOME)]},
    # Up the stream to the duck in danger among the reeds.
    {"spawn": (15.0, 13.0, (24.0, 22.0)), "opening": ((8.0, 4.0), (22.0, 24.0)),
     "content": [("props", [("mate_in_danger", 36.0, 40.0)]),
                 ("enemies", "scorpion", [(25.0, 22.0), (20.0, 29.0), (38.0, 37.0)],
                  {"quest": True, "late": True, "hunt": 26}),
                 ("trail", [(27.0, 31.0), (32.0, 36.0)]),
                 ("enemies", "scorpion", [(36.0, 46.0)], {"quest": True, "group": True, "hunt": 22})]},
    # The food stock under the orchard's trees; the insects come out of the wood and the hills.
    {"spawn": (24.0, 4.0, (40.0, 10.0)), "opening": ((16.0, -4.0), (36.0, 8.0)),
     "content": [("props", [("food_stock", 40.0, 10.0)]),
                 ("enemies", "insect", [(30.0, -16.0), (56.0, -6.0), (24.0, 46.0), (22.0, 28.0), (60.0, 26.0), (48.0, -20.0)],
                  {"quest": True, "late": True, "target": "FoodStock"})]},
    # Worms in the damp ground at the foot of the hills, for the partner at the old nest.
    {"spawn": (-10.0, -20.0, (-20.0, -30.0)), "opening": ((-2.0, -12.0), (-18.0, -26.0)),
     "content": [("props", [("partner_at_nest", HOME[0], HOME[1])]),
                 ("pick", "worm", [(-20.0, -30.0), (-30.0, -24.0), (-38.0, -16.0), (-40.0, -4.0), (-30.0, -2.0), (-18.0, -4.0)]), ("goal", "Partner", HOME)]},
    # Down from the hills to the pond: worms hunted on the way, a drink at the bank, then fish.
    {"spawn": (-28.0, -14.0, (-18.0, -8.0)), "intro": "Hunt, drink, then dive for fish.",
     "content": [("eat", "worm", [(-18.0, -8.0), (-8.0, 2.0)]), ("drink", "water", [(2.5, 5.0)]),
                 ("eat", "fish", [(5.0, 7.0), (8.0, 9.5), (7.0, 5.0), (9.0, 8.0), (4.5, 10.0)])]},
    # The wood: scorpions come out of the trees, more at its heart.
    {"spawn": (18.0, -12.0, (36.0, -32.0)), "opening": ((10.0, -4.0), (26.0, -22.0)),
     "content": [("enemies", "scorpion", [(27.0, -21.0), (21.0, -26.0)], {"quest": True, "hunt": 24}),
                 ("trail", [(30.0, -30.0), (38.0, -34.0)]),
                 ("enemies", "scorpion", [(44.0, -40.0), (36.0, -44.0), (47.0, -31.0)],
                  {"quest": True, "group": True, "hunt": 22})]},
    # Up the hills to the lookout, then rings in the air back down over the valley.
    {"spawn": (-20.0, -18.0, (-28.0, -26.0)), "opening": ((-12.0, -10.0), (-30.0, -28.0)),
     "content": [("pass", "ring", [(-28.0, -26.0, 0.0), (-35.0, -33.0, 0.0), (-41.0, -39.0, 0.0),
                                   (-34.0, -48.0, 5.0), (-24.0, -50.0, 6.0), (-12.0, -44.0, 6.0), (-4.0, -34.0, 5.0),
                                   (4.0, -24.0, 4.5), (-2.0, -14.0, 4.0), (-12.0, -10.0, 3.5)])]},
    # Fruit from the orchard on the east slope, for the ducklings at the old nest.
    {"spawn": (2.0, -4.0, (34.0, 16.0)), "intro": "The ducklings are hungry.",
     "content": [("followers_idle", [(HOME[0] + 0.8, HOME[1]), (HOME[0] - 0.6, HOME[1] + 0.6),
                                     (HOME[0], HOME[1] - 0.8)]),
                 ("pick", "fruit", [(34.0, 16.0), (44.0, 6.0), (48.0, 18.0)]), ("goal", "Home", HOME)]},
    # Back from the wood: a rival duck has come to the old nest and comes on to meet the duck.
    {"spawn": (43.0, -34.0, (30.0, -24.0)), "opening": ((52.0, -44.0), (34.0, -28.0)),
     "content": [("trail", [(30.0, -24.0), (14.0, -12.0)]),
                 ("enemies", "rival", [(-6.0, -8.0)], {"quest": True, "hunt": 62, "speed": 2})]},
    # Branches in the north meadow, stones by the glade, and the new home built there.
    {"spawn": (-6.0, 4.0, (-18.0, 12.0)), "intro": "Gather wood and stones.",
     "content": [("pick", "wood", [(-18.0, 12.0), (-28.0, 4.0), (-36.0, 0.0)]), ("pick", "stone", [(-44.0, 14.0), (-52.0, 28.0), (-50.0, 44.0)]),
                 ("build", "house", [(NEW_HOME[0] + 2.0, NEW_HOME[1] - 2.0)])]},
    # The family follows the duck along the track from the old nest to the new home.
    # The family waits at the pond's east bank; it follows the duck round the pond's south side and up to the glade.
    {"spawn": (HOME[0] + 2.0, HOME[1] - 4.0, (19.0, 3.0)), "opening": ((2.0, -14.0), (12.0, 0.0)),
     "content": [("followers", [(21.0, 4.0), (20.0, 5.5), (22.0, 5.0)]),
                 ("pass", "ring", [(19.0, 3.0, 0.0), (8.0, -3.0, 0.0), (-4.0, 4.0, 0.0), (-16.0, 20.0, 0.0),
                                   (-30.0, 34.0, 0.0)]),
                 ("new_home",), ("goal", "NewHome", (NEW_HOME[0] + 2.0, NEW_HOME[1] - 2.0))]},
    # The wood again, years on: scorpions and a rival duck.
    {"spawn": (16.0, -8.0, (36.0, -32.0)), "opening": ((8.0, 0.0), (24.0, -18.0)),
     "content": [("new_home",), ("enemies", "scorpion", [(25.0, -17.0), (19.0, -23.0)], {"quest": True, "hunt": 24}),
                 ("trail", [(30.0, -28.0), (38.0, -34.0)]),
                 ("enemies", "rival", [(45.0, -40.0)], {"quest": True, "group": True, "hunt": 22})]},
    # Apples from the orchard, carried all the way to the family at the new home.
    {"spawn": (28.0, 4.0, (38.0, 16.0)), "opening": ((20.0, -4.0), (36.0, 12.0)),
     "content": [("new_home",), ("followers_idle", [(NEW_HOME[0] + 2.0, NEW_HOME[1]),
                                                    (NEW_HOME[0] + 2.8, NEW_HOME[1] - 0.8)]),
                 ("pick", "apple", [(38.0, 16.0), (46.0, 9.0), (45.0, 21.0)]),
                 ("goal", "Family", (NEW_HOME[0] + 2.0, NEW_HOME[1] - 2.0))]},
    # From the new home south over the meadow to the hills, the coins high in the air.
    {"spawn": (-36.0, 32.0, (-38.0, 22.0)), "opening": ((-30.0, 44.0), (-38.0, 26.0)),
     "content": [("new_home",), ("pass", "coin", [(-38.0, 22.0, 4.0), (-42.0, 10.0, 5.0), (-44.0, -4.0, 6.0),
                                                  (-46.0, -18.0, 6.0), (-44.0, -32.0, 5.0), (-36.0, -44.0, 5.0),
                                                  (-26.0, -52.0, 5.0), (-14.0, -46.0, 5.0), (-8.0, -36.0, 4.5)])]},
    # Along the stream: scorpions in the reeds, berries to eat, more where the stream springs.
    {"spawn": (14.0, 19.0, (24.0, 22.0)), "opening": ((6.0, 10.0), (22.0, 26.0)),
     "content": [("new_home",), ("enemies", "scorpion", [(23.0, 30.0), (29.0, 25.0)], {"quest": True, "hunt": 24}),
                 ("eat", "fruit", [(24.0, 22.0), (33.0, 36.0), (39.0, 43.0)]),
                 ("enemies", "scorpion", [(42.0, 51.0)], {"quest": True, "group": True, "hunt": 22})]},
    # The pond, full now: fish all over it.
    {"spawn": (-6.0, 26.0, (5.0, 10.0)), "opening": ((-12.0, 32.0), (0.0, 16.0)),
     "content": [("new_home",), ("eat", "fish", [(5.0, 9.5), (8.5, 8.5), (6.0, 5.5), (9.0, 5.0), (4.5, 6.0),
                                                 (8.0, 10.0), (4.0, 4.5), (9.5, 7.0)])]},
    # Two rival ducks at the new home: one comes out to meet the duck, the other waits at the door.
    {"spawn": (-20.0, 18.0, (-34.0, 34.0)), "opening": ((-12.0, 10.0), (-28.0, 28.0)),
     "content": [("new_home",), ("enemies", "rival", [(-32.0, 32.0)], {"quest": True, "hunt": 30}),
                 ("trail", [(-30.0, 30.0), (-35.0, 36.0)]),
                 ("enemies", "rival", [(-44.0, 44.0)], {"quest": True, "group": True, "hunt": 24})]},
]

# What each collectable looks like: its meshes (mesh, scale, offset), the action's clip and sound.
ITEMS = {
    "apple": {"meshes": [("apple", 2.0, (0, 0, 0)), ("apple", 1.7, (0.35, 0, 0.2)), ("pear", 1.8, (-0.3, 0, 0.25))],
              "anim": "Duck_eat", "sound": "eat"},
    "fruit": {"meshes": [("pear", 2.0, (0, 0, 0)), ("apple", 1.8, (0.3, 0, -0.2))], "anim": "Duck_eat",
              "sound": "eat"},
    "fish": {"meshes": [("fish", 2.2, (0, 0.45, 0))], "anim": "Duck_eat", "sound": "splash"},
    "worm": {"meshes": [("worm", 2.5, (0, 0, 0)), ("worm", 2.0, (0.3, 0, 0.2))], "anim": "Duck_eat", "sound": "eat"},
    "wood": {"meshes": [("wood_log", 1.0, (0, 0, 0)), ("wood_plank", 1.0, (0.3, 0.1, 0.3))], "anim": "Duck_eat",
             "sound": "wing_flap"},
    "stone": {"meshes": [("stone_block", 1.2, (0, 0, 0)), ("stone_block", 1.0, (0.4, 0, 0.2))], "anim": "Duck_eat",
              "sound": "wing_flap"},
    "water": {"meshes": [], "anim": "Duck_drink", "sound": "drink"},
    "house": {"meshes": [("wood_log", 1.0, (0, 0, 0)), ("stone_block", 1.0, (0.5, 0, 0.3))], "anim": "Duck_eat",
              "sound": "reward"},
}


def ground(x, z):
    return round(T.ground_at(x, z) + WORLD_Y, 3)


def obj(name, at=None, rotation=None, scale=None, components=(), children=(), id=None, active=True, tag=None):
    out = {"name": name}
    if id:
        out["id"] = id
    if tag:
        out["tag"] = tag
    if not active:
        out["active"] = False
    if at is not None:
        out["position"] = [round(v, 3) for v in at]
    if rotation is not None and any(rotation):
        out["rotation"] = [round(v, 2) for v in rotation]
    if scale is not None:
        out["scale"] = [scale] * 3 if isinstance(scale, (int, float)) else list(scale)
    if components:
        out["components"] = list(components)
    if children:
        out["children"] = list(children)
    return out


def on_floor(x, z):
    return abs(x - POND[0]) < SWIM_FLOOR / 2 and abs(z - POND[1]) < SWIM_FLOOR / 2


def stand(x, z):
    """Where something stands at (x, z): on the ground, or on the swimmers' floor over the pond."""
    return max(ground(x, z), SWIM_Y) if on_floor(x, z) else ground(x, z)


def on_ground(x, z, lift=0.0):
    return (x, stand(x, z) + lift, z)


def mesh(name, material="Props", color=None):
    renderer = {"type": "MeshRenderer", "mesh": name, "material": material}
    if color:
        renderer["color"] = color
    return renderer


def box(size, center=(0, 0, 0), trigger=False, static=False):
    collider = {"type": "BoxCollider", "size": list(size), "center": list(center)}
    if trigger:
        collider["isTrigger"] = True
    if static:
        collider["isStatic"] = True
    return collider


def sparkle(color, rate=10):
    return {"type": "ParticleSystem", "emissionRate": rate, "startLifetime": 1.2, "startSpeed": 1.2, "coneAngle": 15,
            "startSize": 0.15, "startColor": list(color), "gravityModifier": -0.1}


def look_rotation(frm, to):
    """Euler degrees (pitch, yaw) that turn +z from frm toward to."""
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return (pitch, yaw, 0)


def ref(id_):
    return "#" + id_


# ---------------------------------------------------------------- the world the levels share

def world():
    terrain = MM.terrain_object()
    terrain["position"] = [T.ORIGIN[0], WORLD_Y, T.ORIGIN[2]]
    cx, cz = POND
    pond = obj("Pond", (cx, WATER_Y, cz), components=[mesh("pond_water", "PondWater")], id="pondWater")
    # Levels 10 to 19 bring the pond's surface up to here: the pond has filled since the early levels.
    pond_full = obj("PondFull", (cx, WATER_Y + 0.08, cz), id="pondFull")
    stream = obj("Stream", (0, WORLD_Y, 0), components=[mesh("stream_water", "PondWater")])
    swim_floor = obj("SwimFloor", (cx, SWIM_Y - 0.5, cz), components=[box((SWIM_FLOOR, 1, SWIM_FLOOR), static=True)])
    water_trigger = obj("WaterTrigger", (cx, SWIM_Y, cz), id="water",
                        components=[box((6.5, 1.6, 6.5), (0, 0.6, 0), trigger=True),
                                    {"type": "PlayerController", "GameManage": ref("manager"), "Player": ref("duck")}])
    pieces = [terrain, pond, pond_full, stream, swim_floor, water_trigger]
    pieces += reeds_and_grass()
    for i, (x, z, yaw) in enumerate([(5.0, 9.0, 20), (8.5, 6.0, 80), (4.5, 6.0, 140)]):
        pieces.append(obj(f"LilyPad{i}", (x, WATER_Y + 0.03, z), (0, yaw, 0), components=[mesh("lily_pad")]))
    pieces += trees()
    pieces += rocks()
    pieces += lookout()
    pieces += ambient_life()
    pieces.append(soundscape())
    pieces.append(obj("HomeNest", on_ground(*HOME), (0, 10, 0), components=[mesh("nest_home")]))
    pieces.append(obj("NewHomeNest", on_ground(NEW_HOME[0] + 1.5, NEW_HOME[1] - 1.0, 0.05), scale=0.8,
                      components=[mesh("nest_new")]))
    pieces += edge_walls()
    return obj("World", children=pieces)


def scatter(seed, centre, radius, count, spacing, keep_clear=()):
    """Deterministic places in a disc, no two closer than spacing and none within a clear circle (x, z, r)."""
    rng = random.Random(seed)
    out = []
    for _ in range(count * 30):
        if len(out) == count:
            break
        a, r = rng.uniform(0, 2 * math.pi), radius * math.sqrt(rng.random())
        x, z = centre[0] + r * math.cos(a), centre[1] + r * math.sin(a)
        if max(abs(x), abs(z)) > EDGE - 3:
            continue
        if any(math.hypot(x - px, z - pz) < spacing for px, pz in out):
            continue
        if any(math.hypot(x - kx, z - kz) < kr for kx, kz, kr in keep_clear):
            continue
        out.append((x, z))
    return out


# Where the levels send the duck through the wood and the orchard: kept free of trunks.
WOOD_WAYS = [(22.0, -22.0, 3.5), (32.0, -28.0, 3.5), (42.0, -38.0, 3.5), (30.0, -40.0, 3.5), (30.0, -30.0, 3.5), (38.0, -34.0, 3.5),
             (44.0, -40.0, 3.0), (36.0, -44.0, 3.0), (47.0, -31.0, 3.0), (27.0, -21.0, 3.0), (21.0, -26.0, 3.0),
             (25.0, -17.0, 3.0), (19.0, -23.0, 3.0), (45.0, -40.0, 3.0), (36.0, -45.0, 3.0), (30.0, -28.0, 3.0),
             (43.0, -34.0, 3.0), (30.0, -24.0, 3.0), (50.0, -44.0, 3.0)]
ORCHARD_WAYS = [(40.0, 10.0, 4.0), (34.0, 16.0, 3.0), (44.0, 6.0, 3.0), (48.0, 18.0, 3.0), (38.0, 16.0, 3.0),
                (46.0, 9.0, 3.0), (45.0, 21.0, 3.0)]


def trees():
    out = []
    wood = scatter(5, T.WOOD, T.WOOD_RADIUS, 30, 4.4, WOOD_WAYS)
    orchard = [(T.ORCHARD[0] - 9 + 6 * i + 1.5 * (j % 2), T.ORCHARD[1] - 9 + 6 * j) for i in range(4) for j in range(4)]
    orchard = [(x, z) for x, z in orchard if not any(math.hypot(x - a, z - b) < r for a, b, r in ORCHARD_WAYS)]
    # A ring of trees along the edge hills and a few about the meadow, for the skyline.
    rim = [(60 * math.cos(a / 12 * math.pi), 60 * math.sin(a / 12 * math.pi)) for a in range(24)]
    rim = [(x * 1.05, z * 1.05) if abs(x) < 40 and abs(z) < 40 else (x, z) for x, z in rim]
    meadow = [(-20, -8), (18, -6), (-22, 4), (14, 28), (-10, 20), (-26, 20), (0, 32), (-14, -4), (24, 40),
              (-30, 48), (-50, 36), (-46, 52), (-32, 54), (-52, 20), (10, 44), (52, 40), (58, 0), (20, -46)]
    kinds = [("tree_oak", wood, 1.0), ("tree_pine", wood, 1.0), ("tree_oak", orchard, 0.9), ("tree_pine", rim, 1.2),
             ("tree_oak", meadow, 1.0)]
    n = 0
    for group, (kind, places, size) in enumerate(kinds):
        for i, (x, z) in enumerate(places):
            if group == 0 and i % 2 or group == 1 and not i % 2:
                continue
            if group == 1:
                kind = "tree_pine"
            out.append(obj(f"Tree{n}", on_ground(x, z), (0, (n * 47) % 360, 0), scale=size * (1.0 + 0.1 * (n % 3)),
                           components=[mesh(kind), box((0.8, 6, 0.8), (0, 3, 0), static=True),
                                       L.ground_shadow(1.7, 0.35)]))
            n += 1
    # Fallen fruit under the orchard's trees.
    for i, (x, z) in enumerate(orchard[::3]):
        out.append(obj(f"Windfall{i}", on_ground(x + 1.2, z + 0.6), (0, i * 50, 0), scale=1.6,
                       components=[mesh("apple" if i % 2 else "pear")]))
    return out


def rocks():
    out = []
    hill = scatter(9, T.LOOKOUT, T.HILL_RADIUS, 16, 5.0, [(T.LOOKOUT[0], T.LOOKOUT[1], 6.0), (-31, -31, 3), (-37, -36, 3),
                                                         (-28, -26, 3), (-35, -33, 3), (-30, -24, 3), (-26, -30, 3),
                                                         (-20, -30, 3), (-30, -24, 3), (-24, -13, 3)])
    near = [(-12, -12), (16, -6), (8, -18), (-9, 8), (8, 18), (14, 9), (-48, 32), (-34, 46)]
    for i, (x, z) in enumerate(hill + near):
        large = i % 3 != 2
        s = 1.0 + 0.15 * (i % 4)
        solid = [box((1.6 * s, 1.2 * s, 1.6 * s), (0, 0.6 * s, 0), static=True)] if large else []
        out.append(obj(f"Rock{i}", on_ground(x, z), (0, i * 61, 0), scale=s,
                       components=[mesh("rock_large" if large else "rock_small"),
                                   L.ground_shadow(0.9 if large else 0.45)] + solid))
    return out


def lookout():
    """A wooden deck on four posts at the top of the hills, with a flag: it shows from all over the world."""
    x, z = T.LOOKOUT
    base = on_ground(x, z)
    posts = [obj(f"Post{i}", (dx, 1.2, dz), (90, 0, 0), scale=(1.0, 0.8, 2.4), components=[mesh("wood_log")])
             for i, (dx, dz) in enumerate([(-1.6, -1.6), (1.6, -1.6), (-1.6, 1.6), (1.6, 1.6)])]
    deck = [obj(f"Plank{i}", (0, 2.4, -1.6 + 0.8 * i), scale=(3.6, 1.0, 1.0), components=[mesh("wood_plank")])
            for i in range(5)]
    pole = obj("Pole", (0, 5.0, 0), (90, 0, 0), scale=(0.6, 0.6, 5.0), components=[mesh("wood_log")])
    flag = obj("Flag", (1.1, 7.0, 0), scale=(2.2, 1.3, 0.06), components=[mesh("Box", "Grass", [0.95, 0.3, 0.2])])
    return [obj("Lookout", base, (0, 30, 0), children=posts + deck + [pole, flag])]


def bird():
    """A bird seen from afar: a dark body and two wings hinged at it."""
    colour = [0.22, 0.2, 0.2]

    def wing(side):
        return obj(f"Wing{'L' if side < 0 else 'R'}", children=[
            obj("Feathers", (0.32 * side, 0, 0), scale=(0.64, 0.03, 0.26), components=[mesh("Box", "Grass", colour)])])
    return [obj("Body", scale=(0.2, 0.18, 0.5), components=[mesh("Sphere", "Grass", colour)]), wing(-1), wing(1)]


def ambient_life():
    """Birds circling across the sky, butterflies over the flowers and fish under the pond's surface, each on a looping
    clip (scripts/make_anims.py) that turns its child "Orbit"."""
    out = []
    # Low enough to cross the sky above the hills in the player's view, not only straight overhead.
    for f, (cx, height, cz, radius) in enumerate([(0.0, 12.0, 0.0, 46.0), (-24.0, 15.0, 20.0, 30.0),
                                                   (30.0, 13.0, -20.0, 24.0)]):
        birds = []
        for b, (ahead, wide) in enumerate([(0.0, 0.0), (-5.0, 2.0), (-5.0, -2.0)]):
            phi = math.radians(ahead)
            r = radius + wide
            birds.append(obj(f"Bird{b}", (r * math.cos(phi), 0.0, -r * math.sin(phi)), (0, 180.0 + ahead, 0),
                             components=[L.clip_player("Ambient_wings", ["Ambient_wings"])], children=bird()))
        out.append(obj(f"Flock{f}", (cx, height + WORLD_Y, cz), (0, f * 120, 0),
                       components=[L.clip_player("Ambient_birds", ["Ambient_birds"])],
                       children=[obj("Orbit", children=birds)]))
    colours = [[1.0, 0.62, 0.15], [1.0, 0.95, 0.4], [0.95, 0.95, 1.0], [0.55, 0.75, 1.0]]
    for i, (x, z) in enumerate([(-10.0, -12.0), (-18.0, 4.0), (40.0, 14.0), (-38.0, 34.0), (24.0, 28.0),
                                (-2.0, -22.0)]):
        colour = colours[i % len(colours)]

        def wing(side):
            return obj(f"Wing{'L' if side < 0 else 'R'}", children=[
                obj("Sail", (0.07 * side, 0, 0), scale=(0.14, 0.01, 0.11), components=[mesh("Box", "Grass", colour)])])
        flutter = obj("Flutter", (1.6, 0.5, 0), (0, 180, 0), scale=1.6, children=[
            obj("Body", scale=(0.03, 0.03, 0.12), components=[mesh("Box", "Grass", [0.15, 0.1, 0.08])]),
            wing(-1), wing(1)])
        out.append(obj(f"Butterfly{i}", on_ground(x, z), (0, i * 75, 0),
                       components=[L.clip_player("Ambient_butterfly", ["Ambient_butterfly"])],
                       children=[obj("Orbit", children=[flutter])]))
    for i, (x, z, radius, yaw) in enumerate([(5.5, 8.5, 2.2, 0), (8.0, 6.0, 1.4, 140), (6.0, 6.0, 1.8, 250)]):
        fish = obj("Fish", (radius, 0, 0), (0, 180, 0), scale=1.8, components=[mesh("fish")])
        out.append(obj(f"PondFish{i}", (x, WATER_Y - 0.35, z), (0, yaw, 0),
                       components=[L.clip_player("Ambient_fish", ["Ambient_fish"])],
                       children=[obj("Orbit", children=[fish])]))
    return out


# The level scene's loops, under the effects (which play at full volume): its music in place of the menu's, and
# birdsong, water and wind.
SOUNDSCAPE = {"level_music": 0.45, "ambient_birds": 0.3, "ambient_water": 0.22, "ambient_wind": 0.2}


def soundscape():
    def loop(clip):
        return {"type": "AudioSource", "clip": clip, "loop": True, "playOnAwake": True, "volume": SOUNDSCAPE[clip]}
    ambience = [obj(clip.replace("ambient_", "").capitalize(), components=[loop(clip)])
                for clip in SOUNDSCAPE if clip != "level_music"]
    return obj("Soundscape", components=[{"type": "LevelMusic"}, loop("level_music")], children=ambience)


def reeds_and_grass():
    """Reeds along the pond and the stream, grass tufts and flowers over the meadow; all sway in the wind."""
    out = []
    sway = {"type": "Foliage", "alphaCutoff": 0.0, "swayAmount": 0.06, "swaySpeed": 1.4}
    banks = [(-2.0, 12.5), (12.0, 12.0), (13.0, 2.0), (1.0, 10.0), (10.0, 14.0)]
    for a, b in zip(T.STREAM, T.STREAM[1:]):
        for t in (0.25, 0.75):
            x, z = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
            dx, dz = b[0] - a[0], b[1] - a[1]
            side = 1 if (len(banks) % 2) else -1
            length = math.hypot(dx, dz)
            banks.append((x - dz / length * 2.6 * side, z + dx / length * 2.6 * side))
    for i, (x, z) in enumerate(banks):
        out.append(obj(f"Reeds{i}", on_ground(x, z), (0, i * 70, 0), components=[mesh("reeds"), sway]))
    tufts = scatter(12, (0.0, 0.0), 58.0, 45, 4.5, [(POND[0], POND[1], 8.0)])
    for i, (x, z) in enumerate(tufts):
        out.append(obj(f"Tuft{i}", on_ground(x, z), (0, i * 40, 0), scale=1.0 + 0.15 * (i % 4),
                       components=[mesh("grass_tuft"), sway]))
        if i % 3 == 0:
            for k, (dx, dz) in enumerate([(0.6, 0.4), (-0.4, 0.7)][: 1 + i % 2]):
                out.append(obj(f"Flower{i}_{k}", on_ground(x + dx, z + dz), (0, k * 90, 0),
                               components=[mesh("flower"), sway]))
    return out


def edge_walls():
    walls = []
    # Far taller than the hills, so a duck that climbs on and on cannot fly over them either.
    tall = 400
    for name, at, size in [("WallNorth", (0, 0, EDGE), (2 * EDGE, tall, 1)),
                           ("WallSouth", (0, 0, -EDGE), (2 * EDGE, tall, 1)),
                           ("WallEast", (EDGE, 0, 0), (1, tall, 2 * EDGE)), ("WallWest", (-EDGE, 0, 0), (1, tall, 2 * EDGE))]:
        walls.append(obj(name, at, components=[box(size, static=True)]))
    return [obj("EdgeWalls", children=walls)]


def sun_and_cameras():
    # The sun, the sky and the haze are each level's own (artlib/lights.py, in its content root).
    camera = {"type": "Camera", "fieldOfView": 55, "backgroundColor": SKY, "farClipPlane": 200}
    # Close enough that the duck stands about a sixth of the screen's height.
    main = obj("MainCamera", (0, 2, -6), id="mainCamera",
               components=[camera, {"type": "OrbitCamera", "target": ref("duck"), "distance": 4.8,
                                    "targetHeight": 0.8, "pitch": 16}])
    cut = obj("CutSceneCam", id="cutSceneCam", active=False, components=[camera | {"depth": 2}])
    return [main, cut]


# ---------------------------------------------------------------- the duck, the mate and the family

def duck():
    model = L.bird_model("duck", L.duck_animator()) | {"id": "duckModel"}
    second = L.bird_model("duck_second", L.duck_animator(), "SecondModel") | {"active": False, "id": "duckSecond"}
    # High and in front, looking down on the duck: a body lying between them stays under the line of sight.
    view_at = (0, 1.9, 2.4)
    success_view = obj("SuccessView", view_at, look_rotation(view_at, (0, 0.45, 0)), active=False,
                       components=[{"type": "Camera", "fieldOfView": 50, "backgroundColor": SKY, "depth": 1}])
    d = DUCK
    components = [
        {"type": "CharacterController", "radius": 0.2, "height": 1.0, "center": [0, 0.5, 0], "stepOffset": 0.3,
         "slopeLimit": 50},
        {"type": "CreatureInputController", "mainModel": ref("duckModel"), "walkSpeed": d["walkSpeed"]},
        {"type": "CreatureMotor", "turnSpeed": 100},
        {"type": "PlayerMove", "speed": d["speed"], "jumpSpeed": d["jumpSpeed"], "gravity": d["gravity"]},
        {"type": "PlayerAnimationC", "b_Animator": True, "mainModel": ref("duckModel"), "idle": "Duck_idle",
         "walk": "Duck_walk", "run": "Duck_run", "jump": "Duck_eat", "die": "Duck_die", "attack": "Duck_attack",
         "specialAttack": "Duck_feathershot"},
        {"type": "PlayerHealthBehaviour", "hurt_image": ref("hurtFlash"), "health": d["health"],
         "MaxHealth": d["health"], "HealthBar": ref("healthBarFill"), "PlayerHealthBack": ref("healthBarBack"),
         "DeathBody": "duck_dead_body", "GM": ref("manager"), "HurtSound": "duck_hurt"},
        {"type": "AttackBehaviour", "b_Animator": True, "hitRange": d["hitRange"], "attackwait": d["attackwait"],
         "attackDamage": d["attackDamage"], "SpecialMele": "feather_shot",
         "Attacksound": "duck_attack", "SpecialSound": "duck_power"},
        {"type": "PlayerFlyingBehaviour", "FlyIn": ref("flyIn"), "FlyOut": ref("flyOut"), "FlyUp": ref("flyUp"),
         "FlyDown": ref("flyDown"), "PlayerCamera": ref("mainCamera"), "speed": d["climbSpeed"]},
        {"type": "PlayerSounds", "HurtSound": "duck_hurt", "AttackSound": "duck_attack"},
        {"type": "AudioSource"},
    ]
    # Child 0 the success view, 1 the usual model, 3 the second look of levels 7 to 9.
    return obj("Duck", on_ground(*HOME), id="duck", tag="Player", components=components,
               children=[success_view, model, obj("Effects"), second])


def follower_components(model_id, detect, radius=0.2, height=0.5):
    return [{"type": "CharacterController", "radius": radius, "height": height, "center": [0, height / 2, 0],
             "stepOffset": 0.3},
            {"type": "CharacterMotorMovement"},
            {"type": "PlayerFollow", "b_Animator": True, "Player": ref("duck"), "mainModel": ref(model_id),
             "MoveSpeed": DUCK["speed"], "MinDist": 2, "DetectDistance": detect}]


def mate():
    model = L.bird_model("mate", L.duck_animator()) | {"id": "mateModel"}
    components = follower_components("mateModel", 25, radius=0.3, height=0.9)
    components += [{"type": "MateFlying", "PlayerCamera": ref("mainCamera"), "speed": DUCK["climbSpeed"]},
                   {"type": "MateSwim"}, {"type": "animation"},
                   {"type": "PlayerHealthBehaviour", "hurt_image": ref("hurtFlash"), "HealthBar": ref("mateBarFill"),
                    "PlayerHealthBack": ref("mateBarBack"), "DeathBody": "duck_dead_body", "GM": ref("manager"),
                    "HurtSound": "duck_hurt"},
                   {"type": "AudioSource"}]
    return obj("Mate", on_ground(HOME[0] + 2, HOME[1] + 2), id="mate", tag="Ally", active=False,
               components=components, children=[model])


# ---------------------------------------------------------------- level content

class Level:
    """Builds one level's content root; ids are prefixed with the level so every level's objects are its own."""

    def __init__(self, index, plan):
        self.index = index
        self.plan = plan
        self.children = []
        self.quest = []
        self.bars = []

    def id(self, name):
        return f"l{self.index}{name}"

    def build(self):
        if "intro" in self.plan:
            self.children.append(self.intro_cut_scene())
        chains = []
        for item in self.plan["content"]:
            kind = item[0]
            if kind in ("eat", "pick", "drink", "build"):
                chains.append(self.checkpoints(kind, item[1], item[2]))
            elif kind == "pass":
                chains.append(self.markers(item[1], item[2]))
            elif kind == "trail":
                chains.append(self.trail(item[1]))
            elif kind == "goal":
                self.children.append(self.goal(item[1], item[2]))
                chains.append([self.children[-1]])
            elif kind == "enemies":
                self.enemies(item[1], item[2], item[3], chains)
            elif kind in ("followers", "followers_idle"):
                self.children += self.ducklings(item[1], follow=kind == "followers")
            elif kind == "props":
                self.children += [PROPS[name](self, x, z) for name, x, z in item[1]]
            elif kind == "new_home":
                self.children.append(new_home())
        self.link(chains)
        self.children.append(LT.level_light(self.index))
        if self.bars:
            self.children.append(obj("EnemyBars", components=[{"type": "Canvas"}], children=self.bars))
        return obj(f"Level{self.index}", id=f"level{self.index}", children=self.children)

    def link(self, chains):
        """Chains follow each other: the last checkpoint of one reveals the first of the next."""
        for first, second in zip(chains, chains[1:]):
            last = first[-1]
            checkpoint = next((c for c in last.get("components", []) if c["type"] == "DirectionCheckpoint"), None)
            if checkpoint is not None:
                checkpoint["NextParticle"] = ref(second[0]["id"])
                second[0]["active"] = False

    def checkpoints(self, kind, item, places):
        style = ITEMS[item]
        out = []
        for n, (x, z) in enumerate(places, 1):
            cid = self.id(f"{item}{n}")
            shown = obj("Item", id=cid + "Item", components=[L.ground_shadow(0.55)], children=[
                obj(f"Piece{i}", offset, scale=s, components=[mesh(m)]) for i, (m, s, offset) in
                enumerate(style["meshes"])])
            ring = MK.beacon([1, 0.95, 0.4], 2.2)
            checkpoint = {"type": "DirectionCheckpoint", "Eating": kind == "eat", "Drinking": kind == "drink",
                          "b_Animator": True, "GM": ref("manager"), "ActionAnim": style["anim"],
                          "ActionButton": ref("actionButton"), "EatSound": style["sound"]}
            children = [ring]
            if style["meshes"]:
                children.insert(0, shown)
                checkpoint["OnObject"] = ref(cid + "Item")
                checkpoint["OffItems"] = [ref(cid + "Item")]
            if kind == "drink":
                checkpoint["PlayerCanvas"] = ref("drinkCanvas")
            if kind == "build":
                checkpoint["OnItems"] = [ref(self.id("builtHome"))]
                self.children.append(new_home(self.id("builtHome"), active=False))
            elif style["meshes"]:
                # A puff where the item was, shown as it goes: outside the checkpoint, which removes itself.
                self.children.append(MK.burst([1, 0.9, 0.5], f"{item.capitalize()}{n}Burst", on_ground(x, z, 0.4),
                                              active=False) | {"id": cid + "Burst"})
                checkpoint["OnItems"] = [ref(cid + "Burst")]
            if n < len(places):
                checkpoint["NextParticle"] = ref(self.id(f"{item}{n + 1}"))
            spot = obj(f"{item.capitalize()}{n}", on_ground(x, z), id=cid, active=n == 1,
                       components=[box((2.4, 2, 2.4), (0, 1, 0), trigger=True), checkpoint,
                                   sparkle([1, 0.9, 0.3])], children=children)
            out.append(spot)
        self.children += out
        return out

    def markers(self, kind, places, prefix=None):
        out = []
        prefix = prefix or kind
        for n, (x, z, height) in enumerate(places, 1):
            cid = self.id(f"{prefix}{n}")
            checkpoint = {"type": "DirectionCheckpoint", "GM": ref("manager"), "EatSound": "coin"}
            if n < len(places):
                checkpoint["NextParticle"] = ref(self.id(f"{prefix}{n + 1}"))
            if kind == "coin":
                look = [L.clip_player("Coin_spin", ["Coin_spin"]), sparkle([1, 0.95, 0.6], 5)]
                children = [obj("Spin", scale=2.0, components=[mesh("coin")])]
                size = (1.6, 1.6, 1.6)
            else:
                look = []
                children = [obj("Hoop", scale=(1.6, 0.05, 1.6), components=[mesh("Cylinder", "Grass", [0.3, 0.8, 1])])]
                size = (2.0, 2.0, 2.0)
            out.append(obj(f"{kind.capitalize()}{n}", on_ground(x, z, 0.8 + height), id=cid, active=n == 1,
                           components=[box(size, trigger=True), checkpoint, *look, L.ground_shadow(0.5, 0.3)],
                           children=children))
        self.children += out
        return out

    def trail(self, places):
        """Rings on the ground that lead on; the last reveals a sparkle where the way ends, unless a chain follows
        (then it reveals that chain's start instead)."""
        n = len([c for c in self.children if c.get("name", "").startswith("TrailEnd")])
        rings = self.markers("ring", [(x, z, 0.0) for x, z in places], prefix=f"trail{n}")
        x, z = places[-1]
        end = obj(f"TrailEnd{n}", on_ground(x, z), id=self.id(f"trailEnd{n}"), active=False,
                  components=[sparkle([0.3, 0.8, 1.0], 14)])
        self.children.append(end)
        last = next(c for c in rings[-1]["components"] if c["type"] == "DirectionCheckpoint")
        last["NextParticle"] = ref(end["id"])
        return rings

    def goal(self, name, at):
        x, z = at
        return obj(f"{name}Zone", on_ground(x, z), id=self.id(name + "Zone"),
                   components=[box((3, 2, 3), (0, 1, 0), trigger=True), {"type": "TriggerScript"},
                               sparkle([0.4, 1, 0.5], 16)],
                   children=[MK.beacon([0.4, 1, 0.5], 3)])

    def enemies(self, kind, places, options, chains):
        group = []
        first = len(self.quest) + 1
        for n, (x, z) in enumerate(places, first):
            enemy, bar = make_enemy(self, kind, n, x, z, options)
            if options.get("late") and n - first == 2:
                enemy["active"] = False
            group.append(enemy)
            self.bars.append(bar)
            if options.get("quest"):
                self.quest.append(ref(enemy["id"]))
        if options.get("group"):
            # They come when the chain before them is done.
            holder = obj(f"{kind.capitalize()}s{first}", id=self.id(f"{kind}s{first}"), children=group)
            self.children.append(holder)
            chains.append([holder])
        else:
            self.children += group

    def ducklings(self, places, follow):
        out = []
        for n, (x, z) in enumerate(places, 1):
            model_id = self.id(f"duckling{n}Model")
            model = L.bird_model("duckling", L.duck_animator()) | {"id": model_id}
            comps = follower_components(model_id, 30 + 5 * n) if follow else []
            out.append(obj(f"Duckling{n}", on_ground(x, z), (0, n * 70, 0), id=self.id(f"duckling{n}"),
                           tag="Ally" if follow else None, components=comps, children=[model]))
        return out

    def intro_cut_scene(self):
        sx, sz, _ = self.plan["spawn"]
        look_at = on_ground(sx, sz, 0.5)
        start = (sx - 6, look_at[1] + 5, sz - 8)
        final = (sx - 3, look_at[1] + 2.5, sz - 5)
        camera = obj("Camera", start, look_rotation(start, look_at),
                     components=[{"type": "Camera", "fieldOfView": 55, "backgroundColor": SKY, "farClipPlane": 200,
                                  "depth": 2}], id=self.id("introCamera"))
        scene = {"type": "UpdatedCutScene", "Camera": ref(self.id("introCamera")),
                 "FinalPoint": ref(self.id("introFinal")), "CameraLookAt": ref(self.id("introLook")),
                 "SceneTime": 2.0, "StartSceneInstruction": True, "PersonCam": True, "ShowInfo": True,
                 "CutScenePanel": ref("cutScenePanel"), "CutSceneText": ref("cutSceneText"),
                 "TextString": self.plan["intro"]}
        return obj("IntroCutScene", components=[scene], children=[
            camera, obj("FinalPoint", final, id=self.id("introFinal")),
            obj("LookAt", look_at, id=self.id("introLook"))])


ENEMY_NAMES = {"scorpion": "Scorpion", "insect": "Insect", "rival": "RivalDuck"}
ENEMY_CAPTIONS = {"scorpion": "Scorpion", "insect": "Insect", "rival": "Rival duck"}


def make_enemy(level, kind, n, x, z, options):
    tune = dict(ENEMIES[kind])
    if level.index in FIGHTS:
        toughness, damage, wait = FIGHTS[level.index]
        tune.update(health=int(round(tune["health"] * toughness / 5.0)) * 5, damage=damage, attackwait=wait)
    tune["detect"] = options.get("hunt", tune["detect"])
    tune["speed"] = options.get("speed", tune["speed"])
    target = options.get("target")
    eid = level.id(f"{kind}{n}")
    model_id = eid + "Model"
    if kind == "rival":
        model = L.bird_model("rival", L.duck_animator()) | {"id": model_id}
        animator = True
        radius, height = 0.35, 1.0
    else:
        model = L.scorpion_model(L.clip_player("Scorpion_idle", L.SCORPION_CLIPS), scale=tune["scale"])
        model["id"] = model_id
        animator = False
        radius, height = 0.45, 0.8
    bar_id = eid + "Bar"
    components = [
        {"type": "CharacterController", "radius": radius, "height": height, "center": [0, height / 2, 0],
         "stepOffset": 0.3},
        {"type": "PlayerFind", "b_Animator": animator, "Player": ref(level.id(target) if target else "duck"),
         "mainModel": ref(model_id), "DetectDistance": tune["detect"], "MoveSpeed": tune["speed"],
         "MaxDist": tune["detect"] - 2, "MinDist": tune["reach"], "AnimSpped": kind != "rival"},
        {"type": "EnemyAttack", "hitRange": tune["reach"], "b_animator": animator, "AttackSound": "enemy_attack",
         "attackwait": tune["attackwait"], "attackDamage": tune["damage"], "mainModel": ref(model_id)},
        # The enemies' mover reads the keyboard's own axes and the touch "Jump": with no speed and no jump it only
        # keeps them on the ground.
        {"type": "EnemyMove", "speed": 0, "jumpSpeed": 0, "gravity": 20},
        {"type": "HealthBehaviour", "health": tune["health"], "HealthBar": ref(bar_id),
         "DeathBody": "rival_dead_body" if animator else "scorpion_dead_body", "GM": ref("manager"),
         "HitEffect": "hit_spark", "HurtSound": "enemy_hurt"},
        {"type": "EnemyAnimations", "idle": "Scorpion_idle" if not animator else "Duck_idle",
         "run": "Scorpion_run" if not animator else "Duck_run",
         "attack": "Scorpion_attack" if not animator else "Duck_attack"},
        {"type": "AudioSource"},
    ]
    yaw = math.degrees(math.atan2(-x, -z))
    enemy = obj(f"{ENEMY_NAMES[kind]}{n}", on_ground(x, z),
                (0, yaw, 0), id=eid, tag="Enemy", components=components, children=[model])
    slot = len(level.bars)
    fill_id = bar_id + "Fill"
    bar = obj(f"{enemy['name']}Bar", id=bar_id,
              components=[rect((1, 1), (1, 1), (-30, HUD_TOP - 36 * slot), (280, 28)),
                          image(color={"r": 0, "g": 0, "b": 0, "a": 0.45}),
                          {"type": "Slider", "fillRect": ref(fill_id + "/RectTransform"), "value": tune["health"],
                           "minValue": 0, "maxValue": tune["health"]}],
              children=[obj("Fill", id=fill_id, components=[FULL, image(color={"r": 0.9, "g": 0.2, "b": 0.15,
                                                                                 "a": 1})]),
                        label(ENEMY_CAPTIONS[kind], 16, WHITE, "Caption")])
    return enemy, bar


def new_home(id=None, active=True):
    x, z = NEW_HOME
    return obj("NewHome", on_ground(x, z), (0, 25, 0), id=id, active=active, components=[mesh("duck_house")])


def mate_in_danger(level, x, z):
    model = L.bird_model("mate", L.clip_player("Duck_flapwings", L.DUCK_CLIPS))
    return obj("DuckInDanger", on_ground(x, z), (0, 200, 0), children=[model])


def food_stock(level, x, z):
    pile = [obj(f"Apple{i}", (0.35 * math.cos(i), 0.15 * (i % 2), 0.35 * math.sin(i)), scale=2.0,
                components=[mesh("apple" if i % 3 else "pear")]) for i in range(7)]
    return obj("FoodStock", on_ground(x + 1.5, z), id=level.id("FoodStock"), children=pile)


def partner_at_nest(level, x, z):
    model = L.bird_model("mate", L.clip_player("Duck_idle", L.DUCK_CLIPS))
    return obj("PartnerAtNest", on_ground(x + 0.2, z, 0.15), (0, 160, 0), children=[model])


PROPS = {"mate_in_danger": mate_in_danger, "food_stock": food_stock, "partner_at_nest": partner_at_nest}


def opening_records(levels):
    """The opening cut scene's start and target points per level; levels without one get a plain overview."""
    points, records = [], []
    for i, plan in enumerate(levels):
        sx, sz, _ = plan["spawn"]
        (ax, az), (bx, bz) = plan.get("opening", ((sx - 8.0, sz - 8.0), (sx, sz)))
        # High over the ground where the glide starts, lower where it ends.
        start, target = on_ground(ax, az, 9.0), on_ground(bx, bz, 4.0)
        look = (target[0], target[1] - 2.0, target[2])
        points.append(obj(f"CutStart{i}", start, look_rotation(start, look), id=f"cutStart{i}"))
        points.append(obj(f"CutTarget{i}", target, id=f"cutTarget{i}"))
        records.append({"StartPoint": ref(f"cutStart{i}"), "TargetPoint": ref(f"cutTarget{i}"), "TimeOfScene": 3})
    return obj("CutScenePoints", children=points), records


def spawn_points(levels):
    out = []
    for i, plan in enumerate(levels):
        x, z, (fx, fz) = plan["spawn"]
        yaw = math.degrees(math.atan2(fx - x, fz - z))
        out.append(obj(f"Spawn{i}", on_ground(x, z, 0.05), (0, yaw, 0), id=f"spawn{i}"))
    return obj("SpawnPoints", children=out)


def manager(records, quests):
    gm = {"type": "GameManager", "TimeCount": TIME_COUNT, "TimeBool": True,
          "Levels": [ref(f"level{i}") for i in range(20)],
          "PlayerSpawnPosition": [ref(f"spawn{i}") for i in range(20)],
          "CfppButtons": [ref(b) for b in ("jumpButton", "attackButton", "specialButton", "flyUp", "flyDown")],
          "Player": ref("duck"), "Mate": ref("mate"), "Joystick": ref("stick"), "TrackPad": ref("knob"),
          "TriggerParticle": ref("water"), "HealthBar": ref("healthBar"), "PatchCollider": [],
          "Maincam": ref("mainCamera"), "Success_box_1": ref("finalBox"), "MainCamera": ref("mainCamera"),
          "ParkingFill": ref("parkingFill"), "SuccessBox": ref("successBox"), "FailedBox": ref("failedBox"),
          "PauseBox": ref("pauseBox"), "SkipBox": ref("skipBox"), "RateBox": ref("rateBox"),
          "InfoBox": ref("infoBox"), "MiniMap": ref("miniMap"), "FadeImage": ref("fadeImage"),
          "VideoNotAvailPopup": ref("videoPopup"), "BannerImage": ref("bannerImage"),
          "blackImage": ref("blackImage"), "InfoText": ref("infoText"), "HealthText": ref("healthText"),
          "CoinsText": ref("coinsText"), "RCCCanvas": ref("rccCanvas"), "levelup": ref("levelup"),
          "ButonsCanvas": ref("controls"), "TimerText": ref("timerText"), "TimerImage": ref("timerImage"),
          "HandImage": ref("handImage"), "TutorialCanvas": ref("tutorial"),
          "TutorialPanel": [ref(f"tutorialPage{p}") for p in range(len(TUTORIAL))],
          "ButtonSound": "button_click", "FailSound": "level_fail", "SuccessSound": "level_success",
          "CutSceneCam": ref("cutSceneCam"), "CutSceneNo": records}
    quest = {"type": "QuestGame", "Player": ref("duck"), "Player_mate": ref("mate"), "Maincam": ref("mainCamera"),
             "water": ref("pondWater"), "prev_angle": ref("pondFull"), "player_material": "Duck",
             "player_texture": ["duck_drake", "duck_white"], "QID": [{"Enemies": q} for q in quests]}
    return obj("Manager", id="manager", components=[
        gm, {"type": "CLProgress"}, {"type": "TriggerScript"}, quest, progress_component(), result_component(),
        {"type": "PlayerActive", "Player": [ref("duck")], "PlayerMaterial": ["Duck"]}, {"type": "AudioSource"}])


def main_scene():
    levels = [Level(i, plan) for i, plan in enumerate(LEVELS)]
    roots = [level.build() for level in levels]
    points, records = opening_records(LEVELS)
    objects = sun_and_cameras() + [world(), manager(records, [lv.quest for lv in levels]),
                                   obj("Levels", children=roots), spawn_points(LEVELS), points, duck(), mate(),
                                   hud(), controls(), drink_canvas(),
                                   obj("RCCCanvas", id="rccCanvas", components=[{"type": "Canvas"}]), tutorial(),
                                   # The player's settings from a gear on the pause panel; a pause when the window
                                   # loses focus during play, through the pause button.
                                   obj("Settings", components=[{"type": "SettingsPanel", "gearParent": ref("pauseBox"),
                                                               "gearPosition": {"x": -60, "y": -60}}]),
                                   obj("FocusPause", components=[{"type": "PauseOnFocusLoss",
                                                                  "pauseButton": ref("pauseButton")}])]
    return {"objects": objects}


def templates():
    def dead_body(name, look, defeated=False):
        body = {"name": name, "components": [{"type": "DestroyItSelf", "Time": 5}],
                "children": [L.bird_model(look, L.clip_player("Duck_die", ["Duck_die"]), "Body")]}
        if defeated:  # a rival's fall: a puff of feathers and its sound
            body["components"].append({"type": "AudioSource", "clip": "enemy_defeat", "playOnAwake": True})
            body["children"].append(MK.burst([0.9, 0.9, 0.92], "DefeatBurst", (0, 0.4, 0), size=0.18))
        return body
    return {"duck_dead_body": dead_body("DuckDeadBody", "duck"),
            "rival_dead_body": dead_body("RivalDeadBody", "rival", defeated=True)}


def main():
    # Written compact: the file is read on every level start, and this script is the readable form.
    (ROOT / "scenes" / "main_scene.json").write_text(json.dumps(main_scene(), separators=(",", ":")) + "\n")
    for name, template in templates().items():
        MM.write_json(ROOT / "templates" / f"{name}.json", {"object": template})
    build_path = ROOT / "scenes" / "build.json"
    build = json.loads(build_path.read_text())
    build["scenes"]["MainScene"] = "main_scene.json"
    build_path.write_text(json.dumps(build, indent=4) + "\n")
    print("main_scene.json and its templates written")


if __name__ == "__main__":
    main()
