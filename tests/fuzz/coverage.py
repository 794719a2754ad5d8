#!/usr/bin/env python3
"""Shows, per harness, which functions of its parsers the replay of its corpus reaches.

    tests/fuzz/coverage.py [-v] [harness...]

Builds tst_fuzzreplay with gcov counters into build-cov/ ($VK7_COVERAGE_BUILD_DIR;
VK7_JOBS jobs, 3 by default), replays each harness's corpus alone and prints,
for every parser source the harness includes and every other one of src/'s
parsers (VK7_PARSERS) its replay enters, the functions reached out of those
there are and the names of those never reached (-v: the reached ones too).
An included source none of whose functions ran is listed on one line. Exits 1
when a harness's replay failed."""
import glob
import gzip
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.normpath(os.path.join(HERE, "..", ".."))
INCLUDE = re.compile(r'^#include "([A-Za-z]+/[a-z_0-9]+)\.h"', re.M)
TARGET = re.compile(r"^VK7_FUZZ_TARGET\(([A-Za-z0-9_]+)\)", re.M)
PARSERS = re.compile(r"^set\(VK7_PARSERS\b([^)]*)\)", re.M)


def parsers():
    """src/'s parser sources (absolute), as src/CMakeLists.txt lists them."""
    with open(os.path.join(TOP, "src", "CMakeLists.txt"), encoding="utf-8") as f:
        listed = PARSERS.search(f.read())
    names = listed.group(1).split() if listed else []
    return [os.path.join(TOP, "src", n) for n in names if n.endswith(".cpp")]


def harnesses():
    """Harness name -> the parser sources (absolute) its file includes."""
    out = {}
    for path in sorted(glob.glob(os.path.join(HERE, "harness_*.cpp"))):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        sources = [os.path.join(TOP, "src", stem + ".cpp") for stem in INCLUDE.findall(text)]
        sources = [s for s in sources if os.path.exists(s)]
        for name in TARGET.findall(text):
            out[name] = sources
    return out


def build(folder):
    env = dict(os.environ, VK7_BUILD_DIR=folder, VK7_TARGETS="tst_fuzzreplay",
               VK7_JOBS=os.environ.get("VK7_JOBS", "3"))
    subprocess.run([os.path.join(TOP, "scripts", "build.sh"), "-DVK7_BUILD_BENCH=OFF",
                    "-DVK7_FUZZ_COVERAGE=ON"], env=env, check=True, stdout=subprocess.DEVNULL)


def counters(folder):
    return glob.glob(os.path.join(folder, "tests", "fuzz", "**", "*.gcda"), recursive=True)


def functions(folder):
    """Source (absolute) -> {function name: calls}, from the counters the last run left."""
    found = {}
    with tempfile.TemporaryDirectory() as work:
        # A folder each: the batches of several floors share their file names.
        for i, gcda in enumerate(counters(folder)):
            os.mkdir(os.path.join(work, str(i)))
            subprocess.run(["gcov", "--json-format", "--demangled-names", os.path.abspath(gcda)],
                           cwd=os.path.join(work, str(i)), check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        for report in glob.glob(os.path.join(work, "*", "*.gcov.json.gz")):
            with gzip.open(report, "rt", encoding="utf-8") as f:
                data = json.load(f)
            for entry in data.get("files", []):
                source = os.path.normpath(os.path.join(data.get("current_working_directory", ""),
                                                       entry["file"]))
                calls = found.setdefault(source, {})
                for fn in entry.get("functions", []):
                    name = fn.get("demangled_name") or fn["name"]
                    calls[name] = calls.get(name, 0) + fn["execution_count"]
    return found


def short(name):
    """The qualified name without its parameter list."""
    name = name.replace("(anonymous namespace)::", "")
    depth, end = 0, len(name)
    for i, c in enumerate(name):
        if c == "(" and depth == 0 and not name.startswith("operator", max(0, i - 8)):
            end = i
            break
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
    return name[:end]


def relative(source):
    return os.path.relpath(source, os.path.join(TOP, "src"))


def show(source, reached, verbose, union, listed=True):
    """Prints what the replay reached of a source (its unreached names only when
    listed); whether it reached anything. Adds what it saw to union."""
    calls = reached.get(source, {})
    hit = sorted({short(f) for f, n in calls.items() if n > 0})
    missed = sorted({short(f) for f, n in calls.items() if n == 0} - set(hit))
    seen = union.setdefault(source, [set(), set()])
    seen[0].update(hit)
    seen[1].update(missed)
    if not hit:
        return False
    print("  %s: %d of %d" % (relative(source), len(hit), len(hit) + len(missed)))
    if verbose:
        print("    reached: " + ", ".join(hit))
    if missed and listed:
        print("    unreached: " + ", ".join(missed))
    return True


def main(argv):
    verbose = "-v" in argv
    only = [a for a in argv if a != "-v"]
    folder = os.path.abspath(os.environ.get("VK7_COVERAGE_BUILD_DIR", os.path.join(TOP, "build-cov")))
    build(folder)
    replay = os.path.join(folder, "tests", "fuzz", "tst_fuzzreplay")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", ASAN_OPTIONS="detect_leaks=0")
    table = harnesses()
    all_parsers = parsers()
    failed = []
    union = {}  # source -> [reached by some harness, seen unreached]
    for name in sorted(table):
        if only and name not in only:
            continue
        for gcda in counters(folder):
            os.remove(gcda)
        run = subprocess.run([replay, os.path.join(HERE, "corpus"), name], env=env,
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        print("== %s: %s" % (name, run.stdout.strip().splitlines()[-1] if run.stdout.strip()
                                     else "no output"))
        if run.returncode != 0:
            failed.append(name)
            continue
        reached = functions(folder)
        untouched = [relative(s) for s in table[name] if not show(s, reached, verbose, union)]
        if untouched:
            print("  nothing reached in: " + ", ".join(untouched))
        # The other parsers the replay entered: their unreached names are
        # listed once, below, for all the harnesses run.
        for source in all_parsers:
            if source not in table[name]:
                show(source, reached, verbose, union, listed=False)
    print("== reached by none of the harnesses run")
    for source in sorted(union, key=relative):
        hit, missed = union[source]
        never = sorted(missed - hit)
        if not hit:
            print("  %s: nothing" % relative(source))
        elif never:
            print("  %s: %s" % (relative(source), ", ".join(never)))
    if failed:
        print("replay failed: " + ", ".join(failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
