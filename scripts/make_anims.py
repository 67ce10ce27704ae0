#!/usr/bin/env python3
"""Writes the characters' animation clips into assets/anims/NAME.json, in the format the clip player reads.

Duck_*: the duck, its second look, the mate, the ducklings and the rival share one skeleton and these clips
(idle, walk, run, swim, the flight layer's fly and glide, eat, drink, attack, special attack, die, and the flap the
rival plays as "IdleFlapWings"). Scorpion_*: the insect, with "Scorpion_die" for its dead body. Coin_spin turns a
coin, Marker_bob lifts a marker's halo. Ambient_* move the world's birds, butterflies and fish. Keys are written from a
few poses per clip; run again after changing one: python3 scripts/make_anims.py

duck_walk and duck_peck are older sample clips for a two-part model that the animation tests read; they stay.
"""
import json
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from artlib import characters as C  # noqa: E402

OUT = Path(__file__).resolve().parent.parent / "assets" / "anims"

BODY, NECK, HEAD = "Body", "Body/Neck", "Body/Neck/Head"
WING_L, WING_R, TAIL = "Body/WingL", "Body/WingR", "Body/Tail"
LEG_L, LEG_R = "Body/LegL", "Body/LegR"
FOOT_L, FOOT_R = "Body/LegL/FootL", "Body/LegR/FootR"
REST_BODY = list(C.BODY_AT)


def body_at(dy=0.0, dz=0.0):
    return [REST_BODY[0], round(REST_BODY[1] + dy, 4), round(REST_BODY[2] + dz, 4)]


def cycle(length, values, steps=None):
    """Keys spread evenly over a loop, the first repeated at the end so the loop has no jump."""
    n = len(values)
    return [[round(length * i / n, 4)] + list(values[i % n]) for i in range(n + 1)]


def wave(length, amplitude, axis, offset=(0.0, 0.0, 0.0), phase=0.0, samples=8):
    """A sine over one loop about one axis (0 x, 1 y, 2 z), around offset."""
    out = []
    for i in range(samples):
        v = list(offset)
        v[axis] += amplitude * math.sin(2 * math.pi * i / samples + phase)
        out.append([round(x, 3) for x in v])
    return cycle(length, out)


def keys(*pairs):
    return [[t] + list(v) for t, v in pairs]


def clip(name, length, looping, tracks):
    out = []
    for path, channels in tracks.items():
        track = {"path": path}
        track.update(channels)
        out.append(track)
    return {"name": name, "length": length, "looping": looping, "tracks": out}


def spread(side, lift):
    """A wing spread out from the body and raised by lift degrees (down when negative)."""
    return (lift, -90, -90) if side > 0 else (lift, 90, 90)


def flap(length, up, down, samples=8):
    tracks = {}
    for side, path in ((1, WING_L), (-1, WING_R)):
        poses = [spread(side, (up + down) / 2 + (up - down) / 2 * math.cos(2 * math.pi * i / samples))
                 for i in range(samples)]
        tracks[path] = {"rotation": cycle(length, poses)}
    return tracks


