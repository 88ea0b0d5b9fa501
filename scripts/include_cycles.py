#!/usr/bin/env python3
"""Lists the folders of a library that include each other in a circle.

    scripts/include_cycles.py [library ...]      (default: bldmodel pipecalc)

A folder is a first-level folder of a library under src/ (files at the library's top form a folder of their
own). Folder A uses folder B when a file of A includes a header of B. First come the pairs of folders that
include each other, each use with one including file; then every larger group of folders that reach each other
through such uses, with the uses inside it. The exit status is 1 when there is a pair or a group, so the script
serves as a check.
"""
import pathlib
import re
import sys
from collections import defaultdict

ROOT = pathlib.Path(__file__).resolve().parent.parent / "src"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(path):
    """`lib/sub` for src/lib/sub/…, `lib` for a file at the library's top."""
    parts = pathlib.PurePosixPath(path).parts
    return "/".join(parts[:2]) if len(parts) > 2 else parts[0]


def uses(library):
    """Folder → used folder → the first file found that includes it."""
    graph = defaultdict(dict)
    for file in sorted((ROOT / library).rglob("*")):
        if file.suffix not in (".h", ".cpp") or not file.is_file():
            continue
        source = file.relative_to(ROOT).as_posix()
        here = folder_of(source)
        for header in INCLUDE.findall(file.read_text(encoding="utf-8", errors="replace")):
            if not header.startswith(library + "/"):
                continue
            there = folder_of(header)
            if there != here:
                graph[here].setdefault(there, source)
    return graph


def circles(graph):
    """The strongly connected groups of more than one folder (Tarjan)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in graph.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    nodes = set(graph) | {w for targets in graph.values() for w in targets}
    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return groups


def main(libraries):
    found = False
    for library in libraries:
        graph = uses(library)
        for a in sorted(graph):
            for b in sorted(graph[a]):
                if a < b and a in graph.get(b, {}):
                    found = True
                    print(f"{library}: {a} <-> {b}  ({graph[a][b]}; {graph[b][a]})")
        for group in circles(graph):
            if len(group) == 2:
                continue
            found = True
            print(f"{library}: {' '.join(group)}")
            for a in group:
                for b, source in sorted(graph[a].items()):
                    if b in group:
                        print(f"  {a} -> {b}  ({source})")
    if not found:
        print("no folders include each other in a circle in " + ", ".join(libraries))
    return 1 if found else 0


if __name__ == "__main__":
    sys.setrecursionlimit(10000)
    sys.exit(main(sys.argv[1:] or ["bldmodel", "pipecalc"]))
