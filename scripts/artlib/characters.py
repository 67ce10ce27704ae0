"""The characters' bodies: every part of the duck (and of the mate, ducklings and rival, which share its skeleton)
and of the scorpion-like insect, each built in its own joint's frame so clips can turn it about that joint.

A skeleton is a tree of joints: (object name, mesh name or None, local position, children). The same tree gives
the model templates of the scene files and the combined OBJ files in the rest pose.
"""
import math

from artlib import mesh as M
from artlib.atlas import BIRD, INSECT


def bird_uv(role):
    return lambda u, v: BIRD.uv(role, u, v)


def insect_uv(role):
    return lambda u, v: INSECT.uv(role, u, v)


# ---- the duck --------------------------------------------------------------------------------------------------

# Joint positions, each relative to its parent joint (metres; the model's origin is on the ground under the body).
BODY_AT = (0.0, 0.36, 0.0)
NECK_AT = (0.0, 0.13, 0.22)
HEAD_AT = (0.0, 0.17, 0.035)
BEAK_AT = (0.0, 0.035, 0.115)
EYE_AT = (0.078, 0.075, 0.055)
WING_AT = (0.165, 0.035, 0.07)
TAIL_AT = (0.0, 0.10, -0.38)
LEG_AT = (0.085, -0.17, -0.03)
FOOT_AT = (0.0, -0.175, 0.0)
CREST_AT = (0.0, 0.135, -0.02)
BROW_AT = (0.05, 0.115, 0.075)


def duck_body():
    # Front to back: round breast, broad belly, the rear rising to the tail.
    sections = [  # (z, y, half width, half height)
        (0.31, 0.01, 0.11, 0.11),
        (0.25, 0.0, 0.18, 0.175),
        (0.14, -0.005, 0.225, 0.205),
        (0.0, 0.0, 0.24, 0.20),
        (-0.14, 0.02, 0.22, 0.175),
        (-0.26, 0.05, 0.16, 0.13),
        (-0.35, 0.08, 0.085, 0.075),
    ]
    path = [(0.0, y, z) for z, y, _, _ in sections]
    radii = [(w, h) for _, _, w, h in sections]
    return M.loft(path, radii, bird_uv("body"), segments=14, cap_start=0.05, cap_end=0.05)


def duck_neck():
    path = [(0.0, -0.04, -0.02), (0.0, 0.05, 0.0), (0.0, 0.12, 0.02), (0.0, 0.19, 0.04)]
    radii = [(0.10, 0.10), (0.08, 0.08), (0.07, 0.072), (0.068, 0.07)]
    return M.loft(path, radii, bird_uv("neck"), segments=10, up_hint=(0.0, 0.0, 1.0))


def duck_head():
    return M.ellipsoid((0.0, 0.06, 0.02), (0.088, 0.092, 0.118), bird_uv("head"), segments=12, rings=8)


def duck_beak():
    # A flat bill, a little wider towards its rounded tip, drooping slightly.
    sections = [(0.0, 0.0, 0.048, 0.034), (0.04, -0.006, 0.047, 0.024), (0.085, -0.012, 0.049, 0.016),
                (0.115, -0.016, 0.040, 0.011)]
    path = [(0.0, y, z) for z, y, _, _ in sections]
    return M.loft(path, [(w, h) for *_, w, h in sections], bird_uv("beak"), segments=10, cap_end=0.018)


def duck_eye():
    return M.ellipsoid((0.0, 0.0, 0.0), (0.021, 0.024, 0.024), bird_uv("eye"), segments=8, rings=5, axis="x")


