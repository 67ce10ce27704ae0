#!/usr/bin/env python3
"""Builds the playground test scene, assets/scenes/playground.json: the level scene's wiring around one level (17)
whose content holds a chain of two food spots, two scorpions, trees and props, beside a pond, with the duck, its mate
and every control. The duck, mate and scorpion models are copied from the art's templates (scene files cannot refer to
templates), so run this again after make_models.py changes them:
python3 scripts/make_playground.py
"""
import copy
import json
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent / "assets"


# JSON as people read it: a value on one line when it fits, else one member per line.
def fmt(v, ind=0):
    s = json.dumps(v)
    if len(s) + ind <= 116:
        return s
    pad = ' ' * (ind + 4)
    if isinstance(v, dict):
        items = [pad + json.dumps(k) + ': ' + fmt(x, ind + 4) for k, x in v.items()]
        return '{\n' + ',\n'.join(items) + '\n' + ' ' * ind + '}'
    if isinstance(v, list):
        items = [pad + fmt(x, ind + 4) for x in v]
        return '[\n' + ',\n'.join(items) + '\n' + ' ' * ind + ']'
    return s

def v2(x, y):
    return {"x": x, "y": y}


def rect(amin, amax=None, pivot=None, pos=(0, 0), size=(100, 100)):
    r = {"type": "RectTransform", "anchorMin": v2(*amin), "anchorMax": v2(*(amax or amin))}
    if pivot:
        r["pivot"] = v2(*pivot)
    r["position"] = v2(*pos)
    r["size"] = v2(*size)
    return r


def col(r, g, b, a=1):
    return {"r": r, "g": g, "b": b, "a": a}


WHITE = col(1, 1, 1)
INK = col(0.08, 0.12, 0.22)  # text on the light buttons and panels


def text(t, size=30, color=WHITE):
    return {"type": "Text", "text": t, "fontSize": size, "alignment": "middleCenter", "color": color}


# Stretched over the parent: the size is what is added to the parent's, so none.
def fill():
    return {"type": "RectTransform", "anchorMin": v2(0, 0), "anchorMax": v2(1, 1), "size": v2(0, 0)}


def label(t, size=30, color=WHITE):
    return {"name": "Label", "components": [fill(), text(t, size, color)]}


def head(name, oid, active):
    o = {"id": oid} if oid else {}
    o["name"] = name
    if not active:
        o["active"] = False
    return o


# A UI button bound to a method; the icon buttons say what they do by their picture, the others by a caption.
def button(name, pos, caption, target=None, method=None, arg=None, size=(240, 70), oid=None, active=True,
           anchor=(0.5, 0.5), sprite=None, pivot=None):
    o = head(name, oid, active)
    btn = {"type": "Button"}
    if target:
        binding = {"target": target, "method": method}
        if arg is not None:
            binding.update({"intArgument": arg, "hasArgument": True})
        btn["onClick"] = [binding]
    o["components"] = [rect(anchor, pivot=pivot, pos=pos, size=size), {"type": "Image", "sprite": sprite or "button"},
                       btn]
    o["children"] = [] if sprite else [label(caption, 30, INK)]
    return o


def panel(oid, name, children, size=(640, 380)):
    return {"id": oid, "name": name, "active": False,
            "components": [rect((0.5, 0.5), size=size), {"type": "Image", "sprite": "panel_dialog"}],
            "children": children}


def title(t, y=110, size=40):
    return {"name": "Title", "components": [rect((0.5, 0.5), pos=(0, y), size=(600, 80)), text(t, size, INK)]}


# A touch-package button: held while a pointer is down on it.
def touch(name, buttonName, pos, caption, anchor=(1, 0), size=(130, 130), oid=None, active=True, sprite=None):
    o = head(name, oid, active)
    o["components"] = [rect(anchor, pivot=anchor, pos=pos, size=size), {"type": "Image", "sprite": sprite or "button"},
                       {"type": "OnScreenButton", "buttonName": buttonName}]
    if not sprite:
        o["children"] = [label(caption, 28, INK)]
    return o


def mesh(name, m, mat, pos=(0, 0, 0), scale=None, rot=None, color=None):
    o = {"name": name, "position": list(pos)}
    if rot:
        o["rotation"] = list(rot)
    if scale:
        o["scale"] = list(scale)
    r = {"type": "MeshRenderer", "mesh": m, "material": mat}
    if color:
        r["color"] = [color["r"], color["g"], color["b"]]
    o["components"] = [r]
    return o


