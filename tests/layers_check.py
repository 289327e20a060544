#!/usr/bin/env python3
# The layers' include rules, read from the sources: nothing but the window includes the window's
# headers or Qt's, a layer includes no header of a layer above it, and no two files of the window
# or of the run layer include each other round a circle (a .cpp and its .h are one file here), and
# the synthesizer includes nothing of the program but itself.
import re
import sys
from pathlib import Path

ROOT = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
# Folders of the program that are below the window: the core, the run layer and the other front ends.
BELOW_WINDOW = ["audio", "interpreter", "graphics", "events", "files", "media", "run", "cli", "web/glue"]
SOURCES = ("*.h", "*.cpp")
# The folders above a folder: it includes none of their headers. The files (files/ and media/) lie
# below the run layer, whose close signals remove the temporary files that a crash-safe write keeps.
ABOVE = {
    "files": ["run", "cli", "web/glue"],
    "media": ["run", "cli", "web/glue"],
}

# Folders that include no header of the program but their own: the synthesizer runs on the sound
# device's thread and in the page's worklet, apart from the rest.
SELF_CONTAINED = ["audio"]


def sources(folder):
    for pattern in SOURCES:
        yield from sorted((ROOT / folder).rglob(pattern))


def includes(path):
    return INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace"))


def below_window_faults():
    files = [f for folder in BELOW_WINDOW for f in sources(folder)]
    files += [f for pattern in SOURCES for f in sorted(ROOT.glob(pattern))]
    for f in files:
        for kind, name in includes(f):
            if name.startswith("app/"):
                yield f"{f.relative_to(ROOT)} includes the window's {name}"
            elif kind == "<" and re.match(r"Q[A-Za-z]*(/|$)|qt", name):
                yield f"{f.relative_to(ROOT)} includes Qt's <{name}>"


def upward_faults():
    for folder, above in ABOVE.items():
        for f in sources(folder):
            for kind, name in includes(f):
                if kind == '"' and any(name.startswith(upper + "/") for upper in above):
                    yield f"{f.relative_to(ROOT)} includes {name} of a layer above it"


def self_contained_faults():
    for folder in SELF_CONTAINED:
        for f in sources(folder):
            for kind, name in includes(f):
                if kind == '"' and not name.startswith(folder + "/"):
                    yield f"{f.relative_to(ROOT)} includes {name}, outside {folder}/"


def include_graph(folder):
    graph = {}
    for f in sources(folder):
        unit = f.relative_to(ROOT).with_suffix("").as_posix()
        targets = graph.setdefault(unit, set())
        for kind, name in includes(f):
            target = Path(name).with_suffix("").as_posix()
            if kind == '"' and target.startswith(folder + "/") and target != unit:
                targets.add(target)
    return graph


def a_circle(graph):
    state = {}  # 1 while on the path, 2 once every file it reaches has been seen

    def visit(unit, path):
        state[unit] = 1
        for target in sorted(graph.get(unit, ())):
            if state.get(target) == 1:
                return path[path.index(target):] + [target]
            if target not in state:
                found = visit(target, path + [target])
                if found:
                    return found
        state[unit] = 2
        return None

    for unit in sorted(graph):
        if unit not in state:
            found = visit(unit, [unit])
            if found:
                return found
    return None


def main():
    faults = list(below_window_faults()) + list(upward_faults()) + list(self_contained_faults())
    for folder in ("app", "run"):
        circle = a_circle(include_graph(folder))
        if circle:
            faults.append(f"include circle in {folder}/: " + " -> ".join(circle))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
