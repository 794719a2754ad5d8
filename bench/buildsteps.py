#!/usr/bin/env python3
"""Where a build's time went, from its .ninja_log: the steps' summed time by
kind and by target, and the longest steps. Run it after a clean build (a log
of incremental builds holds only their steps).
Usage: bench/buildsteps.py [BUILD_DIR] [-n LONGEST]"""
import argparse
import collections
import os
import re

parser = argparse.ArgumentParser()
parser.add_argument('build', nargs='?', default=os.path.join(os.path.dirname(__file__), '..', 'build'))
parser.add_argument('-n', type=int, default=25, help='how many of the longest steps to show')
args = parser.parse_args()

# A step with several outputs is logged once per output, with the same times.
steps = {}
for line in open(os.path.join(args.build, '.ninja_log')):
    if line.startswith('#'):
        continue
    start, end, _, output, _ = line.rstrip('\n').split('\t')
    output = os.path.relpath(output, args.build) if os.path.isabs(output) else output
    steps[output] = (int(start), int(end))
unique = {}
for output, (start, end) in steps.items():
    unique.setdefault((start, end, re.sub(r'_autogen/.*', '_autogen', output)), output)


def kind(output):
    if '_autogen' in output and not output.endswith('.o'):
        return 'moc and uic (autogen)'
    if output.endswith(('.gch', '.pch')):
        return 'precompiled headers'
    if output.endswith('mocs_compilation.cpp.o'):
        return 'compile: moc output'
    if output.endswith('.o'):
        top = output.split('/')[0]
        return 'compile: ' + ('tests' if top == 'tests' else top)
    if output.endswith(('.a', '.so')) or '.' not in os.path.basename(output):
        return 'link'
    return 'other (translations, resources, dictionary)'


def target(output):
    m = re.search(r'CMakeFiles/([^/]+)\.dir/', output)
    if m:
        return m.group(1)
    m = re.search(r'([^/]+)_autogen', output)
    return m.group(1) if m else os.path.basename(output)


by_kind = collections.Counter()
by_target = collections.Counter()
count = collections.Counter()
for (start, end, _), output in unique.items():
    ms = end - start
    by_kind[kind(output)] += ms
    count[kind(output)] += 1
    by_target[target(output)] += ms
total = sum(by_kind.values())
span = max(e for (_, e, _) in unique) - min(s for (s, _, _) in unique) if unique else 0
print(f'{len(unique)} steps, {total / 1000:.1f} s summed, {span / 1000:.1f} s from first to last')
print('\nby kind:')
for k, ms in by_kind.most_common():
    print(f'  {ms / 1000:8.1f} s {100 * ms / total:5.1f} %  {count[k]:4d} steps  {k}')
print('\nby target (top 15):')
for t, ms in by_target.most_common(15):
    print(f'  {ms / 1000:8.1f} s  {t}')
print(f'\nlongest {args.n} steps:')
for (start, end, _), output in sorted(unique.items(), key=lambda x: x[0][0] - x[0][1])[:args.n]:
    print(f'  {(end - start) / 1000:8.1f} s  {output}')