# A copy of an art template's object, with an id and overrides.
def template(tname, oid=None, **extra):
    o = copy.deepcopy(json.loads((ASSETS / "templates" / (tname + ".json")).read_text())["object"])
    if oid:
        o = {"id": oid, **o}
    o.update(extra)
    return o

G = -2.4  # the ground's top: the height the water holds a swimming duck's model at
LEVEL = 17  # " Kill enemies and eat food.": an opening glide, flight kept, the duck's second texture


def checkpoint(oid, name, pos, nxt, active):
    o = {"id": oid, "name": name, "position": list(pos)}
    if not active:
        o["active"] = False
    dc = {"type": "DirectionCheckpoint", "Eating": True, "b_Animator": True, "OnObject": "#" + oid + "Food",
          "OffItems": ["#" + oid + "Food"], "GM": "#manager", "ActionAnim": "Duck_eat", "ActionButton": "#eatButton",
          "EatSound": "eat"}
    if nxt:
        dc["NextParticle"] = "#" + nxt
    o["components"] = [{"type": "BoxCollider", "isTrigger": True, "size": [2.4, 2, 2.4], "center": [0, 1, 0]}, dc,
                       {"type": "ParticleSystem", "emissionRate": 12, "startLifetime": 1.2, "startSpeed": 1.2,
                        "coneAngle": 15, "startSize": 0.15, "startColor": [1, 0.9, 0.3], "gravityModifier": -0.1}]
    o["children"] = [{"id": oid + "Food", "name": "Food",
                      "children": [mesh("Apple", "apple", "Props", (0, 0, 0), (2, 2, 2)),
                                   mesh("Apple2", "apple", "Props", (0.35, 0, 0.2), (1.7, 1.7, 1.7)),
                                   mesh("Pear", "pear", "Props", (-0.3, 0, 0.25), (1.8, 1.8, 1.8))]},
                     mesh("Ring", "Cylinder", "Grass", (0, 0.01, 0), (2.2, 0.02, 2.2), color=col(1, 0.95, 0.4))]
    return o

def enemy(n, pos, rot):
    e = f"enemy{n}"
    return {"id": e, "name": f"Scorpion{n}", "tag": "Enemy", "position": list(pos), "rotation": [0, rot, 0],
            "components": [
                {"type": "CharacterController", "radius": 0.45, "height": 0.9, "center": [0, 0.45, 0]},
                {"type": "PlayerFind", "Player": "#duck", "mainModel": f"#{e}Model", "DetectDistance": 8,
                 "MoveSpeed": 3, "MaxDist": 6, "MinDist": 2, "AnimSpped": True},
                {"type": "EnemyAttack", "hitRange": 2, "AttackSound": "enemy_attack", "attackwait": 1.5,
                 "attackDamage": 5, "mainModel": f"#{e}Model"},
                {"type": "EnemyMove", "speed": 0},
                {"type": "HealthBehaviour", "health": 100, "HealthBar": f"#{e}Bar", "DeathBody": "scorpion_dead_body",
                 "GM": "#manager", "HitEffect": "hit_spark", "HurtSound": "enemy_hurt"},
                {"type": "EnemyAnimations", "idle": "Scorpion_idle", "run": "Scorpion_run", "attack": "Scorpion_attack"},
                {"type": "AudioSource"}],
            "children": [template("scorpion_model", f"{e}Model", scale=[1.5, 1.5, 1.5])]}

def tree(name, pos, kind="tree_oak", s=1.0):
    return {"name": name, "position": list(pos),
            "components": [{"type": "BoxCollider", "size": [0.8, 4, 0.8], "center": [0, 2, 0], "isStatic": True}],
            "children": [mesh("Tree", kind, "Props", (0, 0, 0), (s, s, s))]}

# The pond's PlayerController holds the water flag the duck's and the mate's animations read from their first
# frame, so it stays active whichever level is: it is part of the world, as in the level scene.
pond = {"id": "pond", "name": "Pond", "position": [0, G, 14],
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": [7, 2, 6], "center": [0, 0.5, 0]},
                       {"type": "PlayerController", "GameManage": "#manager", "Player": "#duck"}],
        "children": [mesh("Surface", "pond_water", "PondWater", (0, 0.06, 0), (0.55, 1, 0.48)),
                     mesh("LilyPad", "lily_pad", "Props", (-1.6, 0.08, 1.2), rot=(0, 20, 0)),
                     mesh("LilyPad2", "lily_pad", "Props", (2.0, 0.08, -0.8), rot=(0, 70, 0)),
                     mesh("Reeds", "reeds", "Props", (-3.6, 0, 1.8)),
                     mesh("Reeds2", "reeds", "Props", (3.7, 0, 1.0))]}

