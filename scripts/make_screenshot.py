#!/usr/bin/env python3
"""Takes the screenshot the package's metainfo and the web app manifest show, packaging/screenshots/level-0.png: the
optimised build's window, drawn offscreen at 1280x720, 25 s into a run the autoplayer plays from the menu (the duck
in level 0 with its on-screen controls). The run is fixed-step and its settings start empty, so a run again gives
the same picture. Builds the program first where it is missing.
Run again after a change to what the picture shows: python3 scripts/make_screenshot.py
"""
import os
import subprocess
import sys
import tempfile
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
OUT = REPO / "packaging" / "screenshots" / "level-0.png"
PROGRAM = REPO / "build" / "release" / "src" / "app" / "mallard"
FRAMES = 1500


def main():
    if not PROGRAM.exists():
        subprocess.run(["cmake", "--preset", "release"], cwd=REPO, check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", "--preset", "release", "--target", "mallard"], cwd=REPO, check=True)
    OUT.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as home:
        env = dict(os.environ, HOME=home, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        env.pop("XDG_DATA_HOME", None)
        env.pop("MALLARD_SETTINGS", None)
        subprocess.run([str(PROGRAM), "--autoplay", "--frames", str(FRAMES), "--screenshot", str(OUT)], env=env,
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    print(f"packaging/screenshots/{OUT.name}  1280x720")


if __name__ == "__main__":
    sys.exit(main())
