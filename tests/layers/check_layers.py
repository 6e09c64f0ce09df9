#!/usr/bin/env python3
"""Checks the include lines of src/: a file may include only files of its own folder or of a
lower layer, a command folder never includes another command folder, and no two modules (a
.h/.cpp pair) include each other, directly or round a longer circle.

    check_layers.py SRC_DIR        exit 0 when the tree keeps the rules, 1 with one line a fault
    check_layers.py --self-test    runs the check on small trees that break each rule
"""
import os
import re
import sys
import tempfile

# Bottom up; folders of one layer may not include each other.
LAYERS = [["platform"], ["base"], ["sky"], ["state"], ["ui"], ["panel"],
          ["site", "position", "catalog", "solar", "scope", "obslog", "tonight"], ["shell"]]
LAYER_OF = {folder: level for level, folders in enumerate(LAYERS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def modules(src):
    """{module: [(file, [included paths])]}, a module being 'folder/name' without extension."""
    found = {}
    for folder in sorted(os.listdir(src)):
        path = os.path.join(src, folder)
        if not os.path.isdir(path):
            continue
        for name in sorted(os.listdir(path)):
            stem, ext = os.path.splitext(name)
            if ext not in (".h", ".cpp"):
                continue
            with open(os.path.join(path, name), encoding="utf-8", errors="replace") as f:
                includes = INCLUDE.findall(f.read())
            found.setdefault(folder + "/" + stem, []).append((folder + "/" + name, includes))
    return found


def faults(src):
    found = modules(src)
    problems = []
    edges = {module: set() for module in found}
    for module, files in found.items():
        folder = module.split("/")[0]
        if folder not in LAYER_OF:
            problems.append("%s: folder %s is in no layer" % (module, folder))
            continue
        for name, includes in files:
            for target in includes:
                target_folder = target.split("/")[0]
                target_module = os.path.splitext(target)[0]
                if not os.path.exists(os.path.join(src, target)):
                    problems.append("%s: includes %s, which does not exist" % (name, target))
                    continue
                if target_folder not in LAYER_OF:
                    problems.append("%s: includes %s, in no layer" % (name, target))
                elif LAYER_OF[target_folder] > LAYER_OF[folder]:
                    problems.append("%s: includes %s of a higher layer (%s above %s)" %
                                    (name, target, target_folder, folder))
                elif LAYER_OF[target_folder] == LAYER_OF[folder] and target_folder != folder:
                    problems.append("%s: includes %s of another command folder" % (name, target))
                if target_module != module and target_module in edges:
                    edges[module].add(target_module)
    problems.extend("include circle: " + " -> ".join(c) for c in circles(edges))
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


def self_test():
    """Each small tree breaks one rule; the check must name it, and pass a clean tree."""
    trees = {
        "clean": ({"sky/a.h": "", "ui/b.h": '#include "sky/a.h"'}, []),
        "back reference": ({"sky/a.h": '#include "ui/b.h"', "ui/b.h": ""},
                           ["higher layer"]),
        "command to command": ({"site/a.cpp": '#include "catalog/b.h"', "catalog/b.h": ""},
                               ["another command folder"]),
        "circle in a folder": ({"site/a.h": "", "site/a.cpp": '#include "site/b.h"',
                                "site/b.h": "", "site/b.cpp": '#include "site/a.h"'},
                               ["include circle: site/a -> site/b -> site/a"]),
        "missing file": ({"ui/a.cpp": '#include "ui/gone.h"'}, ["does not exist"]),
    }
    failed = 0
    for title, (files, expected) in trees.items():
        with tempfile.TemporaryDirectory() as root:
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
        print("layers kept: %d modules" % len(modules(argv[1])))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
