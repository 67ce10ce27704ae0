#!/usr/bin/env python3
"""The include and layering check of scripts/check: prints one line per broken rule and exits 1 if any.

Layers, one way only: the program (src/app) may include the game and the platform, the game (the folders of src
and src/GameTypes.h) the platform, and never back.
  - the platform (src/platform) includes no game folder, nothing of the app and no test support;
  - the game includes nothing of the app;
  - a game header includes no header of another game folder (what one folder uses of another stays in its sources);
  - the tests of the platform include no game folder and nothing of the app; a game folder's tests nothing of the app;
  - only the app (src/app and its tests) includes SDL or GL;
  - the physics module's private/ headers are included only by the module and its tests;
  - the platform modules include each other without a cycle;
  - the game folders include each other without a cycle, but for the groups of ALLOWED_GAME_CYCLES.

  scripts/check_includes.py [--root DIR] [--cycles]
    DIR: the tree to check (the repository by default); --cycles also lists the cycles of game folders found
"""
import argparse
import re
import subprocess
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
WINDOW_HEADERS = re.compile(r"^(SDL[^/]*\.h|SDL2/.*|GL/.*|GLES\d*/.*|EGL/.*|epoxy/.*)$")
GAME_ROOT_HEADER = "GameTypes.h"

# Game folders that may include each other in a cycle, each group with its reason. A cycle among game folders that
# is not inside one of these groups fails the check, and so does a folder joining a group.
ALLOWED_GAME_CYCLES = [
    ({"level_flow", "objectives", "player", "companion", "enemies", "ads"},
     "the game's design has these components call each other directly (the game manager, the checkpoints, the "
     "duck, its mate, the enemies and the ad manager), each through its .cpp files only"),
]


def sources(root):
    """The C++ sources of src, tests and bench: git's list in a checkout, every file in a plain copy."""
    if (root / ".git").exists():
        listed = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard", "src", "tests",
                                 "bench"], cwd=root, check=True, capture_output=True, text=True).stdout.split()
        paths = [Path(p) for p in listed]
    else:
        paths = [p.relative_to(root) for top in ("src", "tests", "bench") for p in (root / top).rglob("*")]
    return sorted(p for p in paths if p.suffix in (".h", ".cpp") and (root / p).is_file())


class Layout:
    """Which layer a file belongs to and which layer an include names."""

    def __init__(self, root):
        self.game_folders = {p.name for p in (root / "src").iterdir()
                             if p.is_dir() and p.name not in ("platform", "app")}

    def game_folder_of(self, path):
        """The game folder of a source under src ("" for the game's root files), or None."""
        parts = path.parts
        if parts[0] != "src" or len(parts) < 2:
            return None
        if len(parts) == 2:
            return "" if path.stem == Path(GAME_ROOT_HEADER).stem else None
        return parts[1] if parts[1] in self.game_folders else None

    def named_game_folder(self, name):
        """The game folder an include names ("" for the game's root header), or None."""
        if name == GAME_ROOT_HEADER:
            return ""
        head = name.split("/")[0]
        return head if "/" in name and head in self.game_folders else None


def check(root, cycles_found=None):
    layout = Layout(root)
    problems = []
    module_edges, folder_edges = {}, {}
    for path in sources(root):
        text = (root / path).read_text(errors="replace")
        for bracket, name in INCLUDE.findall(text):
            if bracket == '"':
                problems += layer_problems(layout, path, name)
                record_edges(layout, path, name, module_edges, folder_edges)
            if not in_app(path) and WINDOW_HEADERS.match(name):
                problems.append(f"{path}: only the app may include SDL or GL: {name}")
            if name.startswith("platform/physics/private/") and path.parts[1:3] != ("platform", "physics"):
                problems.append(f"{path}: includes a private header of the physics module: {name}")
    cycle = find_cycle(module_edges)
    if cycle:
        problems.append("the platform modules include each other in a cycle: " + " -> ".join(cycle))
    for group in strongly_connected(folder_edges):
        if cycles_found is not None:
            cycles_found.append(group)
        if not any(group <= allowed for allowed, _ in ALLOWED_GAME_CYCLES):
            problems.append("the game folders include each other in a cycle that is not allowed: " +
                            ", ".join(sorted(group)))
    return problems


def in_app(path):
    return path.parts[:2] in (("src", "app"), ("tests", "app"))


def layer_problems(layout, path, name):
    parts = path.parts
    names_game = layout.named_game_folder(name)
    names_app = name.startswith("app/")
    found = []
    if parts[:2] == ("src", "platform"):
        if names_game is not None or names_app or name.startswith("support/"):
            found.append(f"{path}: the platform includes the game, the app or the tests: {name}")
        return found
    folder = layout.game_folder_of(path)
    if folder is not None:
        if names_app:
            found.append(f"{path}: the game includes the app: {name}")
        if path.suffix == ".h" and names_game not in (None, folder):
            found.append(f"{path}: a game header includes another game folder's header: {name}")
    if parts[:2] == ("tests", "platform") and (names_game is not None or names_app):
        found.append(f"{path}: a platform test includes the game or the app: {name}")
    if len(parts) > 2 and parts[0] == "tests" and parts[1] in layout.game_folders and names_app:
        found.append(f"{path}: a game folder's test includes the app: {name}")
    return found


def record_edges(layout, path, name, module_edges, folder_edges):
    parts, target = path.parts, name.split("/")
    if parts[:2] == ("src", "platform") and len(parts) > 3 and len(target) > 2 and target[0] == "platform":
        if target[1] != parts[2]:
            module_edges.setdefault(parts[2], set()).add(target[1])
    folder, named = layout.game_folder_of(path), layout.named_game_folder(name)
    if folder and named and named != folder:
        folder_edges.setdefault(folder, set()).add(named)


def find_cycle(edges):
    state = {}  # 1: on the current path, 2: done

    def visit(node, path):
        state[node] = 1
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                return path[path.index(nxt):] + [nxt] if nxt in path else path + [nxt]
            if nxt not in state:
                found = visit(nxt, path + [nxt])
                if found:
                    return found
        state[node] = 2
        return None

    for start in sorted(edges):
        if start not in state:
            found = visit(start, [start])
            if found:
                return found
    return None


def strongly_connected(edges):
    """The groups of more than one node that reach each other (Tarjan's algorithm; the graphs are a dozen nodes)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(edges.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = set()
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.add(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(group)

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return groups


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parent.parent)
    parser.add_argument("--cycles", action="store_true", help="list the cycles of game folders found")
    args = parser.parse_args()
    cycles = []
    problems = check(args.root.resolve(), cycles)
    if args.cycles:
        for group in cycles:
            reason = next((why for allowed, why in ALLOWED_GAME_CYCLES if group <= allowed), "not allowed")
            print(f"{', '.join(sorted(group))}: {reason}")
    for line in problems:
        print(f"scripts/check: {line}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
