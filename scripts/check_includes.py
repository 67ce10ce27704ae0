#!/usr/bin/env python3
"""The include and layering check of scripts/check: prints one line per broken rule and exits 1 if any.

  - the platform (src/platform) includes no game folder and nothing of the app;
  - only the app (src/app and its tests) includes SDL or GL;
  - the physics module's private/ headers are included only by the module and its tests;
  - the platform modules include each other without a cycle.
"""
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
WINDOW_HEADERS = re.compile(r"^(SDL[^/]*\.h|SDL2/.*|GL/.*|GLES\d*/.*|EGL/.*|epoxy/.*)$")


def sources():
    listed = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard", "src", "tests", "bench"],
                            cwd=ROOT, check=True, capture_output=True, text=True).stdout.split()
    return [Path(p) for p in listed if p.endswith((".h", ".cpp")) and (ROOT / p).exists()]


def main():
    game_folders = {p.name for p in (ROOT / "src").iterdir() if p.is_dir() and p.name not in ("platform", "app")}
    problems = []
    module_edges = {}
    for path in sources():
        parts = path.parts
        in_platform = parts[:2] == ("src", "platform")
        in_app = parts[:2] in (("src", "app"), ("tests", "app"))
        module = parts[2] if in_platform and len(parts) > 3 else None
        for bracket, name in INCLUDE.findall((ROOT / path).read_text(errors="replace")):
            head = name.split("/")[0]
            if in_platform and bracket == '"' and (head in game_folders or head == "app" or name == "GameTypes.h"):
                problems.append(f"{path}: the platform includes the game or the app: {name}")
            if not in_app and WINDOW_HEADERS.match(name):
                problems.append(f"{path}: only the app may include SDL or GL: {name}")
            if name.startswith("platform/physics/private/") and not (
                    parts[:3] == ("src", "platform", "physics") or parts[:3] == ("tests", "platform", "physics")):
                problems.append(f"{path}: includes a private header of the physics module: {name}")
            target = name.split("/")
            if module and bracket == '"' and len(target) > 2 and target[0] == "platform" and target[1] != module:
                module_edges.setdefault(module, set()).add(target[1])
    cycle = find_cycle(module_edges)
    if cycle:
        problems.append("the platform modules include each other in a cycle: " + " -> ".join(cycle))
    for line in problems:
        print(f"scripts/check: {line}", file=sys.stderr)
    return 1 if problems else 0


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


if __name__ == "__main__":
    sys.exit(main())
