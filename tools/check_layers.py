#!/usr/bin/env python3
"""Fails when an include under src/ breaks the directions allowed between folders, when code
outside the app's entry points reaches for the running engine (Engine::Get, Engine::TryGet), or
when src/ holds mutable state of the whole process (a static data member, a function-local static,
a namespace-scope or thread-local variable) that is not in the short list below.

The map and its reasons are in docs/engine.md ("Folders and the directions between them"; "Where
each service lives"); this table is that map in checkable form. Run from anywhere:
python3 tools/check_layers.py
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

# The mutable state of the whole process that src/ may keep: (file under src/, variable) and why.
# Everything else lives in the engine or the world that uses it (docs/engine.md, "Where each
# service lives"). Constants (constexpr, const objects) and immutable tables are not state.
PROCESS_STATE_KEPT = {
    ("engine/log/Log.cpp", "g_mutex"): "the log's one sink, guarded: whole lines from any thread",
    ("engine/log/Log.cpp", "g_capture"): "the log's one sink: what a test captures, under g_mutex",
    ("engine/scene/World.cpp", "t_current"):
        "the thread's current world, where the managers' Instance() (no argument) starts",
    ("engine/scene/World.cpp", "t_resting"): "the thread's first world, current between frames",
    ("engine/platform/FrameDriver.h", "s_stop"): "set by a signal handler, which has no context",
    ("engine/platform/FrameDriver.h", "s_running"):
        "Xlib's IO error handler has no context; QuitNow takes the running driver's quit path",
    ("engine/platform/sdl/X11Guard.cpp", "g_windowLost"): "Xlib's error handlers have no context",
    ("engine/platform/sdl/X11Guard.cpp", "reported"): "Xlib's error handlers have no context",
    ("engine/platform/sdl/TextureCache.cpp", "opaqueMark"):
        "a tag: only its address is used, as SDL's texture user data",
    ("engine/platform/web/WebPlatform.cpp", "g_platform"):
        "the page's exported functions and the browser's main loop are called with no context",
    ("engine/platform/web/WebPlatform.cpp", "g_driver"):
        "the page's exported functions and the browser's main loop are called with no context",
    ("engine/platform/web/WebPlatform.cpp", "g_onEnd"):
        "the browser's main loop is called with no context",
    ("engine/platform/web/WebPlatform.cpp", "end"):
        "what runs when the browser's main loop ends, kept past main's stack",
    ("engine/threads/LaterWork.cpp", "t_stopping"):
        "the stop flag of the background worker on this thread, which a long work it runs reads "
        "deep inside painters and synthesisers that take no context",
    ("engine/routine/RoutineScheduler.cpp", "pool"):
        "coroutine frames are allocated before their routine knows its world: a promise's "
        "operator new sees only the routine's arguments",
}
# Still process-wide, and still to move onto the engine or its world: the browser storage's
# folder and the stamp of its last copy.
PROCESS_STATE_TO_MOVE = {
    ("engine/platform/web/WebStorage.cpp", "g_folder"),
    ("engine/platform/web/WebStorage.cpp", "g_lastStamp"),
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


def strip(text):
    # blank comments, string and char literals, keeping newlines and offsets
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i)); i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j])); i = j
        elif c == 'R' and text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(")" + m.group(1) + '"', i)
            j = end + len(m.group(1)) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2:j])); i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (j - i - 1) + c); i = j + 1
        elif c == "#" and (i == 0 or text[i-1] == "\n"):
            j = i
            while True:
                k = text.find("\n", j)
                if k < 0: k = n; break
                if text[k-1] == "\\": j = k + 1; continue
                break
            out.append(re.sub(r"[^\n]", " ", text[i:k])); i = k
        else:
            out.append(c); i += 1
    return "".join(out)

JS_MACRO = re.compile(r"\b(EM_JS|EM_ASM\w*|EM_ASYNC_JS)\s*\(")


def blank_js(t):
    """`t` with the JavaScript inside emscripten's macros blanked (lines kept): not C++ state."""
    out = list(t)
    for match in JS_MACRO.finditer(t):
        depth, i = 0, match.end() - 1
        while i < len(t):
            if t[i] == "(":
                depth += 1
            elif t[i] == ")":
                depth -= 1
                if depth == 0:
                    break
            i += 1
        for j in range(match.start(), min(i + 1, len(t))):
            if out[j] != "\n":
                out[j] = " "
    return "".join(out)


def no_templates(s):
    prev = None
    while prev != s:
        prev = s
        s = re.sub(r"<[^<>;{}]*>", "", s)
    return s

IMMUTABLE = re.compile(r"\b(constexpr|constinit\s+const|const)\b")

def is_variable(stmt):
    s = no_templates(" ".join(stmt.split()))
    if not s or re.match(r"(using|typedef|namespace|friend|static_assert|template|extern|return|class|struct|enum|union)\b", s):
        return False
    if "operator" in s:
        return False
    head = s.split("=", 1)[0]
    if "(" in head:
        # `T x(args)` is ambiguous; a function declaration is far more common here
        return False
    return bool(re.search(r"[A-Za-z_]\w*\s*(\[[^\]]*\])?\s*$", head.strip()))

