"""The level scene's interface: the HUD with its panels, the on-screen controls, the tutorial and the drink frame.

Laid out on the 1280x720 reference canvas, which grows along a window's longer side; every button is at least 100
canvas units (9 mm on a phone), nothing the player reads sits in the top 60 units where a banner advert shows, and
objects that cover others on purpose carry a UiLayer ("over" for panels and dimming sheets). `mallard
--check-layout` checks all of it at four screen shapes.
"""

WHITE = {"r": 1, "g": 1, "b": 1, "a": 1}
INK = {"r": 0.08, "g": 0.12, "b": 0.22, "a": 1}
SHADE = {"r": 0, "g": 0, "b": 0, "a": 0.45}
FULL = {"type": "RectTransform", "anchorMin": {"x": 0, "y": 0}, "anchorMax": {"x": 1, "y": 1},
        "size": {"x": 0, "y": 0}}
OVER = {"type": "UiLayer", "role": "over"}

# The promotion pictures (scripts/make_sprites.py) and the store packages of the games they show, in the same order.
PROMOTED_GAMES = [("promo_1", "org.mallard.duckrace"), ("promo_2", "org.mallard.duckfishing"),
                  ("promo_3", "org.mallard.duckfarm")]

TUTORIAL = ["Walk with the stick or WASD.", "Peck food with the action button when it shows.",
            "Peck enemies with Attack; Special throws a feather.", "Take off with Fly, climb and dive, then land."]

BUTTON = (240, 100)  # a panel's buttons: a finger high
TOP = -64  # the top edge of the HUD's upper row: the 50 units above are a banner advert's


def obj(name, components=(), children=(), id=None, active=True):
    out = {"name": name}
    if id:
        out["id"] = id
    if not active:
        out["active"] = False
    if components:
        out["components"] = list(components)
    if children:
        out["children"] = list(children)
    return out


def ref(id_):
    return "#" + id_


def rect(anchor, pivot, position, size):
    return {"type": "RectTransform", "anchorMin": {"x": anchor[0], "y": anchor[1]},
            "anchorMax": {"x": anchor[0], "y": anchor[1]}, "pivot": {"x": pivot[0], "y": pivot[1]},
            "position": {"x": position[0], "y": position[1]}, "size": {"x": size[0], "y": size[1]}}


def image(sprite=None, color=None, **extra):
    out = {"type": "Image"}
    if sprite:
        out["sprite"] = sprite
    if color:
        out["color"] = color
    out.update(extra)
    return out


