#!/usr/bin/env python3
"""Checks the include lines of src/ against the layer list of the top CMakeLists.txt
(set(NOCTARIS_LAYERS ...), bottom up, each entry "folders: the layers they build on"):

- a file includes only files of its own folder or of the layers its folder builds on,
  directly or through those; folders of one entry (the commands) never include each other;
- no two modules (a .h/.cpp pair) include each other, directly or round a longer circle;
- only platform/posix/ and shell/main.cpp include system headers (POSIX, terminfo, ncurses:
  anything that is not standard C or C++ or a library named below) or platform/posix/ files;
- the panel draws the sky model on a console: its files take the model only as const
  SkyModel& and name neither the whole state (Noctaris), the screen session nor the
  platform, nor include their headers;
- the telescope links (mount/) sit below every folder that draws (ui/, panel/, screen/), so
  that no link can draw or pause the screen: it waits through the waiter it is given;
- the layer list is kept once: no second set(NOCTARIS_LAYERS ...) in the build files, and no
  build file or script names every layer folder again.

    check_layers.py ROOT           exit 0 when the tree keeps the rules, 1 with one line a fault
    check_layers.py --self-test    runs the check on small trees that break each rule
"""
import glob
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s*<([^>]+)>', re.M)
DECLARATION = re.compile(r'set\(\s*NOCTARIS_LAYERS\b(.*?)\)', re.S)
ENTRY = re.compile(r'"([^"]*)"')

# The headers of the C standard library; those of C++ have no extension.
C_HEADERS = {
    "assert.h", "complex.h", "ctype.h", "errno.h", "fenv.h", "float.h", "inttypes.h",
    "iso646.h", "limits.h", "locale.h", "math.h", "setjmp.h", "signal.h", "stdalign.h",
    "stdarg.h", "stdatomic.h", "stdbool.h", "stddef.h", "stdint.h", "stdio.h", "stdlib.h",
    "stdnoreturn.h", "string.h", "tgmath.h", "threads.h", "time.h", "uchar.h", "wchar.h",
    "wctype.h"}
# Libraries a layer may use directly (the precise ephemeris of sky/, and ERFA for its
# apparent places and the time base of its rise and set search; expat, the XML reader of
# mount/).
LIBRARY_PREFIXES = ("libnova/", "erfa.h", "erfam.h", "expat.h")
# Where the real platform is built from system calls and the terminal.
POSIX_FOLDER = "platform/posix/"
POSIX_USERS = ("shell/main.cpp",)
# Files that could hold a copy of the layer list, relative to the root.
BUILD_FILES = ("CMakeLists.txt", "cmake/*.cmake", "Makefile", ".ci/*", "tests/**/*.py",
               "tools/**/*.py", "tools/*")
COPY_WINDOW = 8  # lines: a copy of the list names every folder within this many
# What the draw-only folders may not reach: the whole state, the screen's bookkeeping and the
# platform, by name or by their headers; and the sky model taken other than as const.
BEYOND_THE_MODEL = re.compile(r'\b(Noctaris|ScreenSession|Platform)\b|'
                              r'"(state/noctaris|state/screen_session|platform/platform|'
                              r'ui/prompt)\.h"')
MUTABLE_MODEL = re.compile(r'(?<!const )\bSkyModel\s*[&*]')
DRAW_ONLY = ["panel"]
# Folders that must sit in a layer below the folders that draw, where both are in the list.
LINKS = "mount"
DRAWING = ("ui", "panel", "screen")


def mutable_state_faults(src):
    """Files of the draw-only folders that reach past a const sky model and a console."""
    problems = []
    for folder in DRAW_ONLY:
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            if not name.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(path, name), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    code = line.split("//")[0]
                    reach = BEYOND_THE_MODEL.search(code)
                    if reach:
                        problems.append("%s/%s:%d: reaches %s (%s draws from a const SkyModel "
                                        "and a Console only)" %
                                        (folder, name, number, reach.group(0).strip('"'),
                                         folder))
                    elif MUTABLE_MODEL.search(code):
                        problems.append("%s/%s:%d: takes a SkyModel that is not const (%s only "
                                        "draws)" % (folder, name, number, folder))
    return problems


