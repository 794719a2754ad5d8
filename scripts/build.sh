#!/usr/bin/env bash
# Configures and builds into build/ (or $VK7_BUILD_DIR) with $VK7_JOBS jobs
# (all cores by default). Extra arguments go to cmake; VK7_TARGETS names the
# targets to build (all by default).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VK7_BUILD_DIR:-$top/build}
export CCACHE_BASEDIR=$top CCACHE_NOHASHDIR=1
generator=()
command -v ninja >/dev/null && [ ! -f "$build/Makefile" ] && generator=(-G Ninja)
cmake -S "$top" -B "$build" "${generator[@]}" "$@" >/dev/null
# Sources compiled a batch at a time must not see each other's file-local names.
python3 "$top/scripts/unity-names.py" "$build"
# Ninja's automoc only reruns when a known input changes, not when a globbed
# source was added; make it look again (it rewrites only what changed).
find "$build" -path '*_autogen/timestamp' -delete 2>/dev/null || true
targets=()
for t in ${VK7_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j "${VK7_JOBS:-$(nproc)}" "${targets[@]}"
