#!/usr/bin/env python3
"""Writes the front end's scenes: assets/scenes/main_menu.json, level_selector.json and loading.json, and the boot
bar's fill clip assets/anims/boot_bar_fill.json.

The layouts live here as code (twenty level buttons are a loop, not twenty hand-copied blocks). Every sprite is
named by its role in SPRITES, so a new picture for a role is a rename here; a sprite that is not in assets/sprites
stops the script. Run it again after changing a layout or a sprite: python3 scripts/make_front_scenes.py
"""
import json
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / "assets"
SCENES = ROOT / "scenes"
ANIMS = ROOT / "anims"

# Role -> sprite file name (without .png).
SPRITES = {
    "logo": "title_logo",
    "panel": "panel",
    "dialog": "panel_dialog",
    "title": "panel_title",
    "play": "icon_play",
    "rate": "icon_rate",
    "more": "icon_more_games",
    "reset": "icon_reset",
    "exit": "icon_exit",
    "lock": "lock",
    "coin": "icon_coin",
    "video": "icon_video",
    "star_on": "star_on",
    "star_off": "star_off",
    "bar_back": "loading_bar_back",
    "bar_fill": "loading_bar_fill",
    "level": "icon_play",
    "wide": "button",  # dialog buttons, tinted
    "hill": "button",  # the backdrop's rounded hills, tinted
}

SKY = [0.42, 0.74, 0.95, 1]
SKY_LOW = [0.80, 0.93, 0.99, 1]
GRASS = [0.38, 0.70, 0.26, 1]
GRASS_DARK = [0.27, 0.55, 0.19, 1]
WHITE = [1, 1, 1, 1]
INK = [0.16, 0.12, 0.08, 1]
GREEN = [0.30, 0.74, 0.25, 1]
RED = [0.88, 0.28, 0.22, 1]
DIM = [0, 0, 0, 0.55]

BOOT_CLIP = "boot_bar_fill"
BOOT_FILL_SECONDS = 8.5  # full before the boot loader's 9-second check, and held there exactly at 1.0


def sprite(role):
    name = SPRITES[role]
    if not (ROOT / "sprites" / (name + ".png")).exists():
        raise SystemExit("make_front_scenes.py: no sprite %s.png for %s" % (name, role))
    return name


def colour(c):
    return {"r": c[0], "g": c[1], "b": c[2], "a": c[3]}


def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=None):
    pivot = anchor if pivot is None else pivot
    return {"type": "RectTransform", "anchorMin": {"x": anchor[0], "y": anchor[1]},
            "anchorMax": {"x": anchor[0], "y": anchor[1]}, "pivot": {"x": pivot[0], "y": pivot[1]},
            "position": {"x": pos[0], "y": pos[1]}, "size": {"x": size[0], "y": size[1]}}


def wide(height, pos=(0, 0), anchor_y=0.0):
    """The full width of the screen, whatever its shape, at a fixed height."""
    return {"type": "RectTransform", "anchorMin": {"x": 0, "y": anchor_y}, "anchorMax": {"x": 1, "y": anchor_y},
            "pivot": {"x": 0.5, "y": anchor_y}, "position": {"x": pos[0], "y": pos[1]},
            "size": {"x": 0, "y": height}}


# Declares to the layout check (mallard --check-layout) what covers what on purpose.
BACKDROP = {"type": "UiLayer", "role": "backdrop"}
OVER = {"type": "UiLayer", "role": "over"}


def stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
            "size": {"x": -2 * inset, "y": -2 * inset}}


def image(sprite_name=None, tint=WHITE, **extra):
    c = {"type": "Image", "color": colour(tint)}
    if sprite_name:
        c["sprite"] = sprite_name
    c.update(extra)
    return c


def text(s, size, tint=INK, align="middleCenter"):
    return {"type": "Text", "text": s, "fontSize": size, "alignment": align, "color": colour(tint)}