def duck_clips():
    walk_len, run_len, swim_len = 0.8, 0.5, 1.2
    clips = [
        clip("Duck_idle", 2.4, True, {
            BODY: {"position": wave(2.4, 0.006, 1, body_at(), samples=4)},
            NECK: {"rotation": wave(2.4, 3, 0, samples=4)},
            HEAD: {"rotation": keys((0, (0, 0, 0)), (0.6, (4, 18, 0)), (1.2, (0, 0, 0)), (1.8, (-4, -14, 4)),
                                    (2.4, (0, 0, 0)))},
            TAIL: {"rotation": wave(2.4, 8, 1, samples=6)},
        }),
        clip("Duck_walk", walk_len, True, {
            BODY: {"position": wave(walk_len, 0.012, 1, body_at(), phase=math.pi / 2, samples=4),
                   "rotation": wave(walk_len, 6, 2)},
            NECK: {"rotation": wave(walk_len, 7, 0, phase=math.pi / 2, samples=4)},
            HEAD: {"rotation": wave(walk_len, -5, 0, phase=math.pi / 2, samples=4)},
            LEG_L: {"rotation": wave(walk_len, 28, 0)},
            LEG_R: {"rotation": wave(walk_len, -28, 0)},
            FOOT_L: {"rotation": wave(walk_len, -18, 0, phase=0.6)},
            FOOT_R: {"rotation": wave(walk_len, 18, 0, phase=0.6)},
            TAIL: {"rotation": wave(walk_len, 10, 1)},
        }),
        clip("Duck_run", run_len, True, {
            BODY: {"position": wave(run_len, 0.025, 1, body_at(0.02), phase=math.pi / 2, samples=4),
                   "rotation": wave(run_len, 5, 2, offset=(10, 0, 0))},
            NECK: {"rotation": wave(run_len, 5, 0, offset=(18, 0, 0), samples=4)},
            HEAD: {"rotation": [[0, -16, 0, 0]]},
            LEG_L: {"rotation": wave(run_len, 42, 0)},
            LEG_R: {"rotation": wave(run_len, -42, 0)},
            FOOT_L: {"rotation": wave(run_len, -25, 0, phase=0.6)},
            FOOT_R: {"rotation": wave(run_len, 25, 0, phase=0.6)},
            WING_L: {"rotation": wave(run_len, 10, 2, offset=(0, 0, 22))},
            WING_R: {"rotation": wave(run_len, -10, 2, offset=(0, 0, -22))},
        }),
        clip("Duck_swim", swim_len, True, {
            BODY: {"position": wave(swim_len, 0.01, 1, body_at(), samples=6), "rotation": wave(swim_len, 3, 2)},
            NECK: {"rotation": wave(swim_len, 4, 0, phase=1.0, samples=6)},
            LEG_L: {"rotation": wave(swim_len, 35, 0, offset=(20, 0, 0))},
            LEG_R: {"rotation": wave(swim_len, -35, 0, offset=(20, 0, 0))},
            FOOT_L: {"rotation": wave(swim_len, 30, 0, offset=(30, 0, 0), phase=1.2)},
            FOOT_R: {"rotation": wave(swim_len, -30, 0, offset=(30, 0, 0), phase=1.2)},
            TAIL: {"rotation": wave(swim_len, 12, 1, samples=6)},
        }),
        clip("Duck_fly", 0.4, True, {
            **flap(0.4, 55, -35),
            BODY: {"rotation": [[0, -6, 0, 0]], "position": wave(0.4, 0.02, 1, body_at(), samples=4)},
            NECK: {"rotation": [[0, 28, 0, 0]]},
            HEAD: {"rotation": [[0, -26, 0, 0]]},
            LEG_L: {"rotation": [[0, 70, 0, 0]]},
            LEG_R: {"rotation": [[0, 70, 0, 0]]},
            FOOT_L: {"rotation": [[0, 40, 0, 0]]},
            FOOT_R: {"rotation": [[0, 40, 0, 0]]},
        }),
        clip("Duck_glide", 1.6, True, {
            **flap(1.6, 12, -2, samples=4),
            BODY: {"rotation": [[0, 4, 0, 0]]},
            NECK: {"rotation": [[0, 14, 0, 0]]},
            HEAD: {"rotation": [[0, -12, 0, 0]]},
            LEG_L: {"rotation": [[0, -25, 0, 0]]},
            LEG_R: {"rotation": [[0, -25, 0, 0]]},
        }),
        clip("Duck_eat", 1.0, False, {
            NECK: {"rotation": keys((0, (0, 0, 0)), (0.2, (75, 0, 0)), (0.4, (62, 0, 0)), (0.55, (78, 0, 0)),
                                    (0.7, (62, 0, 0)), (1.0, (0, 0, 0)))},
            HEAD: {"rotation": keys((0, (0, 0, 0)), (0.2, (25, 0, 0)), (0.55, (30, 0, 0)), (1.0, (0, 0, 0)))},
            TAIL: {"rotation": keys((0, (0, 0, 0)), (0.3, (-15, 0, 0)), (1.0, (0, 0, 0)))},
        }),
        clip("Duck_drink", 1.6, False, {
            NECK: {"rotation": keys((0, (0, 0, 0)), (0.3, (70, 0, 0)), (0.8, (70, 0, 0)), (1.1, (-10, 0, 0)),
                                    (1.6, (0, 0, 0)))},
            HEAD: {"rotation": keys((0, (0, 0, 0)), (0.3, (28, 0, 0)), (0.8, (28, 0, 0)), (1.1, (-35, 0, 0)),
                                    (1.35, (-30, 0, 0)), (1.6, (0, 0, 0)))},
        }),
        clip("Duck_attack", 0.6, False, {
            BODY: {"rotation": keys((0, (0, 0, 0)), (0.15, (-8, 0, 0)), (0.3, (14, 0, 0)), (0.6, (0, 0, 0)))},
            NECK: {"rotation": keys((0, (0, 0, 0)), (0.15, (-15, 0, 0)), (0.3, (55, 0, 0)), (0.6, (0, 0, 0)))},
            HEAD: {"rotation": keys((0, (0, 0, 0)), (0.3, (-30, 0, 0)), (0.6, (0, 0, 0)))},
            WING_L: {"rotation": keys((0, (0, 0, 0)), (0.2, (0, 0, 40)), (0.45, (0, 0, 30)), (0.6, (0, 0, 0)))},
            WING_R: {"rotation": keys((0, (0, 0, 0)), (0.2, (0, 0, -40)), (0.45, (0, 0, -30)), (0.6, (0, 0, 0)))},
        }),
        clip("Duck_feathershot", 1.0, False, {
            WING_L: {"rotation": keys((0, (0, 0, 0)), (0.2, spread(1, 60)), (0.35, spread(1, -20)),
                                      (0.5, spread(1, 60)), (0.65, spread(1, -20)), (1.0, (0, 0, 0)))},
            WING_R: {"rotation": keys((0, (0, 0, 0)), (0.2, spread(-1, 60)), (0.35, spread(-1, -20)),
                                      (0.5, spread(-1, 60)), (0.65, spread(-1, -20)), (1.0, (0, 0, 0)))},
            NECK: {"rotation": keys((0, (0, 0, 0)), (0.4, (-20, 0, 0)), (0.7, (50, 0, 0)), (1.0, (0, 0, 0)))},
            HEAD: {"rotation": keys((0, (0, 0, 0)), (0.4, (-20, 0, 0)), (0.7, (-25, 0, 0)), (1.0, (0, 0, 0)))},
            BODY: {"position": keys((0, body_at()), (0.4, body_at(0.08)), (0.7, body_at()), (1.0, body_at()))},
        }),
        clip("Duck_die", 1.4, False, {
            BODY: {"rotation": keys((0, (0, 0, 0)), (0.3, (-10, 0, 15)), (0.9, (0, 0, 88)), (1.4, (0, 0, 85))),
                   "position": keys((0, body_at()), (0.9, body_at(-0.12)), (1.4, body_at(-0.13)))},
            NECK: {"rotation": keys((0, (0, 0, 0)), (0.9, (40, 0, 20)), (1.4, (55, 0, 25)))},
            HEAD: {"rotation": keys((0, (0, 0, 0)), (1.4, (20, 0, 0)))},
            LEG_L: {"rotation": keys((0, (0, 0, 0)), (0.9, (-30, 0, 0)), (1.4, (-20, 0, 0)))},
            LEG_R: {"rotation": keys((0, (0, 0, 0)), (0.9, (30, 0, 0)), (1.4, (25, 0, 0)))},
            WING_L: {"rotation": keys((0, (0, 0, 0)), (0.9, (0, 0, 35)), (1.4, (0, 0, 30)))},
        }),
        clip("Duck_flapwings", 0.8, True, {
            **flap(0.8, 65, -15),
            NECK: {"rotation": wave(0.8, 10, 0, offset=(15, 0, 0), samples=4)},
            HEAD: {"rotation": wave(0.8, -8, 0, offset=(-12, 0, 0), samples=4)},
            BODY: {"position": wave(0.8, 0.03, 1, body_at(0.02), samples=4), "rotation": [[0, -8, 0, 0]]},
            TAIL: {"rotation": wave(0.8, 14, 1, samples=4)},
        }),
    ]
    return clips