content = [
    checkpoint("food1", "FoodSpot1", (0, G, 5), "food2", True),
    checkpoint("food2", "FoodSpot2", (-5, G, 9), None, False),
    {"id": "pondPlace", "name": "PondPlace", "position": [0, G, 14]},
    enemy(1, (0, G, 28), 180),
    enemy(2, (5, G, 33), 200),
    tree("Oak1", (-8, G, 4)), tree("Pine1", (7, G, 6), "tree_pine", 1.2), tree("Oak2", (-6, G, 20), s=0.9),
    tree("Pine2", (9, G, 22), "tree_pine"), tree("Oak3", (-4, G, -6), s=1.1), tree("Pine3", (-10, G, 30), "tree_pine", 1.3),
    tree("Oak4", (11, G, 36), s=1.2),
    {"name": "Nest", "position": [4, G, -3],
     "components": [{"type": "MeshRenderer", "mesh": "nest_home", "material": "Props"},
                    {"type": "BoxCollider", "size": [1.4, 0.5, 1.4], "center": [0, 0.25, 0], "isStatic": True}]},
    mesh("Rock", "rock_large", "Props", (6, G, -1), rot=(0, 30, 0)),
    mesh("Pebble", "rock_small", "Props", (-3, G, 12)),
    mesh("Flower", "flower", "Props", (-2, G, 3)), mesh("Flower2", "flower", "Props", (2.5, G, 8), rot=(0, 40, 0)),
    mesh("Tuft", "grass_tuft", "Props", (1.5, G, 2)), mesh("Tuft2", "grass_tuft", "Props", (-1.8, G, 7), rot=(0, 50, 0)),
    mesh("Tuft3", "grass_tuft", "Props", (3, G, 19), rot=(0, 10, 0)),
]

levels = []
for i in range(20):
    lv = {"id": f"level{i}", "name": f"Level{i}"}
    if i == LEVEL:
        lv["children"] = content
    # Levels 4 and 5 show their third enemy late: the quest needs three there, the last one hidden.
    if i in (4, 5):
        lv["children"] = [{"id": f"quest{i}Enemy{e}", "name": f"QuestEnemy{e}", "active": e < 2} for e in range(3)]
    levels.append(lv)
spawns = [{"id": f"spawn{i}", "name": f"Spawn{i}", "position": [0, G, 0]} for i in range(20)]


def questEnemies(i):
    if i == LEVEL:
        return ["#enemy1", "#enemy2"]
    if i in (4, 5):
        return [f"#quest{i}Enemy{e}" for e in range(3)]
    return []



manager = {"id": "manager", "name": "Manager", "components": [
    {"type": "GameManager",
     "Levels": [f"#level{i}" for i in range(20)], "PlayerSpawnPosition": [f"#spawn{i}" for i in range(20)],
     "CfppButtons": ["#jumpButton", "#attackButton", "#specialButton", "#flyUp", "#flyDown"],
     "Player": "#duck", "Mate": "#mate", "Joystick": "#stick", "HealthBar": "#healthBar",
     "Maincam": "#mainCamera", "Success_box_1": "#finalBox", "MainCamera": "#mainCamera",
     "SuccessBox": "#successBox", "FailedBox": "#failedBox", "PauseBox": "#pauseBox", "SkipBox": "#skipBox",
     "RateBox": "#rateBox", "InfoBox": "#infoBox", "FadeImage": "#fadeImage", "VideoNotAvailPopup": "#videoPopup",
     "BannerImage": "#bannerImage", "blackImage": "#blackImage", "InfoText": "#infoText", "RCCCanvas": "#rccCanvas",
     "ButonsCanvas": "#controls", "TimerText": "#timerText", "HandImage": "#handImage",
     "TutorialCanvas": "#tutorial", "TutorialPanel": ["#tutorialPage"],
     "ButtonSound": "button_click", "FailSound": "level_fail", "SuccessSound": "level_success",
     "CutSceneCam": "#cutSceneCam",
     "CutSceneNo": [{"StartPoint": "#cutStart", "TargetPoint": "#cutTarget", "TimeOfScene": 3} for _ in range(20)]},
    {"type": "CLProgress"}, {"type": "TriggerScript"},
    {"type": "QuestGame", "Player": "#duck", "Player_mate": "#mate", "Maincam": "#mainCamera", "water": "#pond",
     "prev_angle": "#pondPlace", "player_material": "Duck", "player_texture": ["duck_brown", "duck_white"],
     "QID": [{"Enemies": questEnemies(i)} for i in range(20)]},
    {"type": "PlayerActive", "Player": ["#duck"], "activeplayer": "#duck", "PlayerMaterial": ["Duck"]},
    {"type": "AudioSource"}]}