def immutable(stmt):
    s = no_templates(" ".join(stmt.split()))
    head = s.split("=", 1)[0]
    if re.search(r"\bconstexpr\b", head): return True
    # const object (not a pointer to const): `const T x`, `static const T x`, `T const x`
    if re.search(r"\bconst\b", head) and not re.search(r"\*\s*(\w+)\s*(\[.*\])?\s*$", head):
        return True
    if re.search(r"\*\s*const\s+\w+\s*$", head): return True
    return False

def scan(text):
    """(line, kind, declaration) of every mutable static or namespace-scope variable in `text`."""
    t = blank_js(strip(text))
    stack = []  # 'ns', 'class', 'func', 'init'
    start = 0   # start of the current statement
    found = []
    i, n = 0, len(t)
    pending_class_tail = False
    def scope():
        for k in reversed(stack):
            if k[0] != 'init': return k[0]
        return 'ns'
    while i < n:
        c = t[i]
        if c == '{':
            head = t[start:i]
            h = " ".join(head.split())
            if re.search(r"\bnamespace\b", h) or re.search(r'\bextern\s*""', h):
                kind = 'ns'
            elif re.search(r"\b(class|struct|union|enum)\b", h) and "=" not in h and "(" not in no_templates(h):
                kind = 'class'
            elif scope() in ('ns', 'class') and (re.search(r"\)\s*(const|noexcept|override|final|mutable|->[^{]*|&|&&|\s)*$", h) or re.search(r":\s*\w", h) and "(" in h or h.endswith("try") or h == "" ):
                kind = 'func'
            elif scope() == 'func':
                kind = 'func'
            else:
                kind = 'init'
            stack.append((kind, start, head))
            if kind != 'init':
                start = i + 1
            i += 1; continue
        if c == '}':
            if not stack: i += 1; continue
            kind, s0, head = stack.pop()
            if kind == 'init':
                i += 1; continue  # statement continues
            if kind == 'class':
                start = s0  # the tail `} name;` belongs to the class's statement
                # note: we treat `struct X {...} g;` by checking the tail later
                stack_tail = (s0, head)
                j = i + 1
                m = re.match(r"\s*([A-Za-z_]\w*)\s*(\[[^\]]*\])?\s*(=|;|\{)", t[j:])
                if m and scope() != 'func' and scope() == 'ns' and not re.search(r"\bconst", head):
                    found.append((s0, 'namespace', head.strip() + " ... " + m.group(1)))
                # skip to the ';'
                k = t.find(";", j)
                i = k + 1 if k >= 0 else n
                start = i
                continue
            start = i + 1
            i += 1; continue
        if c == ';':
            stmt = t[start:i]
            # flatten init braces
            sc = scope()
            s = " ".join(stmt.split())
            prev = None
            while prev != s:
                prev = s
                s = re.sub(r"\{[^{}]*\}", "", s)
            s = re.sub(r"^((public|private|protected)\s*:\s*)+", "", s)
            if sc == 'ns':
                if is_variable(s) and not immutable(s) and not re.search(r"\bextern\b", s):
                    found.append((start, 'namespace', s))
            elif sc == 'class':
                if re.match(r"(static|inline static|static inline)\b", s) and is_variable(s) and not immutable(s):
                    found.append((start, 'member', s))
            elif sc == 'func':
                m = re.search(r"(^|[;{}]\s*)(static|thread_local)\b", " " + s)
                if re.match(r"(static|thread_local)\b", s) and is_variable(s) and not immutable(s):
                    found.append((start, 'local', s))
            start = i + 1
            i += 1; continue
        if c in '()':
            pass
        i += 1
    res = []
    for off, kind, s in found:
        # move offset to the first non-space char
        while off < len(t) and t[off].isspace(): off += 1
        res.append((text.count("\n", 0, off) + 1, kind, s))
    return res

def variable_name(declaration):
    head = no_templates(declaration).split("=", 1)[0]
    head = re.sub(r"\[[^\]]*\]\s*$", "", head.strip())
    match = re.search(r"([A-Za-z_]\w*)\s*$", head)
    return match.group(1) if match else declaration


def process_state_faults(rel, text):
    faults = []
    for line, kind, declaration in scan(text):
        key = (rel, variable_name(declaration))
        if key in PROCESS_STATE_KEPT or key in PROCESS_STATE_TO_MOVE:
            continue
        what = {"member": "a mutable static data member", "local": "a function-local static",
                "namespace": "a mutable namespace-scope variable"}[kind]
        faults.append(f"src/{rel}:{line}: {what} ({key[1]}) is state of the whole process; keep "
                      f"it in the engine or the world that uses it, or list it with its reason "
                      f"in tools/check_layers.py; see docs/engine.md")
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
            faults.extend(process_state_faults(rel, text))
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
        print(f"{len(faults)} fault(s) against the folder map or the state rule", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