def duck_wing(side):
    # Folded along the flank, pointing back; thin across (x), its leading edge on top.
    x = 1.0 if side > 0 else -1.0
    path = [(0.0, 0.0, 0.04), (0.012 * x, -0.005, -0.06), (0.02 * x, -0.005, -0.2), (0.02 * x, 0.01, -0.33),
            (0.012 * x, 0.03, -0.42)]
    radii = [(0.02, 0.05), (0.03, 0.085), (0.03, 0.09), (0.022, 0.065), (0.01, 0.03)]
    return M.loft(path, radii, bird_uv("wing"), segments=10, cap_start=0.03, cap_end=0.03)


def duck_tail():
    # Spread and cocked up, so the white shows to a camera behind the duck.
    fan = M.loft([(0.0, 0.0, 0.02), (0.0, 0.04, -0.06), (0.0, 0.1, -0.12)],
                 [(0.115, 0.03), (0.095, 0.02), (0.035, 0.008)], bird_uv("tail"), segments=8, cap_end=0.02)
    # The drake's black curl, up and forward over the tail: what tells a mallard from behind.
    curl_path = [(0.0, 0.04 + 0.075 * math.sin(a), -0.03 - 0.075 * math.cos(a) + 0.06)
                 for a in (0.0, 0.9, 1.8, 2.7, 3.5)]
    # In the dark of the bill's nail, so the tail itself can be pale.
    curl = M.loft(curl_path, [(0.02, 0.02)] * 4 + [(0.01, 0.01)], lambda u, v: BIRD.uv("nail", 0.5, v),
                  segments=6, up_hint=(1.0, 0.0, 0.0), cap_end=0.01)
    return M.merge(fan, curl)


def duck_leg():
    path = [(0.0, 0.02, 0.0), (0.0, -0.08, 0.005), (0.0, -0.175, 0.01)]
    return M.loft(path, [(0.03, 0.03), (0.019, 0.019), (0.016, 0.016)], bird_uv("foot"), segments=7,
                  up_hint=(0.0, 0.0, 1.0), cap_end=0.012)


def duck_foot():
    # A webbed paddle of three toes fanning forward, seen from above; slightly thicker at the toes' ridges.
    outline = [(0.0, -0.04), (0.036, -0.016), (0.094, 0.117), (0.052, 0.101), (0.0, 0.146), (-0.052, 0.101),
               (-0.094, 0.117), (-0.036, -0.016)]
    return M.extrude(outline, -0.012, 0.0, lambda x, z: BIRD.uv("foot", 0.5 + x * 4, 0.5 + z * 4))


def duck_crest():
    # A swept-back tuft lying along the back of the head.
    path = [(0.0, -0.02, 0.02), (0.0, -0.01, -0.05), (0.0, -0.03, -0.12), (0.0, -0.06, -0.16)]
    return M.loft(path, [(0.035, 0.022), (0.03, 0.022), (0.018, 0.014), (0.004, 0.006)], bird_uv("crest"),
                  segments=8, cap_end=0.01)


def duck_brow():
    # One angled slab over each eye: the rival's frown.
    return M.box((0.0, 0.0, 0.0), (0.012, 0.018, 0.07), lambda f, u, v: BIRD.uv("nail", u, v))


def duck_meshes():
    return {
        "duck_body": duck_body(),
        "duck_neck": duck_neck(),
        "duck_head": duck_head(),
        "duck_beak": duck_beak(),
        "duck_eye": duck_eye(),
        "duck_wing_l": duck_wing(+1),
        "duck_wing_r": duck_wing(-1),
        "duck_tail": duck_tail(),
        "duck_leg": duck_leg(),
        "duck_foot": duck_foot(),
        "duck_crest": duck_crest(),
        "duck_brow": duck_brow(),
    }