duck = {"id": "duck", "name": "Duck", "tag": "Player", "position": [0, G, 0], "components": [
    {"type": "CharacterController", "radius": 0.3, "height": 1.0, "center": [0, 0.5, 0]},
    {"type": "CreatureInputController", "mainModel": "#duckModel", "walkSpeed": 4},
    {"type": "CreatureMotor", "turnSpeed": 90},
    {"type": "PlayerMove", "speed": 4},
    {"type": "PlayerAnimationC", "b_Animator": True, "mainModel": "#duckModel", "idle": "Duck_idle",
     "walk": "Duck_walk", "run": "Duck_run", "jump": "Duck_eat", "die": "Duck_die", "attack": "Duck_attack",
     "specialAttack": "Duck_feathershot"},
    {"type": "PlayerHealthBehaviour", "hurt_image": "#hurtFlash", "HealthBar": "#healthFill",
     "PlayerHealthBack": "#healthBack", "DeathBody": "duck_body", "GM": "#manager", "HurtSound": "duck_hurt"},
    {"type": "AttackBehaviour", "b_Animator": True, "hitRange": 2, "attackwait": 0.8, "attackDamage": 25, "specialDamage": 40,
     "SpecialMele": "feather_shot", "Attacksound": "duck_attack", "SpecialSound": "duck_power"},
    {"type": "PlayerFlyingBehaviour", "FlyIn": "#flyIn", "FlyOut": "#flyOut", "FlyUp": "#flyUp", "FlyDown": "#flyDown",
     "PlayerCamera": "#mainCamera", "speed": 3},
    {"type": "PlayerSounds", "HurtSound": "duck_hurt", "AttackSound": "duck_attack"},
    {"type": "AudioSource"}],
    "children": [
        {"name": "SuccessView", "active": False, "position": [0, 1.6, 4.5], "rotation": [12, 180, 0],
         "components": [{"type": "Camera", "fieldOfView": 50, "backgroundColor": [0.55, 0.78, 0.95], "depth": 1}]},
        template("duck_model", "duckModel"),
        {"name": "Effects"},
        template("duck_second_model", name="YoungModel", active=False)]}

mate = {"id": "mate", "name": "Mate", "tag": "Ally", "position": [2, G, -2], "components": [
    {"type": "CharacterController", "radius": 0.3, "height": 0.9, "center": [0, 0.45, 0]},
    {"type": "CharacterMotorMovement"},
    {"type": "PlayerFollow", "b_Animator": True, "Player": "#duck", "mainModel": "#mateModel", "MoveSpeed": 4, "MinDist": 2,
     "DetectDistance": 20},
    {"type": "MateFlying", "PlayerCamera": "#mainCamera", "speed": 3},
    {"type": "MateSwim"}, {"type": "animation"},
    {"type": "PlayerHealthBehaviour", "hurt_image": "#hurtFlash", "HealthBar": "#mateFill", "GM": "#manager",
     "HurtSound": "duck_hurt"},
    {"type": "AudioSource"}],
    "children": [template("mate_model", "mateModel", scale=[0.92, 0.92, 0.92])]}

world = [
    {"id": "mainCamera", "name": "MainCamera", "position": [0, 0, -7], "components": [
        {"type": "Camera", "fieldOfView": 60, "backgroundColor": [0.55, 0.78, 0.95], "farClipPlane": 200},
        {"type": "Fog", "color": [0.55, 0.78, 0.95], "startDistance": 25, "endDistance": 80},
        {"type": "OrbitCamera", "target": "#duck", "distance": 7, "targetHeight": 1.2, "pitch": 22}]},
    {"id": "cutSceneCam", "name": "CutSceneCam", "active": False, "components": [
        {"type": "Camera", "fieldOfView": 55, "backgroundColor": [0.55, 0.78, 0.95], "farClipPlane": 200}]},
    {"name": "CutScenePoints", "children": [
        {"id": "cutStart", "name": "CutStart", "position": [0, G + 9, 40], "rotation": [14, 180, 0]},
        {"id": "cutTarget", "name": "CutTarget", "position": [0, G + 4, 10]}]},
    {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "intensity": 1.0}]},
    {"name": "Ground", "position": [0, G - 0.5, 10], "components": [
        {"type": "BoxCollider", "size": [100, 1, 100], "isStatic": True}],
     "children": [mesh("Grass", "Plane", "Terrain", (0, 0.5, 0), (10, 1, 10))]},
    pond,
    manager,
    {"name": "Levels", "children": levels},
    {"name": "SpawnPoints", "children": spawns},
    duck, mate,
]


