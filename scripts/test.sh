#!/usr/bin/env bash
# Installs what is missing, builds (the device configuration too, compile and
# link only), runs every test, then the benchmarks in their quick mode.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# The command's own time, whichever way it ends; the tests' wall time is the
# figure the README gives.
tests_s=
trap 'echo "test: ${tests_s:+the tests took $tests_s s, }the whole command $SECONDS s (wall time)"' EXIT
"$top/scripts/setup.sh"
# The folders of src/ include one another in floors: a cycle fails at once.
if ! edges=$(python3 "$top/scripts/folder-edges.py" "$top/src"); then
    grep '^cycle:' <<<"$edges" >&2
    exit 1
fi
build=${VK7_BUILD_DIR:-$top/build}
VK7_BUILD_DIR=$build "$top/scripts/build.sh" -DVK7_DEVICE_CHECK=ON
cd "$build"
# The tests mostly wait on the scaled clock and on their peers (eight side by
# side use about one core), so more run at once than there are cores.
jobs=$(( $(nproc) * 2 ))
[ "$jobs" -ge 8 ] || jobs=8
mkdir -p Testing
started=$SECONDS
status=0
ctest --output-on-failure -j "$jobs" --timeout 900 | tee Testing/ctest-output.txt || status=$?
tests_s=$((SECONDS - started))
# A skipped test tested nothing: only the machine's own refusals may skip.
python3 "$top/scripts/skips.py" Testing/Temporary/LastTest.log Testing/ctest-output.txt \
    || status=1
[ "$status" -eq 0 ] || exit "$status"
shopt -s nullglob
for b in "$build"/bench/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    echo "== $(basename "$b") (quick)"
    "$b" --quick
done