def text(value, size, color=WHITE, align="middleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color}


def label(value, size=30, color=INK, name="Label"):
    return obj(name, components=[FULL, text(value, size, color)])


def centred(name, position, size, components, children=(), id=None, active=True):
    return obj(name, components=[rect((0.5, 0.5), (0.5, 0.5), position, size)] + list(components),
               children=children, id=id, active=active)


def binding(method, target="manager/GameManager", argument=None):
    out = {"target": "#" + target, "method": method}
    if argument is not None:
        out.update({"intArgument": argument, "hasArgument": True})
    return out


def panel_button(name, caption, position, method, sprite="button", target="manager/GameManager", argument=None,
                 id=None):
    return centred(name, position, BUTTON, [image(sprite), {"type": "Button", "onClick": [
        binding(method, target, argument)]}], [label(caption)], id=id)


def first_choice(button_id):
    """Declares a panel (UiLayer "over") whose keyboard and pad focus starts on this button."""
    return {"type": "UiLayer", "role": "over", "firstChoice": ref(button_id)}


def panel(name, id, title, buttons, size=(640, 400), extra=(), first=None):
    # The title leaves the panel's top corners free for a corner button (the settings gear on pause).
    top = size[1] / 2 - 60
    children = [centred("Title", (0, top), (size[0] - 240, 80), [text(title, 40, INK)])] + list(extra) + list(buttons)
    layer = first_choice(first) if first else OVER
    return centred(name, (0, -10), size, [image("panel_dialog"), layer], children, id=id, active=False)


def coin_button(name, position, coins_text, popup=None):
    """The rewarded coin button (WatchVideo): 200 coins a press, shown on `coins_text`; its caption says so."""
    watch = {"type": "WatchVideo", "CoinsText": ref(coins_text)}
    if popup:
        watch["NotAvailPopup"] = ref(popup)
    return obj(name, id=name[0].lower() + name[1:], components=[
        rect((0.5, 0.5), (0.5, 0.5), position, (100, 100)), image("icon_video"), watch,
        {"type": "Button", "onClick": [binding("watchvideo", name[0].lower() + name[1:] + "/WatchVideo")]}],
        children=[obj("Caption", components=[rect((0.5, 0), (0.5, 1), (0, -2), (110, 30)), text("+200", 24, INK)])])


def sheet(name, id, color, active=False, **extra):
    """A dimming or flashing sheet over the whole screen."""
    return obj(name, id=id, active=active, components=[FULL, image(color=color, **extra), OVER])


def hud():
    def bar(name, id, caption, y, color, active, shown_on_hit):
        # The background carries the fill: a health component shows the background on its first hit.
        fill = obj("Fill", id=id + "Fill", components=[FULL, image(color=color, fillMethod="horizontal",
                                                                   fillAmount=1)])
        back = obj("Back", id=id + "Back", active=not shown_on_hit, components=[FULL, image(color=SHADE)],
                   children=[fill, label(caption, 20, WHITE, "Caption")])
        return obj(name, id=id, active=active, components=[rect((0, 1), (0, 1), (30, y), (320, 30))],
                   children=[back])

    # Panels stay clear of the medium-rectangle advert at the top left of the success screen.
    low = -120  # the buttons' row in a panel
    info = panel("InfoBox", "infoBox", "Objective",
                 [panel_button("InfoOKButton", "OK", (0, low), "InfoOK", id="infoOK")], first="infoOK",
                 extra=[centred("InfoText", (0, 20), (580, 140), [text("", 30, INK)], id="infoText")])
    # Stars by the time taken, the time and the coins (LevelResult fills them), and the coin button in the corner.
    stars = [centred(f"Star{i}", (-90 + 90 * i, 50), (76, 76), [image("star_off")], id=f"star{i}") for i in range(3)]
    success = panel("SuccessBox", "successBox", "Level complete!",
                    [panel_button("NextButton", "Next", (130, low), "SuccessNext", id="successNext"),
                     panel_button("SuccessRestartButton", "Replay", (-130, low), "SuccessRestart"),
                     coin_button("SuccessCoinButton", (-250, 130), "coinsText", "videoPopup")],
                    extra=stars + [centred("Result", (0, -22), (600, 50), [text("+200 coins", 28, INK)],
                                           id="resultText")], first="successNext")
    final = panel("Success_box_1", "finalBox", "Your family is home!",
                  [panel_button("FinalHomeButton", "Home", (0, low), "Home", id="finalHome")], size=(660, 400),
                  first="finalHome",
                  extra=[centred("Reward", (0, 20), (600, 80), [text("All twenty levels won. +200 coins", 28, INK)])])
    failed = panel("FailedBox", "failedBox", "Level failed",
                   [panel_button("SkipButton", "Skip", (130, low), "SkipWindow"),
                    panel_button("FailedRestartButton", "Retry", (-130, low), "Restart", id="failedRetry")],
                   first="failedRetry",
                   extra=[centred("Reason", (0, 20), (580, 80), [text("", 32, INK)], id="failReason")])
    pause = panel("PauseBox", "pauseBox", "Paused",
                  [panel_button("ResumeButton", "Resume", (0, 20), "Resume", id="resume"),
                   panel_button("PauseRestartButton", "Restart", (-130, low), "Restart"),
                   panel_button("HomeButton", "Home", (130, low), "Home")], first="resume")
    skip = panel("SkipBox", "skipBox", "Skip this level?",
                 [panel_button("SkipYesButton", "Yes", (130, low), "SkipYes"),
                  panel_button("SkipNoButton", "No", (-130, low), "SkipNO")])
    rate = panel("RateBox", "rateBox", "Enjoying the game?",
                 [panel_button("RateButton", "Rate", (130, low), "RateUs"),
                  panel_button("NoRateButton", "Later", (-130, low), "NoRate")])
    popup = panel("VideoNotAvailPopup", "videoPopup", "No video right now",
                  [panel_button("PopupCloseButton", "OK", (0, -90), "NotAvilableOff", id="popupOK")], size=(680, 340),
                  first="popupOK")
    # The success screen's promotion of the publisher's other games, under the panel: the next picture on each
    # success screen, and a tap on it opens that game's store page.
    banner = obj("BannerImage", id="bannerImage", active=False,
                 components=[rect((0.5, 0), (0.5, 0), (0, 16), (600, 100)), image("promo_1"),
                             {"type": "SuccessBanner", "BannerImage": ref("bannerImage"),
                              "BannerSprites": [sprite for sprite, _ in PROMOTED_GAMES],
                              "Bannerurl": [package for _, package in PROMOTED_GAMES]},
                             {"type": "Button", "onClick": [binding("BannerLink", "bannerImage/SuccessBanner")]}])
    # The timer sits under the top banner's place; its text is on its plate.
    timer = obj("TimerImage", id="timerImage", components=[rect((0.5, 1), (0.5, 1), (0, -64), (200, 60)),
                                                           image("panel_title")],
                children=[obj("TimerText", id="timerText", components=[FULL, text("", 36)])])
    # Under the timer: what is left to do, then the coin total beside the pause button, and the arrow to the
    # objective (LevelProgress fills and moves them; the arrow rides over whatever is at the screen's edge, and
    # taps go through it).
    progress = obj("ProgressLine", id="progressLine", components=[rect((0.5, 1), (0.5, 1), (0, TOP - 66), (360, 40)),
                                                                  image(color=SHADE, raycastTarget=False)],
                   children=[obj("Text", id="progressText", components=[FULL, text("", 26)])])
    coin = obj("CoinIcon", components=[rect((0, 1), (0, 1), (146, TOP - 98), (40, 40)), image("icon_coin")])
    arrow = obj("ObjectiveArrow", id="objectiveArrow", active=False,
                components=[rect((0, 0), (0.5, 0.5), (0, 0), (80, 80)), image("arrow_0", raycastTarget=False), OVER])
    children = [
        sheet("HurtFlash", "hurtFlash", {"r": 0.9, "g": 0.1, "b": 0.1, "a": 0.3}, raycastTarget=False),
        bar("HealthBar", "healthBar", "Duck", TOP, {"r": 0.2, "g": 0.85, "b": 0.3, "a": 1}, False, False),
        bar("MateHealthBar", "mateBar", "Mate", TOP - 36, {"r": 0.3, "g": 0.7, "b": 0.95, "a": 1}, True, True),
        timer, progress, coin, arrow,
        obj("CoinsText", id="coinsText", components=[rect((0, 1), (0, 1), (192, TOP - 88), (140, 60)),
                                                     text("", 30, align="middleLeft")]),
        obj("HealthText", id="healthText", components=[rect((0, 1), (0, 1), (360, TOP), (100, 30)), text("", 20)]),
        obj("MiniMap", id="miniMap", active=False, components=[rect((1, 1), (1, 1), (-30, -100), (160, 160)),
                                                               image(color={"r": 0, "g": 0, "b": 0, "a": 0.3})]),
        obj("ParkingFill", id="parkingFill", active=False, components=[rect((0.5, 1), (0.5, 1), (0, -130), (200, 12)),
                                                                       image(color=WHITE)]),
        # An arrow pointing back at the take-off button, past its hint.
        obj("HandImage", id="handImage", active=False,
            components=[rect((0, 0), (0, 0), (530, 350), (90, 90)), image("arrow_4", {"r": 1, "g": 1, "b": 1,
                                                                                        "a": 0.9})]),
        obj("CutScenePanel", id="cutScenePanel", active=False,
            components=[rect((0.5, 0), (0.5, 0), (0, 40), (900, 90)), image(color={"r": 0, "g": 0, "b": 0,
                                                                                  "a": 0.55})],
            children=[obj("Caption", id="cutSceneText", components=[FULL, text("", 34)])]),
        # Under the panels: a cut scene's fade is still dark when the objective panel it ends with stops time.
        obj("FadeImage", id="fadeImage", active=False,
            components=[FULL, image(color={"r": 0, "g": 0, "b": 0, "a": 1}, raycastTarget=False),
                        {"type": "CanvasGroup", "alpha": 0}, OVER]),
        sheet("blackImage", "blackImage", {"r": 0, "g": 0, "b": 0, "a": 0.55}),
        info, success, final, failed, pause, skip, rate, popup, banner,
        obj("levelup", id="levelup", active=False, components=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10)),
                                                               {"type": "Button"}]),
    ]
    return obj("HUD", components=[{"type": "Canvas", "sortOrder": 1}], children=children)


