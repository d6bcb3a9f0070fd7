#!/usr/bin/env python3
"""Fails when an include under src/ breaks the directions allowed between folders, or when code
outside the app's entry points reaches for the running engine (Engine::Get, Engine::TryGet).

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

# Inside the engine. The object model (Object, Ref, CloneContext) is its floor: it includes no other
# engine folder. The runtime (Engine: the world, its routines and physics, the clock, the frame
# loop) is near its top: only the frame driver's folder, which runs the engine, may include it;
# everything below reaches the world through its objects.
ENGINE_FLOOR = "engine/object"
ENGINE_FLOOR_MAY_INCLUDE = set()
RUNTIME = "engine/runtime"
ABOVE_RUNTIME = ("engine/platform",)

# Where the running engine may be asked for: the app's entry points and the runtime itself (tests,
# benchmarks and fuzz targets, outside src/, may too). Anywhere else an object reaches its world.
ENGINE_GLOBAL = re.compile(r"\bEngine::(Get|TryGet)\s*\(")
ENGINE_GLOBAL_ALLOWED = ("app", RUNTIME)
# Besides src/: the developer tools, which build on the game as its code does.
ENGINE_GLOBAL_ALSO_SCANNED = ("tools",)

# Third-party headers that only one corner of the tree may see.
CONFINED = {
    "SDL": ("engine/platform/sdl", "engine/platform/web", "app"),
    # The browser's own calls: only its backend (and the app's hand-over to the page).
    "emscripten": ("engine/platform/web", "app"),
    "box2d": ("engine/physics",),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def folder_of(path):
    """src/engine/ui/Text.h -> ('engine', 'engine/ui'); src/gameplay/X.cpp -> ('gameplay', ...)"""
    parts = path.split("/")
    return parts[0], "/".join(parts[:-1])


def within(directory, folder):
    return directory == folder or directory.startswith(folder + "/")


def engine_include_faults(rel, directory, target, line):
    """The rules between the engine's own folders, for an include of `target` from src/`rel`."""
    if not target.startswith("engine/") or "/" not in target[len("engine/"):]:
        return []
    other = target.rsplit("/", 1)[0]
    if within(directory, ENGINE_FLOOR) and not within(other, ENGINE_FLOOR) and not any(
            within(other, f) for f in ENGINE_FLOOR_MAY_INCLUDE):
        return [f"src/{rel}:{line}: the object model ({ENGINE_FLOOR}) includes no other engine "
                f"folder (\"{target}\"); see docs/engine.md"]
    if (within(other, RUNTIME) and directory.startswith("engine/")
            and not within(directory, RUNTIME)
            and not any(within(directory, f) for f in ABOVE_RUNTIME)):
        return [f"src/{rel}:{line}: {directory} is below the runtime and may not include it "
                f"(\"{target}\"); reach the world through an object; see docs/engine.md"]
    return []


def strip_comments(text):
    """The text with // comments blanked (line numbers kept), so prose may name Engine::Get."""
    return re.sub(r"//[^\n]*", "", text)


def engine_global_faults(display, text):
    faults = []
    for number, line in enumerate(strip_comments(text).split("\n"), start=1):
        match = ENGINE_GLOBAL.search(line)
        if match:
            faults.append(f"{display}:{number}: calls Engine::{match.group(1)}, which only the "
                          f"app's entry points may; reach the world through an object "
                          f"(GameObject::GetWorld, Component::GetWorld) or pass it in")
    return faults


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
            if not any(within(directory, a) for a in ENGINE_GLOBAL_ALLOWED):
                faults.extend(engine_global_faults(f"src/{rel}", text))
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
                faults.extend(engine_include_faults(rel, directory, target, line))
                other = target.split("/")[0]
                if other == top or other not in ALLOWED:
                    continue
                if other not in ALLOWED[top]:
                    faults.append(f"src/{rel}:{line}: {top} may not include {other} "
                                  f"(\"{target}\"); see docs/engine.md")
    top_dir = os.path.join(root, "..")
    for scanned in ENGINE_GLOBAL_ALSO_SCANNED:
        for base, _, files in os.walk(os.path.join(top_dir, scanned)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(base, name)
                rel = os.path.relpath(full, top_dir).replace(os.sep, "/")
                with open(full, encoding="utf-8", errors="replace") as f:
                    faults.extend(engine_global_faults(rel, f.read()))
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"{len(faults)} fault(s) against the folder map", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