def strip_comments(text):
    return re.sub(r'#[^\n]*', '', text)


def declarations(text):
    """Each set(NOCTARIS_LAYERS ...) of a CMake text, as (first line, last line, body)."""
    found = []
    plain = strip_comments(text)
    for match in DECLARATION.finditer(plain):
        first = plain.count("\n", 0, match.start()) + 1
        last = plain.count("\n", 0, match.end()) + 1
        found.append((first, last, match.group(1)))
    return found


def layer_list(root):
    """([(folders, builds on)], problems) from the top CMakeLists.txt."""
    path = os.path.join(root, "CMakeLists.txt")
    if not os.path.exists(path):
        return [], ["CMakeLists.txt: missing, so no layer list"]
    with open(path, encoding="utf-8", errors="replace") as f:
        found = declarations(f.read())
    if not found:
        return [], ["CMakeLists.txt: no layer list set(NOCTARIS_LAYERS ...)"]
    layers = []
    for entry in ENTRY.findall(found[0][2]):
        folders, _, below = entry.partition(":")
        layers.append((folders.split(), below.split()))
    return layers, []


def kept_twice(root, layers):
    """A second declaration of the layer list, or a copy of it, in the build files."""
    problems = []
    folders = {folder for entry, _ in layers for folder in entry}
    paths = sorted({p for pattern in BUILD_FILES
                    for p in glob.glob(os.path.join(root, pattern), recursive=True)
                    if os.path.isfile(p)})
    for path in paths:
        name = os.path.relpath(path, root)
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        lines = text.split("\n")
        spans = declarations(text) if name == "CMakeLists.txt" or name.endswith(".cmake") else []
        for index, (first, last, _) in enumerate(spans):
            if name != "CMakeLists.txt" or index > 0:
                problems.append("%s:%d: layer list kept twice: a second set(NOCTARIS_LAYERS)"
                                % (name, first))
            # A declaration is not also reported as a copy.
            lines[first - 1:last] = [""] * (last - first + 1)
        for start in range(len(lines)):
            words = set(re.findall(r'[a-z]+', "\n".join(lines[start:start + COPY_WINDOW])))
            if folders and folders <= words:
                problems.append("%s:%d: layer list kept twice: it names every layer folder; "
                                "read NOCTARIS_LAYERS of CMakeLists.txt instead" % (name, start + 1))
                break
    return problems


def modules(src):
    """{module: [(file, [included paths], [system headers])]}, a module being its path under
    src/ without the extension ('platform/posix/terminal')."""
    found = {}
    for folder, _, names in sorted(os.walk(src)):
        for name in sorted(names):
            stem, ext = os.path.splitext(name)
            if ext not in (".h", ".cpp"):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, src).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            found.setdefault(os.path.splitext(relative)[0], []).append(
                (relative, INCLUDE.findall(text), SYSTEM_INCLUDE.findall(text)))
    return found


def is_portable(header):
    if "/" not in header and "." not in header:
        return True  # C++ standard library
    return header in C_HEADERS or header.startswith(LIBRARY_PREFIXES)


def builds_on(layers):
    """{folder: the folders it may include, its own and all it builds on}, {folder: level}."""
    level = {folder: i for i, (entry, _) in enumerate(layers) for folder in entry}
    direct = {folder: set(below) for entry, below in layers for folder in entry}
    reach = {}

    def walk(folder):
        if folder not in reach:
            reach[folder] = {folder}
            for lower in direct.get(folder, ()):
                reach[folder] |= walk(lower)
        return reach[folder]

    for folder in direct:
        walk(folder)
    return reach, level


def links_above_drawing(level):
    """The drawing folders that the links do not sit below."""
    if LINKS not in level:
        return []
    return ["CMakeLists.txt: %s/ must sit below %s/, which draws" % (LINKS, folder)
            for folder in DRAWING if folder in level and level[folder] <= level[LINKS]]