def controls():
    """The stick at the bottom left with the flight's buttons beside it, the fighting buttons at the bottom right,
    the pause button at the top left. A hint sits beside each control until the control is first used."""
    def touch(name, id, sprite, button, at, anchor=(1, 0), size=130, active=True):
        return obj(name, id=id, active=active, components=[rect(anchor, anchor, at, (size, size)), image(sprite),
                                                           {"type": "OnScreenButton", "buttonName": button}])

    def tap(name, id, sprite, method, at, active=True):
        return obj(name, id=id, active=active, components=[rect((0, 0), (0, 0), at, (130, 130)), image(sprite),
                                                           {"type": "Button", "onClick": [
                                                               binding(method, "duck/PlayerFlyingBehaviour")]}])

    def hint(control, caption, keys, pad, button, key, side="above"):
        # Above the control's right edge, or to its right; gone after the first use. Its words follow the device
        # in the player's hand (ControlHint).
        place = (rect((1, 1), (1, 0), (0, 8), (250, 44)) if side == "above"
                 else rect((1, 0.5), (0, 0.5), (10, 0), (320, 44)))
        control["children"] = control.get("children", []) + [
            obj("Hint", components=[place, image(color={"r": 0.05, "g": 0.06, "b": 0.08, "a": 0.8}),
                                    text(caption, 24), {"type": "ControlHint", "button": button, "storeKey": key,
                                                        "caption": caption, "keys": keys, "padKeys": pad}])]
        return control

    knob = obj("Knob", id="knob", components=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (100, 100)),
                                              image("joystick_knob")])
    stick = obj("Joystick", id="stick", components=[rect((0, 0), (0, 0), (60, 60), (240, 240)),
                                                    image("joystick_base", {"r": 1, "g": 1, "b": 1, "a": 0.6}),
                                                    {"type": "OnScreenJoystick", "handle": ref("knob")}],
                children=[knob])
    jump = touch("JumpButton", "jumpButton", "button_jump", "Jump", (-60, 60))
    action = obj("ActionButton", id="actionButton", active=False,
                 components=[rect((0.5, 0), (0.5, 0), (0, 150), (140, 140)), image("button_eat"), {"type": "Button"}])
    return obj("ButonsCanvas", id="controls", components=[{"type": "Canvas"}], children=[
        stick, jump,
        hint(touch("AttackButton", "attackButton", "button_attack", "Fire1", (-210, 60)), "Attack", "J", "X", "Fire1",
             "Hint.Attack"),
        hint(touch("SpecialButton", "specialButton", "button_burst", "Fire2", (-60, 210)), "Special", "K", "Y",
             "Fire2", "Hint.SpecialAttack"),
        touch("FlyUp", "flyUp", "button_fly_up", "FlyUPButton", (330, 200), (0, 0), active=False),
        touch("FlyDown", "flyDown", "button_fly_down", "FlyDownButton", (330, 40), (0, 0), active=False),
        hint(tap("FlyIn", "flyIn", "button_fly", "f_Flying", (60, 330)), "Fly", "Tab, then Enter", "", "",
             "Hint.Flight", side="right"),
        tap("FlyOut", "flyOut", "button_land", "f_FlyingOut", (60, 330), active=False),
        hint(action, "Action", "E", "B", "Eating", "Hint.Action"),
        obj("PauseButton", id="pauseButton", components=[rect((0, 1), (0, 1), (30, TOP - 76), (100, 100)),
                                                         image("icon_pause"),
                                                         {"type": "Button", "onClick": [binding("Pause")]}]),
    ])


