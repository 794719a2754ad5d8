#!/usr/bin/env bash
# Fuzzes every harness of tests/fuzz (or those named) with libFuzzer under
# ASan and UBSan, at most VK7_FUZZ_JOBS (4) at a time, and prints a summary.
#   scripts/fuzz.sh [-n RUNS | -t SECONDS] [harness...]      (default: -n 1000000)
# VK7_FUZZ_FORK=N shares each harness's count among N processes, for the slow
# harnesses; two runs at once keep apart as long as they name other harnesses.
# Installs what setup.sh does and clang with its sanitizer and libFuzzer runtimes
# (libclang-rt-14-dev) where missing. Builds into build-fuzz/ ($VK7_FUZZ_BUILD_DIR).
# A crashing, leaking, hanging or slow (over 1 s) input is kept in
# tests/fuzz/crashes/<harness>/; once mended, move it into the harness's corpus.
# Inputs that reached new code are kept in build-fuzz/fuzz-work/<harness>/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VK7_FUZZ_BUILD_DIR:-$top/build-fuzz}
jobs=${VK7_FUZZ_JOBS:-4}
fork=${VK7_FUZZ_FORK:-1}
limit=(-runs=1000000)
while getopts "n:t:" opt; do
    case $opt in
    n) limit=(-runs="$OPTARG") ;;
    t) limit=(-max_total_time="$OPTARG") ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))

"$top/scripts/setup.sh" clang libclang-rt-14-dev
command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is missing" >&2; exit 2; }
export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=1
generator=()
command -v ninja >/dev/null && [ ! -f "$build/Makefile" ] && generator=(-G Ninja)
cmake -S "$top" -B "$build" "${generator[@]}" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVK7_FUZZ=ON -DVK7_BUILD_BENCH=OFF >/dev/null

harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
    mapfile -t harnesses < <(sed -n 's/^VK7_FUZZ_TARGET(\([A-Za-z0-9_]*\)).*/\1/p' \
        "$top"/tests/fuzz/harness_*.cpp | sort)
fi
cmake --build "$build" -j "$jobs" --target "${harnesses[@]/#/fuzz_}"

work=$build/fuzz-work
crashes=$top/tests/fuzz/crashes
mkdir -p "$work"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
# The harnesses' roots in memory where there is a tmpfs: the settings' synced
# writes then cost no disk wait.
[ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

fuzz_one() {
    local name=$1
    local log=$work/$name.log
    mkdir -p "$work/$name" "$crashes/$name"
    touch "$work/$name.start"
    local start=$SECONDS status=0 forked=()
    [ "$fork" -gt 1 ] && forked=(-fork="$fork")
    "$build/tests/fuzz/fuzz_$name" "${limit[@]}" "${forked[@]}" -timeout=10 -rss_limit_mb=4096 \
        -max_len=8192 -report_slow_units=1 -print_final_stats=1 \
        -artifact_prefix="$crashes/$name/" "$work/$name" "$top/tests/fuzz/corpus/$name" \
        >"$log" 2>&1 || status=$?
    local runs slow
    runs=$(sed -n -e 's/^stat::number_of_executed_units: *//p' \
        -e 's/^INFO: fuzzed for \([0-9]*\) iterations.*/\1/p' "$log" | tail -1)
    # A forked run's processes keep their logs: their slow inputs are counted
    # by what they kept.
    slow=$(find "$crashes/$name" -name 'slow-unit-*' -newer "$work/$name.start" 2>/dev/null | wc -l || true)
    printf '%-16s %s runs=%s time=%ss slow-inputs=%s kept=%s\n' "$name" \
        "$([ $status -eq 0 ] && echo ok || echo "FAILED($status)")" "${runs:-?}" \
        "$((SECONDS - start))" "$slow" "$(ls "$crashes/$name" 2>/dev/null | wc -l)" >"$work/$name.summary"
}

for name in "${harnesses[@]}"; do
    rm -f "$work/$name.summary"
done
for name in "${harnesses[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
        sleep 1
    done
    fuzz_one "$name" &
done
wait
# Only this run's folders: another run's forked processes need theirs.
for name in "${harnesses[@]}"; do
    rmdir "$crashes/$name" 2>/dev/null || true
done
rmdir "$crashes" 2>/dev/null || true
echo "== fuzz summary (${limit[*]}, ASan+UBSan)"
summaries=("${harnesses[@]/#/$work/}")
summaries=("${summaries[@]/%/.summary}")
cat "${summaries[@]}"
! grep -q FAILED "${summaries[@]}"
