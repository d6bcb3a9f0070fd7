#!/usr/bin/env python3
"""Fails when an include under src/ breaks the directions allowed between folders.

The map and its reasons are in docs/engine.md ("Folders and the directions between them"); this
table is that map in checkable form. Run from anywhere: python3 tools/check_layers.py
"""
import os
import re
import sys

# Who may include whom, by the folder under src/ (engine/ counts as one folder here). A folder
# may always include itself.
ALLOWED = {
    # The engine at the bottom: it knows no game folder.
    "engine": set(),
    # The game's painted pictures and synthesised sounds: made from the engine's types only.
    "art": {"engine"},
    "sound": {"engine"},
    # The managers and the profile. The game manager keeps the active shooter and background for
    # the rest of the game to find, so core reaches those two (the game's own design).
    "core": {"engine", "shooter", "scenery"},
    # The game's subsystems call each other as the game's call graph has it; each pair below that
    # runs both ways is a two-way conversation of that design, named in docs/engine.md.
    "audio": {"engine", "core", "sound"},
    "ads": {"engine", "core"},
    "gameplay": {"engine", "core", "audio", "shooter", "scenery", "ui"},
    "shooter": {"engine", "core", "audio", "gameplay", "progression"},
    "scenery": {"engine", "core", "gameplay", "progression"},
    "progression": {"engine", "core", "shooter", "scenery", "ui"},
    "ui": {"engine", "core", "ads", "audio", "gameplay", "progression", "shooter"},
    # On top: the scenes put everything together; the bot reads the screen (and the scenes'
    # layout values) and acts through input; the app drives it all.
    "scenes": {"engine", "art", "sound", "core", "audio", "ads", "gameplay", "shooter", "scenery",
               "progression", "ui"},
    "bot": {"engine", "core", "gameplay", "shooter", "progression", "ui", "scenes"},
    "app": {"engine", "core", "gameplay", "progression", "scenes", "bot"},
}

# Third-party headers that only one corner of the tree may see.
CONFINED = {
    "SDL": ("engine/platform/sdl", "app"),
    "box2d": ("engine/physics",),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def folder_of(path):
    """src/engine/ui/Text.h -> ('engine', 'engine/ui'); src/gameplay/X.cpp -> ('gameplay', ...)"""
    parts = path.split("/")
    return parts[0], "/".join(parts[:-1])


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    faults = []
    for base, _, files in os.walk(root):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(base, name)
            rel = os.path.relpath(full, root).replace(os.sep, "/")
            top, directory = folder_of(rel)
            if top not in ALLOWED:
                faults.append(f"src/{rel}: the folder '{top}' has no place in the map")
                continue
            with open(full, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for match in INCLUDE.finditer(text):
                bracket, target = match.groups()
                line = text.count("\n", 0, match.start()) + 1
                for library, corners in CONFINED.items():
                    if target.split("/")[0].startswith(library) and not any(
                            directory == c or directory.startswith(c + "/") for c in corners):
                        faults.append(f"src/{rel}:{line}: includes {target}, which only "
                                      f"{' and '.join(corners)} may see")
                if bracket != '"' or "/" not in target:
                    continue
                other = target.split("/")[0]
                if other == top or other not in ALLOWED:
                    continue
                if other not in ALLOWED[top]:
                    faults.append(f"src/{rel}:{line}: {top} may not include {other} "
                                  f"(\"{target}\"); see docs/engine.md")
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"{len(faults)} include(s) break the folder map", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