def duck_skeleton(extras=()):
    """The duck's joints. extras: "crest" (the second look), "brows" (the rival)."""
    head_children = [
        ("Beak", "duck_beak", BEAK_AT, []),
        ("EyeL", "duck_eye", EYE_AT, []),
        ("EyeR", "duck_eye", (-EYE_AT[0], EYE_AT[1], EYE_AT[2]), []),
    ]
    if "crest" in extras:
        head_children.append(("Crest", "duck_crest", CREST_AT, []))
    if "brows" in extras:
        head_children += [
            ("BrowL", "duck_brow", BROW_AT, [], (0, 20, -30)),
            ("BrowR", "duck_brow", (-BROW_AT[0], BROW_AT[1], BROW_AT[2]), [], (0, -20, 30)),
        ]
    leg = lambda name, x: (name, "duck_leg", (x, LEG_AT[1], LEG_AT[2]), [("Foot" + name[-1], "duck_foot", FOOT_AT, [])])
    return ("Body", "duck_body", BODY_AT, [
        ("Neck", "duck_neck", NECK_AT, [("Head", "duck_head", HEAD_AT, head_children)]),
        ("WingL", "duck_wing_l", WING_AT, []),
        ("WingR", "duck_wing_r", (-WING_AT[0], WING_AT[1], WING_AT[2]), []),
        ("Tail", "duck_tail", TAIL_AT, []),
        leg("LegL", LEG_AT[0]),
        leg("LegR", -LEG_AT[0]),
    ])


# ---- the scorpion-like insect ------------------------------------------------------------------------------------

SEGMENT_LENGTH = 0.085
TAIL_SEGMENTS = 5


def insect_body():
    sections = [(0.2, 0.0, 0.07, 0.045), (0.13, 0.005, 0.12, 0.06), (0.03, 0.01, 0.15, 0.07),
                (-0.08, 0.01, 0.14, 0.065), (-0.18, 0.0, 0.1, 0.05), (-0.23, 0.0, 0.06, 0.04)]
    path = [(0.0, y, z) for z, y, _, _ in sections]
    return M.loft(path, [(w, h) for *_, w, h in sections], insect_uv("shell"), segments=12, cap_start=0.03,
                  cap_end=0.02)


def insect_tail_segment(last=False):
    r = 0.05 if not last else 0.04
    return M.loft([(0.0, 0.0, 0.0), (0.0, 0.0, -SEGMENT_LENGTH * 0.55), (0.0, 0.0, -SEGMENT_LENGTH)],
                  [(r, r * 0.85), (r * 1.1, r * 0.95), (r * 0.8, r * 0.7)], insect_uv("segment"), segments=8,
                  cap_start=0.01, cap_end=0.01)


def insect_sting():
    bulb = M.ellipsoid((0.0, 0.0, -0.04), (0.045, 0.04, 0.05), insect_uv("sting"), segments=8, rings=6)
    hook = M.loft([(0.0, 0.01, -0.07), (0.0, -0.01, -0.1), (0.0, -0.05, -0.11)], [(0.016, 0.016), (0.01, 0.01),
                  (0.003, 0.003)], lambda u, v: INSECT.uv("sting", 1.0, v), segments=6, up_hint=(1.0, 0.0, 0.0))
    return M.merge(bulb, hook)


def insect_claw(side):
    x = 1.0 if side > 0 else -1.0
    arm = M.loft([(0.0, 0.0, 0.0), (0.07 * x, 0.01, 0.08), (0.09 * x, 0.015, 0.17)],
                 [(0.03, 0.025), (0.028, 0.022), (0.035, 0.03)], insect_uv("joint"), segments=8)
    pincer = M.ellipsoid((0.095 * x, 0.015, 0.22), (0.055, 0.04, 0.075), insect_uv("claw"), segments=10, rings=6)
    finger_a = M.loft([(0.075 * x, 0.015, 0.27), (0.07 * x, 0.015, 0.33), (0.085 * x, 0.015, 0.36)],
                      [(0.02, 0.018), (0.014, 0.012), (0.004, 0.004)], insect_uv("claw"), segments=6)
    finger_b = M.loft([(0.12 * x, 0.015, 0.26), (0.125 * x, 0.015, 0.32), (0.105 * x, 0.015, 0.35)],
                      [(0.018, 0.016), (0.012, 0.01), (0.004, 0.004)], insect_uv("claw"), segments=6)
    return M.merge(arm, pincer, finger_a, finger_b)