def faults(root):
    layers, problems = layer_list(root)
    if not layers:
        return problems
    problems.extend(kept_twice(root, layers))
    reach, level = builds_on(layers)
    problems.extend(links_above_drawing(level))
    src = os.path.join(root, "src")
    found = modules(src)
    edges = {module: set() for module in found}
    for module, files in found.items():
        folder = module.split("/")[0]
        if folder not in level:
            problems.append("%s: folder %s is in no layer" % (module, folder))
            continue
        for name, includes, system in files:
            posix_allowed = name.startswith(POSIX_FOLDER) or name in POSIX_USERS
            for header in system:
                if not posix_allowed and not is_portable(header):
                    problems.append("%s: includes <%s>, a system header: only %s and %s may" %
                                    (name, header, POSIX_FOLDER, ", ".join(POSIX_USERS)))
            for target in includes:
                target_folder = target.split("/")[0]
                target_module = os.path.splitext(target)[0]
                if not os.path.exists(os.path.join(src, target)):
                    problems.append("%s: includes %s, which does not exist" % (name, target))
                    continue
                if target_folder not in level:
                    problems.append("%s: includes %s, in no layer" % (name, target))
                elif level[target_folder] > level[folder]:
                    problems.append("%s: includes %s of a higher layer (%s above %s)" %
                                    (name, target, target_folder, folder))
                elif level[target_folder] == level[folder] and target_folder != folder:
                    problems.append("%s: includes %s of another folder of its layer" %
                                    (name, target))
                elif target_folder not in reach[folder]:
                    problems.append("%s: includes %s of %s, which %s does not build on" %
                                    (name, target, target_folder, folder))
                elif target.startswith(POSIX_FOLDER) and not posix_allowed:
                    problems.append("%s: includes %s: only %s and %s build the real platform" %
                                    (name, target, POSIX_FOLDER, ", ".join(POSIX_USERS)))
                if target_module != module and target_module in edges:
                    edges[module].add(target_module)
    problems.extend("include circle: " + " -> ".join(c) for c in circles(edges))
    problems.extend(mutable_state_faults(src))
    return problems


def circles(edges):
    """Every circle found by a depth-first walk, each once, as its modules in order."""
    state, stack, found, seen = {}, [], [], set()

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges[node]):
            if state.get(nxt) == "open":
                cycle = stack[stack.index(nxt):] + [nxt]
                key = frozenset(cycle)
                if key not in seen:
                    seen.add(key)
                    found.append(cycle)
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[node] = "done"

    for node in sorted(edges):
        if node not in state:
            visit(node)
    return found


# The layer list of the small trees: fewer folders than the real one, so that this file names
# every real folder nowhere and is no copy of the real list.
TREE_LAYERS = '''set(NOCTARIS_LAYERS
    "platform"            # 1. the machine
    "sky"                 # 2. pure
    "ui: platform sky"    # 3.
    "panel: ui"           # 4. draws only
    "site catalog: panel" # 5. none includes another
    "shell: site catalog")
'''


