"""The characters as scene objects: each look is a skeleton, a material and proportions, and gives the model
hierarchy (one object per part, each drawing its part's mesh) with the animation component that moves it.
"""
from artlib import characters as C

# Looks of the feathered characters: the material (which names the texture) and proportions. Ducklings are the
# duck's skeleton scaled down with a big head and stubby wings, so the duck's clips fit them as they are.
BIRDS = {
    "duck": {"material": "Duck", "extras": (), "scale": 1.0},
    "duck_second": {"material": "DuckSecondLook", "extras": ("crest",), "scale": 1.0},
    "mate": {"material": "Mate", "extras": (), "scale": 0.92},
    "duckling": {"material": "Duckling", "extras": (), "scale": 0.42,
                 "part_scale": {"Head": 1.45, "WingL": 0.6, "WingR": 0.6, "Tail": 0.45, "Beak": 0.85}},
    "rival": {"material": "RivalDuck", "extras": ("brows",), "scale": 1.12},
}

# The duck's state machine, with the bools the game's code sets. Layer 0: locomotion and the actions the game
# plays as states by their clip names; an action returns to Idle when it ends. Layer 1: flight, weighted in by
# take-off and out on landing; it stays in Fly while "flyingstart" holds and glides down after "flyingend".
DUCK_ACTIONS = ["Duck_eat", "Duck_drink", "Duck_attack", "Duck_feathershot", "IdleFlapWings"]
LOCOMOTION = [("Idle", "Duck_idle"), ("Walk", "Duck_walk"), ("Run", "Duck_run"), ("Swim", "Duck_swim")]


def duck_animator():
    states = [{"name": name, "clip": clip, "layer": 0} for name, clip in LOCOMOTION]
    states += [{"name": a, "clip": "Duck_flapwings" if a == "IdleFlapWings" else a, "layer": 0, "next": "Idle"}
               for a in DUCK_ACTIONS]
    states += [{"name": "Grounded", "clip": "Duck_idle", "layer": 1}, {"name": "Fly", "clip": "Duck_fly", "layer": 1},
               {"name": "Glide", "clip": "Duck_glide", "layer": 1}, {"name": "Die", "clip": "Duck_die", "layer": 0}]

    def when(frm, to, **conditions):
        return {"from": frm, "to": to, "conditions": [{"parameter": k, "value": v} for k, v in conditions.items()],
                "fadeSeconds": 0.2}

    transitions = []
    for here in ("Idle", "Walk", "Run"):
        if here != "Idle":
            transitions.append(when(here, "Swim", swiming=True))
    transitions += [
        when("Idle", "Swim", swiming=True),
        when("Idle", "Run", run=True),
        when("Idle", "Walk", walk=True),
        when("Walk", "Run", run=True),
        when("Walk", "Idle", walk=False),
        when("Run", "Walk", run=False, walk=True),
        when("Run", "Idle", run=False, walk=False),
        when("Swim", "Idle", swiming=False),
        when("Grounded", "Fly", flyingstart=True, flyingend=False),
        when("Fly", "Glide", flyingend=True),
        when("Glide", "Fly", flyingend=False, flyingstart=True),
    ]
    return {"type": "Animator", "states": states,
            "parameters": ["run", "walk", "swiming", "flyingstart", "flyingend"],
            "transitions": transitions, "layerWeights": [1, 0]}


def clip_player(default, clips, auto=True):
    return {"type": "ClipPlayer", "clip": default, "clips": clips, "playAutomatically": auto}


DUCK_CLIPS = ["Duck_idle", "Duck_walk", "Duck_run", "Duck_swim", "Duck_fly", "Duck_glide", "Duck_eat", "Duck_drink",
              "Duck_attack", "Duck_feathershot", "Duck_die", "Duck_flapwings"]
SCORPION_CLIPS = ["Scorpion_idle", "Scorpion_run", "Scorpion_attack", "Scorpion_sting", "Scorpion_die"]


# Characters cast shadows in their own shape where the graphics quality allows; the duck's still shows high in
# the air, so the player can judge its height.
def character_shadow(radius, max_height=16.0):
    return {"type": "BlobShadow", "radius": radius, "opacity": 0.55, "maxHeight": max_height, "shaped": True}


# Discs under things that stand on the ground (trees, rocks, pickups), or hang in the air above it (coins).
def ground_shadow(radius, opacity=0.4, max_height=8.0):
    return {"type": "BlobShadow", "radius": radius, "opacity": opacity, "maxHeight": max_height}


def joint_object(joint, material, part_scale, tint=None):
    name, mesh_name, at, children, rotation = C.joint_parts(joint)
    obj = {"name": name, "position": [round(v, 4) for v in at]}
    if any(rotation):
        obj["rotation"] = list(rotation)
    if name in part_scale:
        obj["scale"] = [part_scale[name]] * 3
    if mesh_name:
        renderer = {"type": "MeshRenderer", "mesh": mesh_name, "material": material}
        if tint:
            renderer["color"] = tint
        obj["components"] = [renderer]
    if children:
        obj["children"] = [joint_object(c, material, part_scale, tint) for c in children]
    return obj


def bird_model(look, animation, name="Model"):
    bird = BIRDS[look]
    s = bird["scale"]
    root = {"name": name, "components": [animation, character_shadow(0.42)],
            "children": [joint_object(C.duck_skeleton(bird["extras"]), bird["material"], bird.get("part_scale", {}))]}
    if s != 1.0:
        root["scale"] = [s, s, s]
    return root


def scorpion_model(animation, name="Model", scale=1.0):
    root = {"name": name, "components": [animation, character_shadow(0.32, 4.0)],
            "children": [joint_object(C.insect_skeleton(), "Scorpion", {})]}
    if scale != 1.0:
        root["scale"] = [scale] * 3
    return root
