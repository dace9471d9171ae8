#!/usr/bin/env python3
"""check_include_cycles.py <source dir>: fails when two or more modules of the tree include each
other in a circle. A module is a header and its source file; an include of a module's header from
either file counts as that module depending on the other."""
import os
import re
import sys


def modules(root):
    graph = {}
    for folder, _, files in os.walk(root):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            module = os.path.splitext(os.path.relpath(path, root))[0]
            deps = graph.setdefault(module, set())
            with open(path, errors="replace") as f:
                for line in f:
                    m = re.match(r'\s*#include "([^"]+)"', line)
                    if m and os.path.exists(os.path.join(root, m.group(1))):
                        dep = os.path.splitext(m.group(1))[0]
                        if dep != module:
                            deps.add(dep)
    return graph


def cycles(graph):
    """Strongly connected groups of more than one module (Tarjan, iterative)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == node:
                        break
                if len(group) > 1:
                    found.append(sorted(group))
    return found


if __name__ == "__main__":
    groups = cycles(modules(sys.argv[1]))
    for group in groups:
        print("include cycle: " + " <-> ".join(group))
    sys.exit(1 if groups else 0)