def obj(name, components=(), children=(), oid=None, active=True):
    o = {}
    if oid:
        o["id"] = oid
    o["name"] = name
    if not active:
        o["active"] = False
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def click(target, method, arg=None):
    binding = {"target": target, "method": method}
    if arg is not None:
        binding.update({"intArgument": arg, "hasArgument": True})
    return {"type": "Button", "onClick": [binding]}


def label(s, size, tint=WHITE):
    return obj("Label", [stretch(), text(s, size, tint)])


def icon_button(name, role, caption, size, pos, binding, oid=None, anchor=(0.5, 0.5)):
    """A round icon button with its caption underneath."""
    caption_object = obj("Caption", [rect((size + 60, 40), (0, -size / 2 - 24)), text(caption, 26, INK)])
    return obj(name, [rect((size, size), pos, anchor), image(sprite(role)), binding], [caption_object], oid)


def wide_button(name, tint, caption, size, pos, binding, oid=None):
    return obj(name, [rect(size, pos), image(sprite("wide"), tint), binding], [label(caption, 34)], oid)


def backdrop():
    """Sky fading to a pale horizon over rolling grass, the same behind every front-end screen."""
    bands = 8
    sky = [obj("Sky", [stretch(), image(None, SKY, raycastTarget=False), BACKDROP])]
    for i in range(1, bands):
        t = i / bands
        tint = [SKY[k] + (SKY_LOW[k] - SKY[k]) * t for k in range(3)] + [1]
        # Each band starts lower and lighter, so the sky brightens in steps toward the horizon; the bands, the
        # hills and the meadow reach across any screen shape, so a wide phone shows no bars at the sides.
        sky.append(obj("SkyBand%d" % i, [wide(150 + 570 * (1 - t), (0, 150)),
                                         image(None, [round(c, 3) for c in tint], raycastTarget=False), BACKDROP]))
    return sky + [
        obj("FarHill", [rect((900, 300), (-120, -120), (0, 0), (0, 0)),
                        image(sprite("hill"), GRASS_DARK, raycastTarget=False), BACKDROP]),
        obj("NearHill", [rect((1100, 300), (150, -150), (1, 0), (1, 0)),
                         image(sprite("hill"), GRASS, raycastTarget=False), BACKDROP]),
        obj("Meadow", [wide(90), image(None, GRASS, raycastTarget=False), BACKDROP]),
    ]


def logo(size, pos):
    return obj("Logo", [rect(size, pos, (0.5, 1)), image(sprite("logo"), raycastTarget=False)])


def bar(name, fill_id, width, pos, fill=0.0):
    """A loading bar: its back, and the fill image that a clip or a loading screen fills."""
    back = image(sprite("bar_back"))
    return obj(name, [rect((width, 48), pos), back], [
        obj("Fill", [stretch(6), image(sprite("bar_fill"), fillMethod="horizontal", fillAmount=fill,
                                       raycastTarget=False)], oid=fill_id)])


def camera():
    return obj("Main Camera", [{"type": "Camera", "backgroundColor": SKY[:3]}])


def loading_canvas(name, oid, fill_id, sort_order, caption, extra_components=(), active=True):
    # Over whatever canvas is below it.
    return obj(name, [{"type": "Canvas", "sortOrder": sort_order}, OVER, *extra_components],
               backdrop() + [logo((560, 210), (0, -66)),
                             obj("Caption", [rect((600, 60), (0, -120)), text(caption, 40, INK)]),
                             bar("Bar", fill_id, 640, (0, -190))], oid=oid, active=active)


def dialog(name, oid, message, sort_order, buttons):
    panel = image(sprite("dialog"))
    return obj(name, [{"type": "Canvas", "sortOrder": sort_order}], [
        obj("Dim", [stretch(), image(None, DIM), OVER]),
        obj("Panel", [rect((620, 380), (0, 0)), panel, OVER], [
            obj("Message", [rect((540, 140), (0, 70)), text(message, 40, INK)]), *buttons])], oid=oid, active=False)


