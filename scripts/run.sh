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
# The broker listens on loopback only.
printf 'listener %s 127.0.0.1\nallow_anonymous true\n' "$port" >"$VK7_ROOT/mosquitto.conf"
mosquitto -c "$VK7_ROOT/mosquitto.conf" >"$VK7_ROOT/mosquitto.log" 2>&1 &
pids+=($!)
export VK7_MQTT_PORT=$port

app_dir="$VK7_ROOT/usr/local/VantorialK7"
mkdir -p "$app_dir"

# A LIS on loopback (tests/lis/mllppeer.py on python3-hl7): it parses every
# result it gets and answers AA. The run root's LIS setting points at it (TCP,
# no interface to prepare); the program writes Setting.ini at its first start,
# so a fresh root gets the setting from the second start on.
lis_port=${VK7_LIS_PORT:-$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')}
/usr/bin/python3 "$top/tests/lis/mllppeer.py" --standalone --port "$lis_port" >"$VK7_ROOT/lis.log" 2>&1 &
pids+=($!)
if [ -e "$app_dir/Setting.ini" ]; then
    /usr/bin/python3 - "$app_dir/Setting.ini" "$lis_port" <<'PY'
import configparser, sys
path, port = sys.argv[1], sys.argv[2]
ini = configparser.RawConfigParser()
ini.optionxform = str  # keys keep their case
ini.read(path)
if not ini.has_section("net"):
    ini.add_section("net")
for key, value in (("ip", "127.0.0.1"), ("port", port), ("type", "0"), ("way", "1")):
    ini.set("net", key, value)
with open(path, "w") as f:
    ini.write(f, space_around_delimiters=False)
PY
    echo "run: LIS on loopback port $lis_port (answers AA; parsed messages in $VK7_ROOT/lis.log)"
else
    echo "run: LIS on loopback port $lis_port; the LIS setting follows from the next start"
fi
# A new simulated instrument: a photometer that passes the power-on self-check
# and the factory data that goes with it (imported at the first start).
scenario=${K7SIM_SCENARIO:-$VK7_ROOT/k7sim-scenario.json}
[ -n "${K7SIM_SCENARIO:-}" ] || [ -e "$scenario" ] || cat >"$scenario" <<'EOF'
{"fpga": {"dark1": [80, 82, 84, 86, 88, 90, 92, 94, 96],
          "dark2": [100, 101, 102, 103, 104, 105, 106, 107, 108],
          "gain": [180, 230, 260, 270, 280, 270, 260, 250, 240, 250, 20, 20, 0, 0, 0]}}
EOF
[ -e "$app_dir/Setting.ini" ] || [ -e "$app_dir/config.bin" ] || cat >"$app_dir/config.bin" <<'EOF'
{"machineid": "K7SIM00001", "ad340": 60, "ad405": 60, "ad450": 60, "ad505": 60, "ad546": 60,
 "ad600": 60, "ad630": 60, "ad700": 60, "ad800": 60, "p12v": 52000, "n12v": 12000, "agnd": 1350}
EOF

rm -f "$VK7_ROOT/run/k7sim.ready"
"$build/sim/k7sim" --root "$VK7_ROOT" --scenario "$scenario" &
sim=$!
pids+=($sim)
# k7sim writes run/k7sim.ready once every device node exists
for _ in $(seq 100); do
    [ -e "$VK7_ROOT/run/k7sim.ready" ] && break
    kill -0 "$sim" 2>/dev/null || break # it refused to start and said why
    sleep 0.1
done
[ -e "$VK7_ROOT/run/k7sim.ready" ] || { echo "run: k7sim did not come up" >&2; exit 1; }

# k7sim plays the PC on the result cable too (/dev/ttymxc0): "pc ..." lines on
# its control socket send it commands and show what the instrument sent back.
echo "run: PC on the result cable: 'pc send MSG_CONNECT', 'pc replies' on $VK7_ROOT/run/k7sim.ctl (sim/README.md)"

# The maker's servers are k7sim's web service and the loopback broker here.
export VK7_SERVER="127.0.0.1:$(cat "$VK7_ROOT/run/calibration.port" 2>/dev/null || echo 80)"

app="$app_dir/VantorialK7"
install -m 755 "$build/src/VantorialK7" "$app"
[ -e "$build/pinyin/ziku" ] && install -D -m 644 "$build/pinyin/ziku" "$(dirname "$app")/pinyin/ziku"
cd "$app_dir"
if [ -z "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    xvfb-run -a -s "-screen 0 800x600x24" "$app" -qws "$@"
else
    "$app" -qws "$@"
fi