# A bar in a top corner: a filled image (the duck's and the mate's health) or a slider (a scorpion's).
def bar(oid, fillId, name, pos, caption, fillColor, slider=False, corner=(0, 1)):
    fillObj = {"id": fillId, "name": "Fill", "components": [fill(), {"type": "Image", "color": fillColor}]}
    if not slider:
        fillObj["components"][1].update({"fillMethod": "horizontal", "fillAmount": 1})
    o = {"id": oid, "name": name}
    comps = [rect(corner, pivot=corner, pos=pos, size=(320, 30)), {"type": "Image", "color": col(0, 0, 0, 0.45)}]
    if slider:
        comps.append({"type": "Slider", "fillRect": "#" + fillId + "/RectTransform", "value": 100,
                      "minValue": 0, "maxValue": 100})
    o["components"] = comps
    o["children"] = [fillObj, {"name": "Caption", "components": [fill(), text(caption, 20)]}]
    return o

healthBar = {"id": "healthBar", "name": "HealthBar",
             "components": [rect((0, 1), pivot=(0, 1), pos=(30, -30), size=(320, 30))],
             "children": [{"id": "healthBack", "name": "HealthBack",
                           "components": [fill(), {"type": "Image", "color": col(0, 0, 0, 0.45)}]},
                          {"id": "healthFill", "name": "HealthFill",
                           "components": [fill(), {"type": "Image", "color": col(0.2, 0.85, 0.3),
                                                   "fillMethod": "horizontal", "fillAmount": 1}]},
                          {"name": "Caption", "components": [fill(), text("Duck", 20)]}]}

hud = {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
    {"id": "hurtFlash", "name": "HurtFlash", "active": False,
     "components": [fill(), {"type": "Image", "color": col(0.9, 0.1, 0.1, 0.3), "raycastTarget": False}]},
    healthBar,
    bar("mateBar", "mateFill", "MateHealthBar", (30, -66), "Mate", col(0.3, 0.7, 0.95)),
    bar("enemy1Bar", "enemy1BarFill", "Scorpion1Bar", (-30, -30), "Scorpion", col(0.9, 0.2, 0.15), slider=True, corner=(1, 1)),
    bar("enemy2Bar", "enemy2BarFill", "Scorpion2Bar", (-30, -66), "Scorpion", col(0.9, 0.2, 0.15), slider=True, corner=(1, 1)),
    {"id": "timerText", "name": "TimerText",
     "components": [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(200, 50)), text("", 36)]},
    button("EatButton", (0, 150), "Eat", size=(130, 130), oid="eatButton", active=False, anchor=(0.5, 0),
           sprite="button_eat"),
    {"id": "handImage", "name": "HandImage", "active": False,
     "components": [rect((1, 0), pivot=(1, 0), pos=(-220, 260), size=(90, 90)), {"type": "Image", "color": col(1, 1, 1, 0.8)}]},
    {"id": "blackImage", "name": "blackImage", "active": False,
     "components": [fill(), {"type": "Image", "color": col(0, 0, 0, 0.55)}]},
    panel("infoBox", "InfoBox", [title("Objective", 120),
        {"id": "infoText", "name": "InfoText", "components": [rect((0.5, 0.5), pos=(0, 20), size=(580, 140)), text("", 30, INK)]},
        button("InfoOKButton", (0, -120), "OK", "#manager/GameManager", "InfoOK")]),
    panel("successBox", "SuccessBox", [title("Level complete!"),
        button("NextButton", (-140, -110), "Next", "#manager/GameManager", "SuccessNext"),
        button("SuccessRestartButton", (140, -110), "Again", "#manager/GameManager", "SuccessRestart")]),
    panel("finalBox", "Success_box_1", [title("Every level done!"),
        button("FinalHomeButton", (0, -110), "Home", "#manager/GameManager", "Home")]),
    panel("failedBox", "FailedBox", [title("Level failed"),
        button("SkipButton", (-140, -110), "Skip", "#manager/GameManager", "SkipWindow"),
        button("FailedRestartButton", (140, -110), "Retry", "#manager/GameManager", "Restart")]),
    panel("pauseBox", "PauseBox", [title("Paused"),
        button("ResumeButton", (0, 20), "Resume", "#manager/GameManager", "Resume"),
        button("PauseRestartButton", (-140, -110), "Restart", "#manager/GameManager", "Restart"),
        button("HomeButton", (140, -110), "Home", "#manager/GameManager", "Home")]),
    panel("skipBox", "SkipBox", [title("Skip this level?"),
        button("SkipYesButton", (-140, -110), "Yes", "#manager/GameManager", "SkipYes"),
        button("SkipNoButton", (140, -110), "No", "#manager/GameManager", "SkipNO")]),
    panel("rateBox", "RateBox", [title("Enjoying the game?"),
        button("RateButton", (-140, -110), "Rate", "#manager/GameManager", "RateUs"),
        button("NoRateButton", (140, -110), "Later", "#manager/GameManager", "NoRate")]),
    panel("videoPopup", "VideoNotAvailPopup", [title("No video available", 40, 32),
        button("PopupCloseButton", (0, -100), "Close", "#manager/GameManager", "NotAvilableOff")], size=(520, 260)),
    {"id": "bannerImage", "name": "BannerImage", "active": False,
     "components": [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 10), size=(640, 90)), {"type": "Image", "color": col(0.95, 0.8, 0.3)}],
     "children": [label("More games from our studio", 28)]},
    {"id": "fadeImage", "name": "FadeImage", "active": False,
     "components": [fill(), {"type": "Image", "color": col(0, 0, 0, 1)}, {"type": "CanvasGroup", "alpha": 0}]},
]}