def self_test():
    """Each small tree breaks one rule; the check must name it, and pass a clean tree."""
    trees = {
        "clean": ({"src/sky/a.h": "#include <cmath>\n#include <stdio.h>\n#include <libnova/ln.h>",
                   "src/ui/b.h": '#include "sky/a.h"\n#include "platform/c.h"',
                   "src/platform/c.h": "",
                   "src/platform/posix/d.cpp": '#include "platform/c.h"\n#include <termios.h>',
                   "src/shell/main.cpp": '#include "platform/posix/d.h"\n#include <unistd.h>',
                   "src/platform/posix/d.h": "#include <sys/types.h>"}, []),
        "back reference": ({"src/sky/a.h": '#include "ui/b.h"', "src/ui/b.h": ""},
                           ["higher layer"]),
        "back reference from a subfolder": (
            {"src/platform/posix/a.cpp": '#include "ui/b.h"', "src/ui/b.h": ""},
            ["platform/posix/a.cpp: includes ui/b.h of a higher layer"]),
        "lower layer not built on": ({"src/sky/a.h": '#include "platform/b.h"',
                                      "src/platform/b.h": ""}, ["which sky does not build on"]),
        "command to command": ({"src/site/a.cpp": '#include "catalog/b.h"',
                                "src/catalog/b.h": ""}, ["another folder of its layer"]),
        "circle in a folder": ({"src/site/a.h": "", "src/site/a.cpp": '#include "site/b.h"',
                                "src/site/b.h": "", "src/site/b.cpp": '#include "site/a.h"'},
                               ["include circle: site/a -> site/b -> site/a"]),
        "missing file": ({"src/ui/a.cpp": '#include "ui/gone.h"'}, ["does not exist"]),
        "folder in no layer": ({"src/extra/a.h": ""}, ["folder extra is in no layer"]),
        "POSIX header outside platform/posix": (
            {"src/ui/a.cpp": "#include <string>\n#include <unistd.h>",
             "src/platform/b.h": "#include <sys/socket.h>",
             "src/shell/menu.cpp": "#include <curses.h>"},
            ["platform/b.h: includes <sys/socket.h>, a system header",
             "shell/menu.cpp: includes <curses.h>, a system header",
             "ui/a.cpp: includes <unistd.h>, a system header"]),
        "real platform outside main": (
            {"src/ui/a.cpp": '#include "platform/posix/t.h"', "src/platform/posix/t.h": ""},
            ["ui/a.cpp: includes platform/posix/t.h: only platform/posix/ and shell/main.cpp"]),
        "no layer list": ({"CMakeLists.txt": "project(x)", "src/ui/a.h": ""},
                          ["no layer list"]),
        "layer list declared twice": (
            {"cmake/layers.cmake": TREE_LAYERS, "src/ui/a.h": ""},
            ["cmake/layers.cmake:1: layer list kept twice: a second set(NOCTARIS_LAYERS)"]),
        "layer list copied into a script": (
            {"tests/layers/check.py": 'LAYERS = [["platform"], ["sky"], ["ui"], ["panel"],\n'
                                      '          ["site", "catalog"], ["shell"]]',
             "src/ui/a.h": ""},
            ["tests/layers/check.py:1: layer list kept twice: it names every layer folder"]),
        "panel changes the model": ({"src/panel/a.h": "void draw(const SkyModel& m, Console& c);\n"
                                                      "void update(SkyModel& m);"},
                                    ["panel/a.h:2: takes a SkyModel that is not const"]),
        "panel reaches the platform": (
            {"src/panel/a.h": "void draw(const Noctaris& n);",
             "src/panel/a.cpp": '#include "ui/prompt.h"\nvoid f(Platform& p);',
             "src/ui/prompt.h": ""},
            ["panel/a.cpp:1: reaches ui/prompt.h", "panel/a.cpp:2: reaches Platform",
             "panel/a.h:1: reaches Noctaris"]),
        "links above the screens": (
            {"CMakeLists.txt": "project(x)\n" + TREE_LAYERS.replace(
                '"panel: ui"', '"mount: ui"\n    "panel: mount"'), "src/ui/a.h": ""},
            ["CMakeLists.txt: mount/ must sit below ui/, which draws"]),
    }
    failed = 0
    for title, (files, expected) in trees.items():
        with tempfile.TemporaryDirectory() as root:
            files = dict(files)
            files.setdefault("CMakeLists.txt", "project(x)\n" + TREE_LAYERS)
            for name, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
                with open(os.path.join(root, name), "w") as f:
                    f.write(text + "\n")
            got = faults(root)
        ok = len(got) == len(expected) and all(e in g for e, g in zip(expected, got))
        print("%s %s%s" % ("ok  " if ok else "FAIL", title, "" if ok else ": %r" % got))
        failed += not ok
    return 1 if failed else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    problems = faults(argv[1])
    for p in problems:
        print(p)
    if not problems:
        print("layers kept: %d modules" % len(modules(os.path.join(argv[1], "src"))))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