def main_menu():
    menu = "#menu/MainMenu"
    main_canvas = obj("MainCanvas", [{"type": "Canvas"}, {"type": "CanvasGroup"}], [
        logo((560, 210), (0, -66)),
        icon_button("PlayButton", "play", "Play", 170, (0, -10), click(menu, "PlayLevel"), "playButton"),
        icon_button("RateButton", "rate", "Rate", 110, (-330, 56), click(menu, "RateUS"), anchor=(0.5, 0)),
        icon_button("MoreGamesButton", "more", "More", 110, (-110, 56), click(menu, "MoreGames"),
                    anchor=(0.5, 0)),
        icon_button("ResetButton", "reset", "Reset", 110, (110, 56), click(menu, "Reset"),
                    anchor=(0.5, 0)),
        icon_button("ExitButton", "exit", "Exit", 110, (330, 56), click(menu, "ShowExitCanvas"),
                    anchor=(0.5, 0)),
        obj("NotAvailablePopup", [stretch(), image(None, DIM), OVER], [
            obj("Panel", [rect((560, 320), (0, 0)), image(sprite("dialog")),
                          {"type": "UiLayer", "role": "over", "firstChoice": "#popupOK"}],
                [obj("Message", [rect((500, 120), (0, 60)), text("Not available yet.", 40, INK)]),
                 wide_button("OkButton", GREEN, "OK", (200, 100), (0, -80), click(menu, "Notavailablepopup"),
                             "popupOK")])],
            oid="popup", active=False),
    ], oid="mainCanvas", active=False)
    exit_canvas = dialog("ExitCanvas", "exitCanvas", "Do you want to quit?", 20, [
        wide_button("YesButton", RED, "Yes", (200, 100), (-130, -90), click(menu, "YesExit")),
        wide_button("NoButton", GREEN, "No", (200, 100), (130, -90), click(menu, "NOExit"))])
    boot = loading_canvas("LoadingCanvas", "loadingCanvas", "bootFill", 10, "Loading...",
                          [{"type": "ClipPlayer", "clip": BOOT_CLIP}])
    after_menu = loading_canvas("LoadingAfterMenu", "afterMenu", "afterMenuFill", 30, "Loading...", [
        {"type": "LoadingScript", "loadingObj": "#afterMenu", "loadingFiller": "#afterMenuFill",
         "sceneToLoad": "LevelSelector"}], active=False)
    return {"objects": [
        obj("AdManager", [{"type": "AdManager"}, {"type": "ThirdNetworkBanner"}, {"type": "ThirdNetworkInterstitial"}]),
        # MusicOn before the source: a copy that arrives with a later menu load goes before it could start.
        obj("Music", [{"type": "MusicOn"},
                      {"type": "AudioSource", "clip": "menu_music", "loop": True, "playOnAwake": True,
                       "volume": 0.6}]),
        camera(),
        # The menu switch starts enabled: the main canvas comes 9 s after the scene starts, when the bar is full.
        obj("Menu", [{"type": "LoadingBeforeMenu", "loadingBar": "#bootFill"},
                     {"type": "MenuManager", "MainCanvas": "#mainCanvas", "LoadingCanvas": "#loadingCanvas"},
                     {"type": "MainMenu", "MainCanvas": "#mainCanvas", "ExitCanvas": "#exitCanvas",
                      "playButton": "#playButton", "LoadingAfterMenu": "#afterMenu", "ButonClick": "button_click",
                      "NotAvailablePopup": "#popup"},
                     {"type": "AudioSource"}], oid="menu"),
        obj("Background", [{"type": "Canvas", "sortOrder": -10}], backdrop()),
        main_canvas, exit_canvas, boot, after_menu,
        # The player's settings, from a gear at the top right, below the banner advert.
        obj("Settings", [{"type": "SettingsPanel", "gearParent": "#mainCanvas", "gearPosition": {"x": -70, "y": -120}}]),
    ]}