controls = {"id": "controls", "name": "ButonsCanvas", "components": [{"type": "Canvas"}], "children": [
    {"id": "stick", "name": "Joystick",
     "components": [rect((0, 0), pivot=(0, 0), pos=(60, 60), size=(220, 220)),
                    {"type": "Image", "sprite": "joystick_base", "color": col(1, 1, 1, 0.5)},
                    {"type": "OnScreenJoystick", "handle": "#knob"}],
     "children": [{"id": "knob", "name": "Knob",
                   "components": [rect((0.5, 0.5), size=(90, 90)), {"type": "Image", "sprite": "joystick_knob"}]}]},
    touch("JumpButton", "Jump", (-60, 60), "Jump", oid="jumpButton"),
    touch("AttackButton", "Fire1", (-210, 60), "Peck", oid="attackButton", sprite="button_attack"),
    touch("SpecialButton", "Fire2", (-60, 210), "Feather", oid="specialButton", sprite="button_burst"),
    touch("FlyUp", "FlyUPButton", (-360, 210), "Up", oid="flyUp", active=False, sprite="button_fly_up"),
    touch("FlyDown", "FlyDownButton", (-360, 60), "Down", oid="flyDown", active=False, sprite="button_fly_down"),
    button("FlyIn", (-30, -110), "Fly", "#duck/PlayerFlyingBehaviour", "f_Flying", size=(120, 120), oid="flyIn",
           anchor=(1, 1), sprite="button_fly", pivot=(1, 1)),
    button("FlyOut", (-30, -110), "Land", "#duck/PlayerFlyingBehaviour", "f_FlyingOut", size=(120, 120), oid="flyOut",
           active=False, anchor=(1, 1), sprite="button_land", pivot=(1, 1)),
    button("PauseButton", (30, -110), "Pause", "#manager/GameManager", "Pause", size=(80, 80), anchor=(0, 1),
           sprite="icon_pause", pivot=(0, 1)),
]}

ui = [hud, controls,
      {"id": "rccCanvas", "name": "RCCCanvas", "components": [{"type": "Canvas"}]},
      {"id": "tutorial", "name": "TutorialCanvas", "active": False, "components": [{"type": "Canvas"}], "children": [
          {"id": "tutorialPage", "name": "TutorialPage0",
           "components": [rect((0.5, 0.5), size=(860, 380)), {"type": "Image", "sprite": "panel_dialog"}],
           "children": [title("Walk with the stick, peck with Peck, take off with Fly", 60, 30),
                        button("TutorialNext0", (0, -120), "Play", "#manager/GameManager", "TutorialFun", 1)]}]}]

(ASSETS / "scenes" / "playground.json").write_text(fmt({"objects": world + ui}) + "\n")
