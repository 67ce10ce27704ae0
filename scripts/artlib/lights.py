"""The light of each level: a preset (the sun, the sky, its clouds and the haze that fades distant hills into the
sky's colour) keyed by level index, so the twenty levels read as different times and weathers of one world.

level_light(index) gives the scene object a level's content root carries: the renderer takes the first active
Light, Sky and Fog, so the level shown brings its own.
"""

# pitch: the sun's height in degrees above the horizon; yaw: where it stands. The haze is also the horizon's colour,
# so what the fog swallows melts into the sky behind it.
PRESETS = {
    "morning": {"pitch": 24, "yaw": 110, "sun": (1.0, 0.86, 0.66), "intensity": 1.0, "ambient": (0.46, 0.48, 0.58),
                "zenith": (0.36, 0.6, 0.92), "horizon": (0.9, 0.86, 0.8), "clouds": 0.35, "cloud": (1.0, 0.95, 0.9),
                "fog": (30, 95)},
    "noon": {"pitch": 58, "yaw": 150, "sun": (1.0, 0.97, 0.9), "intensity": 1.05, "ambient": (0.48, 0.52, 0.6),
             "zenith": (0.2, 0.48, 0.9), "horizon": (0.72, 0.85, 0.97), "clouds": 0.45, "cloud": (1.0, 1.0, 1.0),
             "fog": (35, 110)},
    "golden": {"pitch": 16, "yaw": 230, "sun": (1.0, 0.76, 0.46), "intensity": 1.1, "ambient": (0.5, 0.44, 0.46),
               "zenith": (0.3, 0.42, 0.72), "horizon": (0.98, 0.74, 0.5), "clouds": 0.4, "cloud": (1.0, 0.82, 0.66),
               "fog": (30, 100)},
    "overcast": {"pitch": 50, "yaw": 160, "sun": (0.8, 0.84, 0.9), "intensity": 0.4, "ambient": (0.5, 0.53, 0.6),
                 "zenith": (0.5, 0.55, 0.62), "horizon": (0.76, 0.78, 0.8), "clouds": 0.85, "cloud": (0.86, 0.87, 0.9),
                 "fog": (25, 80)},
    "dusk": {"pitch": 8, "yaw": 250, "sun": (1.0, 0.55, 0.42), "intensity": 0.8, "ambient": (0.36, 0.34, 0.48),
             "zenith": (0.16, 0.2, 0.44), "horizon": (0.86, 0.5, 0.46), "clouds": 0.4, "cloud": (0.86, 0.52, 0.56),
             "fog": (28, 90)},
    "mist": {"pitch": 34, "yaw": 120, "sun": (0.96, 0.95, 0.9), "intensity": 0.7, "ambient": (0.6, 0.62, 0.64),
             "zenith": (0.62, 0.7, 0.78), "horizon": (0.84, 0.86, 0.86), "clouds": 0.6, "cloud": (0.92, 0.93, 0.94),
             "fog": (8, 48)},
    "rain": {"pitch": 45, "yaw": 170, "sun": (0.78, 0.82, 0.88), "intensity": 0.5, "ambient": (0.5, 0.54, 0.6),
             "zenith": (0.38, 0.42, 0.5), "horizon": (0.6, 0.64, 0.7), "clouds": 0.95, "cloud": (0.56, 0.58, 0.64),
             "fog": (18, 70)},
}

# Level index to preset: neighbours differ, and the story's day goes round more than once.
LEVEL_PRESETS = ["noon", "morning", "golden", "noon", "overcast", "dusk", "morning", "mist", "golden", "noon",
                 "rain", "morning", "overcast", "golden", "noon", "dusk", "mist", "morning", "rain", "golden"]


def level_light(index, name="Light"):
    p = PRESETS[LEVEL_PRESETS[index]]
    start, end = p["fog"]
    return {"name": name, "rotation": [p["pitch"], p["yaw"], 0],
            "components": [
                {"type": "Light", "intensity": p["intensity"], "color": list(p["sun"]), "ambientColor": list(p["ambient"])},
                {"type": "Sky", "zenithColor": list(p["zenith"]), "horizonColor": list(p["horizon"]), "exponent": 0.6,
                 "cloudTexture": "clouds", "cloudCover": p["clouds"], "cloudColor": list(p["cloud"])},
                {"type": "Fog", "color": list(p["horizon"]), "startDistance": start, "endDistance": end}]}