def level_selector():
    selector = "#selector/CLManager"
    levels = []
    for i in range(20):
        row, column = divmod(i, 7)
        pos = (-450 + 150 * column, 138 - 132 * row)
        # The number sits under the button: a locked button shows only the lock sprite, which a number would cover.
        # A finger wide (100 canvas units) on a phone.
        levels.append(obj("Level%d" % i, [rect((100, 100), pos), image(sprite("level")),
                                          click(selector, "LevelSelect", i)],
                          [obj("Number", [rect((120, 30), (0, -66)), text(str(i + 1), 24, INK)]),
                           # The best result's stars across the button's foot (LevelStars).
                           obj("Stars", [rect((96, 30), (0, -36))],
                               [obj("Star%d" % s, [rect((30, 30), (-33 + 33 * s, 0)), image(sprite("star_off"))])
                                for s in range(3)], active=False)]))
    title_panel = image(sprite("title"))
    panel = image(sprite("panel"))
    return {"objects": [
        camera(),
        obj("LevelSelection", [{"type": "CLManager", "lockImage": sprite("lock"), "levelCanvas": "#levels"},
                               {"type": "LevelStars", "levelCanvas": "#levels", "StarOn": sprite("star_on"),
                                "StarOff": sprite("star_off"), "CoinsText": "#coinTotal"}],
            oid="selector"),
        obj("LevelCanvas", [{"type": "Canvas"}], backdrop() + [
            # The title under the top banner's place, the board below it, the buttons under the board.
            obj("Board", [rect((1060, 450), (0, 5)), panel, BACKDROP]),
            obj("Title", [rect((460, 70), (0, -60), (0.5, 1)), title_panel],
                [obj("Text", [stretch(), text("Select Level", 44, INK)])]),
            obj("Levels", [rect((1060, 450), (0, 5))], levels, oid="levels"),
            icon_button("ResetButton", "reset", "Reset", 100, (-40, 44), click(selector, "reset"),
                        anchor=(1, 0)),
            obj("BackHint", [rect((300, 40), (40, 30), (0, 0)), text("Back: Esc", 28, INK, "middleLeft")]),
            # The coin total and, beside it, the rewarded coin button (200 coins a press).
            obj("CoinIcon", [rect((56, 56), (-150, 66), (0.5, 0), (0.5, 0.5)), image(sprite("coin"))]),
            obj("CoinTotal", [rect((160, 56), (-40, 66), (0.5, 0), (0.5, 0.5)), text("0", 36, INK, "middleLeft")],
                oid="coinTotal"),
            obj("CoinButton", [rect((100, 100), (110, 70), (0.5, 0), (0.5, 0.5)), image(sprite("video")),
                               {"type": "WatchVideo", "CoinsText": "#coinTotal"},
                               click("#coinButton/WatchVideo", "watchvideo")],
                [obj("Caption", [rect((110, 36), (8, 0), (1, 0.5), (0, 0.5)), text("+200", 26, INK, "middleLeft")])],
                oid="coinButton"),
        ]),
    ]}


def loading():
    return {"objects": [
        camera(),
        loading_canvas("LoadingScreen", "screen", "fill", 0, "Loading...", [
            {"type": "LoadingScript", "loadingObj": "#screen", "loadingFiller": "#fill",
             "sceneToLoad": "MainScene"}]),
    ]}


def boot_clip():
    return {"name": BOOT_CLIP, "length": BOOT_FILL_SECONDS, "looping": False,
            "tracks": [{"path": "Bar/Fill", "fill": [[0, 0], [BOOT_FILL_SECONDS, 1]]}]}


def write(path, data):
    path.write_text(json.dumps(data, indent=1) + "\n")


def main():
    write(SCENES / "main_menu.json", main_menu())
    write(SCENES / "level_selector.json", level_selector())
    write(SCENES / "loading.json", loading())
    write(ANIMS / (BOOT_CLIP + ".json"), boot_clip())


if __name__ == "__main__":
    main()