def tutorial():
    pages = []
    for p, line in enumerate(TUTORIAL):
        last = p == len(TUTORIAL) - 1
        pages.append(obj(f"TutorialPage{p}", id=f"tutorialPage{p}", active=p == 0,
                         components=[FULL, image(color={"r": 0.12, "g": 0.2, "b": 0.3, "a": 0.92}),
                                     first_choice(f"tutorialNext{p}")],
                         children=[centred("Title", (0, 160), (700, 80), [text(f"How to play ({p + 1}/4)", 40)]),
                                   centred("Line", (0, 40), (900, 120), [text(line, 32)]),
                                   panel_button(f"TutorialNext{p}", "Play" if last else "Next", (0, -120),
                                                "TutorialFun", argument=p + 1, id=f"tutorialNext{p}")]))
    return obj("TutorialCanvas", id="tutorial", active=False, components=[{"type": "Canvas", "sortOrder": 2}],
               children=pages)


def drink_canvas():
    # The drink's tint goes to the image on the first child of the canvas's first child. Beside the coins, clear of
    # the pause button.
    drop = obj("Drop", components=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (70, 70)), image(color=WHITE)])
    frame = obj("Frame", components=[rect((0, 1), (0, 1), (340, TOP - 76), (100, 100)), image("panel")], children=[drop])
    return obj("DrinkCanvas", id="drinkCanvas", active=False, components=[{"type": "Canvas"}], children=[frame])


def progress_component():
    """The manager's LevelProgress: the progress line, the coin total and the objective arrow."""
    return {"type": "LevelProgress", "ProgressText": ref("progressText"), "CoinsText": ref("coinsText"),
            "Arrow": ref("objectiveArrow"), "ArrowSprites": [f"arrow_{i}" for i in range(8)],
            "PlayCamera": ref("mainCamera"), "PlayControls": ref("stick")}


def result_component():
    """The manager's LevelResult: the success panel's time, coins and stars, the failure panel's reason."""
    return {"type": "LevelResult", "SuccessText": ref("resultText"), "Stars": [ref(f"star{i}") for i in range(3)],
            "StarOn": "star_on", "StarOff": "star_off", "FailReason": ref("failReason"), "PlayControls": ref("stick")}