def insect_leg(side):
    # Up and out from the body, then down to the ground: the knee stands above the shell.
    x = 1.0 if side > 0 else -1.0
    path = [(0.0, 0.0, 0.0), (0.08 * x, 0.05, 0.0), (0.15 * x, 0.02, 0.0), (0.2 * x, -0.09, 0.0)]
    return M.loft(path, [(0.014, 0.014), (0.012, 0.012), (0.01, 0.01), (0.005, 0.005)], insect_uv("leg"),
                  segments=6, up_hint=(0.0, 0.0, 1.0))


def insect_eye():
    return M.ellipsoid((0.0, 0.0, 0.0), (0.016, 0.016, 0.016), insect_uv("eye"), segments=6, rings=4)


def insect_meshes():
    return {
        "scorpion_body": insect_body(),
        "scorpion_tail": insect_tail_segment(),
        "scorpion_tail_end": insect_tail_segment(last=True),
        "scorpion_sting": insect_sting(),
        "scorpion_claw_l": insect_claw(+1),
        "scorpion_claw_r": insect_claw(-1),
        "scorpion_leg_l": insect_leg(+1),
        "scorpion_leg_r": insect_leg(-1),
        "scorpion_eye": insect_eye(),
    }


def insect_skeleton():
    # The tail is a chain, each segment a child of the one before, curling up and over the back at rest.
    tail = ("Sting", "scorpion_sting", (0.0, 0.0, -SEGMENT_LENGTH), [], (40, 0, 0))
    for i in range(TAIL_SEGMENTS, 0, -1):
        mesh = "scorpion_tail_end" if i == TAIL_SEGMENTS else "scorpion_tail"
        at = (0.0, 0.02, -0.22) if i == 1 else (0.0, 0.0, -SEGMENT_LENGTH)
        tail = (f"Tail{i}", mesh, at, [tail], (28 if i > 1 else 30, 0, 0))
    legs = []
    for i, z in enumerate((0.09, 0.03, -0.03, -0.09), start=1):
        legs.append((f"LegL{i}", "scorpion_leg_l", (0.1, 0.0, z), [], (0, 10 - i * 7, 0)))
        legs.append((f"LegR{i}", "scorpion_leg_r", (-0.1, 0.0, z), [], (0, -10 + i * 7, 0)))
    return ("Body", "scorpion_body", (0.0, 0.11, 0.0), [
        ("ClawL", "scorpion_claw_l", (0.06, 0.0, 0.17), []),
        ("ClawR", "scorpion_claw_r", (-0.06, 0.0, 0.17), []),
        ("EyeL", "scorpion_eye", (0.03, 0.05, 0.17), []),
        ("EyeR", "scorpion_eye", (-0.03, 0.05, 0.17), []),
        tail,
    ] + legs)


def joint_parts(joint):
    name, mesh_name, at, children = joint[:4]
    rotation = joint[4] if len(joint) > 4 else (0, 0, 0)
    return name, mesh_name, at, children, rotation


def flatten(joint, meshes, offset=(0.0, 0.0, 0.0), parent_rotation=None):
    """The rest pose as [(part name, mesh moved into model space)], for combined OBJ files."""
    name, mesh_name, at, children, rotation = joint_parts(joint)
    chain = (parent_rotation or []) + [rotation]
    moved = at
    for r in reversed(parent_rotation or []):
        moved = M.rotate_euler(moved, r)
    position = M.add(offset, moved)
    out = []
    if mesh_name:
        part = meshes[mesh_name]
        for r in reversed(chain):
            part = M.Mesh().extend(part, rotation=r)
        out.append((name, M.Mesh().extend(part, offset=position)))
    for child in children:
        out += flatten(child, meshes, position, chain)
    return out
