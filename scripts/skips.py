#!/usr/bin/python3
# The test command's look at what was skipped. ctest counts a test program
# whose function skipped as passed, and an entry that skipped (exit 77) or was
# disabled as not failed, while none of them tested anything: every skip and
# every entry ctest did not run is printed, and any but those named below
# fails the command (a tool or package the test needs and
# scripts/packages.txt does not install, for instance).
#
#   skips.py LAST_TEST_LOG CTEST_OUTPUT     exit 0 no other skip, 1 otherwise
#
# LAST_TEST_LOG is ctest's Testing/Temporary/LastTest.log (every test's whole
# output), CTEST_OUTPUT what ctest printed.
import re
import sys

# Skips that no package mends: the machine's own refusals.
ALLOWED = [
    # The kernel refuses strace's attach to the test (ptrace barred, as in a
    # container without it); the skip quotes strace's own line
    # (tests/update/straceattach.h). A strace that is merely slow, or ends for
    # another reason, fails its test instead. strace itself is installed by
    # scripts/setup.sh.
    re.compile(r"^the kernel refused strace's attach: strace: attach: "
               r"ptrace\(PTRACE_(SEIZE|ATTACH), \d+\): Operation not permitted$"),
]

ENTRY = re.compile(r"^\d+/\d+ Test: (\S+)$")
QT_SKIP = re.compile(r"^SKIP\s+: (\S+?\(.*?\))\s*(.*)$")
# An entry that skipped, or that ctest did not run: disabled, its program or a
# file it needs missing, a fixture it needs failed.
CTEST_SKIP = re.compile(r"Test\s+#\d+: (\S+) .*\*\*\*(Skipped|Not Run(?: \((\w+)\))?)")


def skips(log_lines, ctest_lines):
    """[(entry, what, why)] of every skip the two texts show."""
    found = []
    entry = "?"
    for line in log_lines:
        line = line.rstrip("\n")
        m = ENTRY.match(line)
        if m:
            entry = m.group(1)
            continue
        m = QT_SKIP.match(line)
        if m:
            found.append((entry, m.group(1), m.group(2)))
    for line in ctest_lines:
        m = CTEST_SKIP.search(line)
        if m:
            found.append((m.group(1), "the whole entry",
                          "%s, see its output in the log" % m.group(2).lower()))
    return found


def main():
    with open(sys.argv[1], errors="replace") as f:
        log = f.readlines()
    with open(sys.argv[2], errors="replace") as f:
        out = f.readlines()
    refused = 0
    for entry, what, why in skips(log, out):
        allowed = any(p.search(why) for p in ALLOWED)
        refused += 0 if allowed else 1
        print("skipped%s: %s %s: %s" % ("" if allowed else " (fails the command)", entry, what,
                                         why))
    if refused:
        print("test: %d skipped test(s) tested nothing; install what they need "
              "(scripts/packages.txt)" % refused)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
