#!/usr/bin/env python3
"""The largest include cycle among the world layer's modules.

A module is a header with the .cpp files that implement it: a .cpp belongs to the header (among
those it includes and those of its folder) that declares most of the classes whose members it
defines and of the free functions it defines. Module A depends on module B when a file of A
includes B's header. Prints every cycle of more than one module (largest first) with its members.

    tools/include_cycles.py [ROOT]      # ROOT: the source tree, by default the one above tools/
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
FOLDERS = ("simulation", "design", "records", "rewards")
# Files of another folder that build with the world layer.
EXTRA = re.compile(r"^technology/Learning[^/]*\.(h|cpp)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.M)


def world_files():
    out = []
    for top, _, names in os.walk(ROOT):
        rel_top = os.path.relpath(top, ROOT)
        for n in names:
            rel = os.path.normpath(os.path.join(rel_top, n))
            if not rel.endswith((".h", ".cpp")):
                continue
            if rel.split(os.sep)[0] in FOLDERS or EXTRA.match(rel):
                out.append(rel)
    return sorted(out)


def includes(rel):
    return INCLUDE.findall(read(rel))


def read(rel):
    with open(os.path.join(ROOT, rel), encoding="utf-8", errors="replace") as f:
        return f.read()


# What a .cpp defines: the classes of its `Class::member` definitions and its free functions.
MEMBER = re.compile(r"^[\w:<>,*& ]*?\b(\w+)::~?\w+\s*\(", re.M)
FREE = re.compile(r"^(?:[\w:<>,*&]+ )+[*&]?(\w+)\s*\(", re.M)


def owner(cpp, headers):
    """The header a .cpp implements: the one declaring most of what it defines."""
    text = read(cpp)
    classes = set(MEMBER.findall(text))
    functions = set(FREE.findall(text)) - classes
    folder = os.path.dirname(cpp)
    candidates = [h for h in includes(cpp) if h in headers]
    candidates += sorted(h for h in headers if os.path.dirname(h) == folder and h not in candidates)
    best, best_score = None, 0
    for h in candidates:
        body = read(h)
        score = sum(1 for c in classes if re.search(r"\b(class|struct)\s+" + c + r"\b[^;]*\{", body))
        score += sum(1 for f in functions if re.search(r"\b" + f + r"\s*\(", body))
        if score > best_score:
            best, best_score = h, score
    return best or cpp  # a .cpp of its own


def stem(rel):
    return os.path.splitext(rel)[0]


def main():
    files = world_files()
    headers = {f for f in files if f.endswith(".h")}
    module = {h: h for h in headers}
    for cpp in (f for f in files if f.endswith(".cpp")):
        module[cpp] = owner(cpp, headers)
    graph = {m: set() for m in set(module.values())}
    for f in files:
        for i in includes(f):
            if i in headers and module[i] != module[f]:
                graph[module[f]].add(module[i])
    cycles = strongly_connected(graph)
    cycles = sorted((c for c in cycles if len(c) > 1), key=len, reverse=True)
    print(f"modules: {len(graph)}; largest cycle: {len(cycles[0]) if cycles else 0} modules")
    for c in cycles:
        print(f"{len(c)}: " + " ".join(sorted(stem(m) for m in c)))


def strongly_connected(graph):
    # Tarjan's algorithm, iterative.
    index, low, on, stack, out, counter = {}, {}, set(), [], [], [0]
    for start in graph:
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on.add(start)
        while work:
            node, it = work[-1]
            nxt = next(it, None)
            if nxt is not None:
                if nxt not in index:
                    index[nxt] = low[nxt] = counter[0]
                    counter[0] += 1
                    stack.append(nxt)
                    on.add(nxt)
                    work.append((nxt, iter(sorted(graph[nxt]))))
                elif nxt in on:
                    low[node] = min(low[node], index[nxt])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                comp = []
                while True:
                    w = stack.pop()
                    on.discard(w)
                    comp.append(w)
                    if w == node:
                        break
                out.append(comp)
    return out


if __name__ == "__main__":
    main()
