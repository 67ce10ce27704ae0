#!/usr/bin/env python3
"""The include check fails on each kind of forbidden include, planted in a copy of the tree, and passes on the tree.

  python3 scripts/check_includes_test.py
"""
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CHECKER = ROOT / "scripts" / "check_includes.py"

# (what is planted, [(file, line added to it)], a part of the line the check must print)
PLANTS = [
    ("the platform includes a game folder", [("src/platform/core/Log.cpp", '#include "level_flow/GameManager.h"')],
     "src/platform/core/Log.cpp: the platform includes the game"),
    ("the platform includes the game's root", [("src/platform/core/Log.cpp", '#include "GameTypes.h"')],
     "the platform includes the game, the app or the tests: GameTypes.h"),
    ("the platform includes the app", [("src/platform/ui/Button.h", '#include "app/Runner.h"')],
     "src/platform/ui/Button.h: the platform includes the game, the app or the tests: app/Runner.h"),
    ("the platform includes the tests' support", [("src/platform/core/Log.cpp", '#include "support/World.h"')],
     "the platform includes the game, the app or the tests: support/World.h"),
    ("a game folder includes the app", [("src/player/PlayerMove.cpp", '#include "app/Runner.h"')],
     "src/player/PlayerMove.cpp: the game includes the app: app/Runner.h"),
    ("the game's root includes the app", [("src/GameTypes.h", '#include "app/Runner.h"')],
     "src/GameTypes.h: the game includes the app"),
    ("a game header includes another folder's header", [("src/options/ControlHint.h", '#include "player/PlayerMove.h"')],
     "src/options/ControlHint.h: a game header includes another game folder's header: player/PlayerMove.h"),
    ("a platform test includes the game", [("tests/platform/core/Engine_test.cpp", '#include "player/PlayerMove.h"')],
     "tests/platform/core/Engine_test.cpp: a platform test includes the game or the app"),
    ("a game folder's test includes the app", [("tests/player/PlayerMove_test.cpp", '#include "app/Runner.h"')],
     "tests/player/PlayerMove_test.cpp: a game folder's test includes the app: app/Runner.h"),
    ("SDL outside the app", [("src/player/PlayerMove.cpp", "#include <SDL.h>")],
     "src/player/PlayerMove.cpp: only the app may include SDL or GL: SDL.h"),
    ("GL outside the app", [("tests/platform/render/Camera_test.cpp", "#include <GLES3/gl3.h>")],
     "only the app may include SDL or GL: GLES3/gl3.h"),
    ("a private physics header outside the module",
     [("src/platform/creature/CreatureMotor.cpp", '#include "platform/physics/private/Sweep.h"')],
     "src/platform/creature/CreatureMotor.cpp: includes a private header of the physics module"),
    ("a cycle of platform modules", [("src/platform/core/Log.cpp", '#include "platform/anim/Animator.h"')],
     "the platform modules include each other in a cycle: core -> anim -> core"),
    ("a new cycle of game folders",
     [("src/options/SettingsPanel.cpp", '#include "frontend/MainMenu.h"'),
      ("src/frontend/MainMenu.cpp", '#include "options/SettingsPanel.h"')],
     "the game folders include each other in a cycle that is not allowed: frontend, options"),
    ("a folder joining the allowed cycle",
     [("src/level_flow/GameManager.cpp", '#include "cutscenes/UpdatedCutScene.h"')],
     "not allowed: ads, companion, cutscenes, enemies, level_flow, objectives, player"),
]


def run_checker(root):
    return subprocess.run([sys.executable, str(CHECKER), "--root", str(root)], capture_output=True, text=True)


class CheckIncludesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory()
        cls.copy = Path(cls.temp.name)
        for top in ("src", "tests", "bench"):
            shutil.copytree(ROOT / top, cls.copy / top)

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def test_the_tree_and_its_copy_pass(self):
        for root in (ROOT, self.copy):
            result = run_checker(root)
            self.assertEqual((result.returncode, result.stderr), (0, ""), root)

    def test_each_planted_include_fails_the_check(self):
        for label, plants, expected in PLANTS:
            with self.subTest(label):
                originals = {name: (self.copy / name).read_text() for name, _ in plants}
                try:
                    for name, line in plants:
                        self.assertIn(name, originals)
                        (self.copy / name).write_text(originals[name] + line + "\n")
                    result = run_checker(self.copy)
                finally:
                    for name, text in originals.items():
                        (self.copy / name).write_text(text)
                self.assertEqual(result.returncode, 1, label)
                self.assertIn(expected, result.stderr, label)
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)


if __name__ == "__main__":
    unittest.main()
