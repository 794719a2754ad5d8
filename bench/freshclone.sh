#!/usr/bin/env bash
# The README's run command on a fresh clone: a clone of this repository's HEAD
# builds what scripts/run.sh builds with an empty compiler cache, then boots to
# the main window. Prints each run and min / median / max of the runs: the
# build's wall and CPU time (user + system), its steps, the boot's wall time
# and the load average before and after. The packages must be present.
# Usage: bench/freshclone.sh [-n RUNS] [-j JOBS] [-t TIMEOUT_S]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
runs=3
jobs=$(nproc)
timeout=900
while [ $# -gt 0 ]; do
    case $1 in
    -n) runs=$2; shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    -t) timeout=$2; shift 2 ;;
    *) echo "usage: $0 [-n RUNS] [-j JOBS] [-t TIMEOUT_S]" >&2; exit 2 ;;
    esac
done

work=$(mktemp -d "${TMPDIR:-/tmp}/vk7-freshclone.XXXXXX")
run_pid=
finish() {
    if [ -n "$run_pid" ]; then
        kill -TERM "$run_pid" 2>/dev/null || true
        wait "$run_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' INT TERM

load() { cut -d' ' -f1-3 /proc/loadavg; }
now() { date +%s.%N; }
# min / median / max of the numbers on stdin
spread() { sort -g | awk '{v[NR] = $1} END {printf "%.1f / %.1f / %.1f", v[1], v[int((NR + 1) / 2)], v[NR]}'; }

"$top/scripts/setup.sh"
echo "fresh clone of $(git -C "$top" rev-parse --short HEAD), $jobs build jobs, $(nproc) cores"
printf '%-4s %9s %9s %7s %8s %9s  %s\n' run build_s cpu_s steps boot_s total_s "load before -> after"
for i in $(seq "$runs"); do
    clone=$work/clone$i
    git clone -q --no-local "$top" "$clone"
    before=$(load)
    started=$(now)
    # run.sh's build, as it makes it, with nothing from the compiler cache.
    CCACHE_DISABLE=1 VK7_JOBS=$jobs VK7_TARGETS="VantorialK7 k7sim Tollwick" \
        /usr/bin/time -f '%U %S' -o "$work/cpu$i" \
        "$clone/scripts/build.sh" >"$work/build$i.log" 2>&1 \
        || { echo "run $i: the build failed (tail of its log):" >&2; tail -20 "$work/build$i.log" >&2; exit 1; }
    built=$(now)
    # Then run.sh itself, up to the line the program logs once the main window
    # shows; the language is set, as nobody is there to choose it.
    root=$clone/build/run-root
    VK7_LANGUAGE=${VK7_LANGUAGE:-1} VK7_SKIP_BUILD=1 "$clone/scripts/run.sh" >"$work/run$i.log" 2>&1 &
    run_pid=$!
    shown=
    while kill -0 "$run_pid" 2>/dev/null; do
        if grep -qs "main window shown" "$root"/usr/local/VantorialK7/Log/*_log.html; then
            shown=$(now)
            break
        fi
        if awk -v a="$built" -v b="$(now)" -v t="$timeout" 'BEGIN {exit !(b - a > t)}'; then
            break
        fi
        sleep 0.05
    done
    kill -TERM "$run_pid" 2>/dev/null || true
    wait "$run_pid" 2>/dev/null || true
    run_pid=
    [ -n "$shown" ] || { echo "run $i: no main window (tail of run.sh):" >&2; tail -20 "$work/run$i.log" >&2; exit 1; }
    cpu=$(awk '{printf "%.1f", $1 + $2}' "$work/cpu$i")
    steps=$(grep -v '^#' "$clone/build/.ninja_log" 2>/dev/null | wc -l)
    build_s=$(awk -v a="$started" -v b="$built" 'BEGIN {printf "%.1f", b - a}')
    boot_s=$(awk -v a="$built" -v b="$shown" 'BEGIN {printf "%.1f", b - a}')
    total_s=$(awk -v a="$started" -v b="$shown" 'BEGIN {printf "%.1f", b - a}')
    printf '%-4s %9s %9s %7s %8s %9s  %s -> %s\n' "$i" "$build_s" "$cpu" "$steps" "$boot_s" \
        "$total_s" "$before" "$(load)"
    echo "$build_s $cpu $boot_s $total_s" >>"$work/figures"
    rm -rf "$clone"
done
echo "build wall s (min / median / max): $(cut -d' ' -f1 "$work/figures" | spread)"
echo "build CPU s, user + system:        $(cut -d' ' -f2 "$work/figures" | spread)"
echo "boot to the main window s:         $(cut -d' ' -f3 "$work/figures" | spread)"
echo "command to the main window s:      $(cut -d' ' -f4 "$work/figures" | spread)  (goal <= 120 on 8 free cores)"
