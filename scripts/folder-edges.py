#!/usr/bin/env python3
"""Prints which folders of src/ include which (a top-level file counts as its
own node), then any cycle among them. Usage: scripts/folder-edges.py [src]"""
import collections
import os
import re
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'src')
files = {}
for d, _, names in os.walk(root):
    for f in names:
        if f.endswith(('.h', '.cpp')):
            rel = os.path.relpath(os.path.join(d, f), root)
            files[rel] = os.path.join(d, f)


def node(rel):
    parts = rel.split('/')
    return parts[0] if len(parts) > 1 else parts[0].rsplit('.', 1)[0] + '.*'


include = re.compile(r'\s*#\s*include\s*"([^"]+)"')
edges = collections.defaultdict(set)
for rel, path in files.items():
    with open(path, errors='replace') as f:
        for line in f:
            m = include.match(line)
            if not m:
                continue
            own = os.path.normpath(os.path.join(os.path.dirname(rel), m.group(1)))
            target = own if own in files else m.group(1) if m.group(1) in files else None
            if target and node(rel) != node(target):
                edges[node(rel)].add(node(target))

for a in sorted(edges):
    print(a, '->', ' '.join(sorted(edges[a])))

# Strongly connected groups of more than one node are include cycles.
index, low, stack, onstack, cycles = {}, {}, [], set(), []


def visit(v):
    index[v] = low[v] = len(index)
    stack.append(v)
    onstack.add(v)
    for w in edges.get(v, ()):
        if w not in index:
            visit(w)
            low[v] = min(low[v], low[w])
        elif w in onstack:
            low[v] = min(low[v], index[w])
    if low[v] == index[v]:
        group = []
        while True:
            w = stack.pop()
            onstack.discard(w)
            group.append(w)
            if w == v:
                break
        if len(group) > 1:
            cycles.append(sorted(group))


for v in sorted(set(edges) | {w for ws in edges.values() for w in ws}):
    if v not in index:
        visit(v)
for group in cycles:
    print('cycle:', ' '.join(group))
sys.exit(1 if cycles else 0)
