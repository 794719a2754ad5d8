#!/usr/bin/env bash
# Installs what is missing, builds, and starts the analyzer on the simulated
# instrument: k7sim on a fresh root, a mosquitto broker on loopback, then
# VantorialK7 on this display (or on Xvfb when there is none).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
build=${VK7_BUILD_DIR:-$top/build}
VK7_BUILD_DIR=$build "$top/scripts/build.sh"

export VK7_ROOT=${VK7_ROOT:-$build/run-root}
export VK7_TIME_SCALE=${VK7_TIME_SCALE:-1}
mkdir -p "$VK7_ROOT"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; }
trap cleanup EXIT INT TERM

port=${VK7_MQTT_PORT:-$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')}
mosquitto -p "$port" >"$VK7_ROOT/mosquitto.log" 2>&1 &
pids+=($!)
export VK7_MQTT_PORT=$port

rm -f "$VK7_ROOT/run/k7sim.ready"
"$build/sim/k7sim" --root "$VK7_ROOT" ${K7SIM_SCENARIO:+--scenario "$K7SIM_SCENARIO"} &
sim=$!
pids+=($sim)
# k7sim writes run/k7sim.ready once every device node exists
for _ in $(seq 100); do
    [ -e "$VK7_ROOT/run/k7sim.ready" ] && break
    kill -0 "$sim" 2>/dev/null || break # it refused to start and said why
    sleep 0.1
done
[ -e "$VK7_ROOT/run/k7sim.ready" ] || { echo "run: k7sim did not come up" >&2; exit 1; }

app="$VK7_ROOT/usr/local/VantorialK7/VantorialK7"
install -m 755 "$build/src/VantorialK7" "$app"
[ -e "$build/pinyin/ziku" ] && install -D -m 644 "$build/pinyin/ziku" "$(dirname "$app")/pinyin/ziku"
cd "$VK7_ROOT/usr/local/VantorialK7"
if [ -z "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    xvfb-run -a -s "-screen 0 800x600x24" "$app" -qws "$@"
else
    "$app" -qws "$@"
fi
