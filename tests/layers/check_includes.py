#!/usr/bin/env python3
"""Checks that the player's includes follow its layers.

  platform <- display, input, music, settings <- game <- app
  formats and common sit below them all; the libraries and fileio/ depend on
  nothing of the player.

Inside player/game/ the folders stand in this order, each including only
those before it (the check itself looks for loops only): records (the saved
and loaded data, event flags included), world, menu (the windows and the
tasks that drive them), battle, script. The files directly in player/game/
(the game object, the tasks that start other folders' tasks) stand above
them all and are not counted.

Fails on an include of player/app/ from below it, an include of player/game/
from a lower layer or a library, or a loop between the folders of
player/game/ (one including another that, through any chain, includes it
back). Usage: check_includes.py [SOURCE_ROOT]
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
BELOW_GAME = ("player/platform/", "player/display/", "player/input/", "player/music/", "player/settings/",
              "player/formats/", "player/common/", "imagelib/", "musiclib/", "fileio/")


def sources(root):
    for top in ("player", "imagelib", "musiclib", "fileio"):
        for path in sorted((root / top).rglob("*")):
            if path.suffix in (".h", ".cpp"):
                yield path.relative_to(root).as_posix(), path.read_text(encoding="utf-8", errors="replace")


def game_folder(path):
    """The folder of player/game/ a file sits in ("" for game/ itself)."""
    parts = path.split("/")
    return parts[2] if len(parts) > 3 else ""


def find_cycle(edges):
    """One loop of the directed graph `edges` (dict of sets), or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def check(root):
    """The errors, and the loop between game/'s folders if there is one."""
    errors = []
    edges = {}
    witness = {}
    for path, text in sources(root):
        for included in INCLUDE.findall(text):
            if included.startswith("player/app/") and not path.startswith("player/app/"):
                errors.append(f"{path} includes {included}: nothing below the entry point includes it")
            if included.startswith("player/game/") and path.startswith(BELOW_GAME):
                errors.append(f"{path} includes {included}: a lower layer includes the game")
            if path.startswith("player/game/") and included.startswith("player/game/"):
                # The files of game/ itself (the game object, tasks) are the
                # owner every folder works for: only the folders count.
                a, b = game_folder(path), game_folder(included)
                if a and b and a != b:
                    edges.setdefault(a, set()).add(b)
                    witness.setdefault((a, b), f"{path} -> {included}")
    loop = None
    cycle = find_cycle(edges)
    if cycle:
        steps = [witness[(cycle[i], cycle[i + 1])] for i in range(len(cycle) - 1)]
        name = " -> ".join(cycle)
        loop = f"the folders of player/game/ include each other in a loop: {name}\n    " + "\n    ".join(steps)
    return errors, loop


def main():
    args = sys.argv[1:]
    root = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parents[2])
    errors, loop = check(root)
    for e in errors:
        print(e)
    if loop:
        print(loop)
    return 1 if errors or loop else 0


if __name__ == "__main__":
    sys.exit(main())