def scorpion_rest():
    """Rest rotations of every joint of the insect, by path, from its skeleton."""
    rest = {}

    def walk(joint, prefix):
        name, _, _, children, rotation = C.joint_parts(joint)
        path = f"{prefix}/{name}" if prefix else name
        rest[path] = tuple(rotation)
        for child in children:
            walk(child, path)

    walk(C.insect_skeleton(), "")
    return rest


def scorpion_clips():
    rest = scorpion_rest()
    tail = [p for p in rest if "/Tail" in p and not p.endswith("Sting")]
    tail.sort(key=len)
    sting = next(p for p in rest if p.endswith("Sting"))
    legs = sorted(p for p in rest if "/Leg" in p)
    claw_l, claw_r = "Body/ClawL", "Body/ClawR"

    def around(path, delta):
        r = rest[path]
        return (r[0] + delta[0], r[1] + delta[1], r[2] + delta[2])

    def leg_cycle(length, swing, lift_deg):
        tracks = {}
        for k, path in enumerate(legs):
            side = 1 if "LegL" in path else -1
            index = int(path[-1])
            phase = math.pi * ((index + (0 if side > 0 else 1)) % 2)
            poses = []
            for i in range(6):
                a = 2 * math.pi * i / 6 + phase
                poses.append(around(path, (0, swing * math.sin(a), side * lift_deg * max(0.0, math.cos(a)))))
            tracks[path] = {"rotation": cycle(length, poses)}
        return tracks

    def tail_pose(curl, sting_extra=0.0, sway=0.0):
        tracks = {}
        for i, path in enumerate(tail):
            tracks[path] = around(path, (curl, sway if i == 0 else 0.0, 0))
        tracks[sting] = around(sting, (curl + sting_extra, 0, 0))
        return tracks

    def tail_keys(poses):
        """poses: [(time, curl, sting_extra, sway)] -> rotation tracks for the whole tail."""
        tracks = {}
        for t, curl, extra, sway in poses:
            for path, value in tail_pose(curl, extra, sway).items():
                tracks.setdefault(path, []).append([t] + [round(v, 2) for v in value])
        return {p: {"rotation": k} for p, k in tracks.items()}

    claws = lambda l, r: {claw_l: {"rotation": l}, claw_r: {"rotation": r}}
    body = C.insect_skeleton()[2]
    clips = [
        clip("Scorpion_idle", 1.6, True, {
            **tail_keys([(0, 0, 0, 0), (0.4, -4, 5, 8), (0.8, 0, 0, 0), (1.2, -4, 5, -8), (1.6, 0, 0, 0)]),
            **claws(wave(1.6, 10, 1, samples=4), wave(1.6, -10, 1, samples=4)),
            "Body": {"position": wave(1.6, 0.006, 1, body, samples=4)},
        }),
        clip("Scorpion_run", 0.36, True, {
            **leg_cycle(0.36, 22, 25),
            **claws(wave(0.36, 6, 0, offset=(0, 12, 0), samples=4), wave(0.36, 6, 0, offset=(0, -12, 0), samples=4)),
            "Body": {"position": wave(0.36, 0.01, 1, body, samples=4)},
        }),
        clip("Scorpion_attack", 0.8, False, {
            **tail_keys([(0, 0, 0, 0), (0.25, -18, -10, 0), (0.45, 22, 30, 0), (0.6, 18, 25, 0), (0.8, 0, 0, 0)]),
            **claws(keys((0, (0, 0, 0)), (0.2, (0, 25, 0)), (0.4, (0, -8, 0)), (0.8, (0, 0, 0))),
                    keys((0, (0, 0, 0)), (0.2, (0, -25, 0)), (0.4, (0, 8, 0)), (0.8, (0, 0, 0)))),
        }),
        clip("Scorpion_sting", 1.2, False, {
            **tail_keys([(0, 0, 0, 0), (0.25, -18, -10, 0), (0.4, 22, 30, 0), (0.6, -12, -5, 0), (0.8, 24, 30, 0),
                         (1.2, 0, 0, 0)]),
            **claws(keys((0, (0, 0, 0)), (0.3, (-20, 30, 0)), (0.5, (0, -10, 0)), (0.7, (-20, 30, 0)),
                         (1.2, (0, 0, 0))),
                    keys((0, (0, 0, 0)), (0.3, (-20, -30, 0)), (0.5, (0, 10, 0)), (0.7, (-20, -30, 0)),
                         (1.2, (0, 0, 0)))),
        }),
        # Played at 0.3 of its speed on the dead body: it rolls over, legs curl, the tail sinks.
        clip("Scorpion_die", 1.5, False, {
            "Body": {"rotation": keys((0, (0, 0, 0)), (0.6, (0, 0, 60)), (1.2, (0, 0, 170)), (1.5, (0, 0, 178))),
                     "position": keys((0, body), (0.6, (body[0], body[1] + 0.08, body[2])),
                                      (1.5, (body[0], body[1] + 0.02, body[2])))},
            **{p: {"rotation": keys((0, rest[p]), (1.5, around(p, (0, 0, 55 if "LegL" in p else -55))))}
               for p in legs},
            **tail_keys([(0, 0, 0, 0), (1.5, -24, -30, 0)]),
            **claws(keys((0, (0, 0, 0)), (1.5, (30, 20, 0))), keys((0, (0, 0, 0)), (1.5, (30, -20, 0)))),
        }),
        clip("Marker_bob", 1.6, True, {
            "Halo": {"position": keys((0, (0, 0.1, 0)), (0.8, (0, 0.9, 0)), (1.6, (0, 0.1, 0)))},
        }),
        clip("Coin_spin", 2.0, True, {
            "Spin": {"rotation": keys((0, (0, 0, 0)), (0.5, (0, 90, 0)), (1.0, (0, 180, 0)), (1.5, (0, 270, 0)),
                                      (2.0, (0, 360, 0)))},
        }),
    ]
    return clips


# ---------------------------------------------------------------- ambient life
# The world's small life moves on looping clips of its own: a child "Orbit" turns about the vertical, carrying what
# the scene hangs on it at its radius. A turn by +a takes a point on +x toward -z, so what flies there faces -z.

def orbit(length, turns=1, steps=12):
    return keys(*[(round(length * i / steps, 4), (0, 360.0 * turns * i / steps, 0)) for i in range(steps + 1)])


def ambient_clips():
    flaps = 24  # wing beats over one round of the butterfly's loop
    length = 6.0
    beat = [(round(length * i / (2 * flaps), 4), 55 if i % 2 else -10) for i in range(2 * flaps + 1)]
    bob = [(round(length * i / 8, 4), (1.6, round(0.5 + 0.25 * math.sin(i * math.pi / 2), 4), 0)) for i in range(9)]
    wiggle = [(round(10.0 * i / 20, 4), (0, 180 + (12 if i % 2 else -12), 0)) for i in range(21)]
    return [
        # Birds crossing the sky on a wide circle, each beating its wings on a clip of its own.
        clip("Ambient_birds", 40.0, True, {"Orbit": {"rotation": orbit(40.0)}}),
        clip("Ambient_wings", 0.6, True, {
            "WingL": {"rotation": keys((0, (0, 0, 35)), (0.3, (0, 0, -25)), (0.6, (0, 0, 35)))},
            "WingR": {"rotation": keys((0, (0, 0, -35)), (0.3, (0, 0, 25)), (0.6, (0, 0, -35)))},
        }),
        clip("Ambient_butterfly", length, True, {
            "Orbit": {"rotation": orbit(length)},
            "Orbit/Flutter": {"position": keys(*bob)},
            "Orbit/Flutter/WingL": {"rotation": keys(*[(t, (0, 0, a)) for t, a in beat])},
            "Orbit/Flutter/WingR": {"rotation": keys(*[(t, (0, 0, -a)) for t, a in beat])},
        }),
        # A fish circling under the pond's surface, its body swinging as it swims.
        clip("Ambient_fish", 10.0, True, {"Orbit": {"rotation": orbit(10.0)}, "Orbit/Fish": {"rotation": keys(*wiggle)}}),
    ]


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for c in duck_clips() + scorpion_clips() + ambient_clips():
        (OUT / f"{c['name']}.json").write_text(json.dumps(c, indent=1) + "\n")
        print(f"assets/anims/{c['name']}.json  {c['length']} s, {len(c['tracks'])} tracks")


if __name__ == "__main__":
    main()
