#!/usr/bin/env bash
# Installs what is missing, builds what it runs, and starts the analyzer on
# the simulated instrument: k7sim on a fresh root, a mosquitto broker and a
# LIS on loopback, then VantorialK7 on this display (or on Xvfb when there is
# none). SIGTERM or SIGINT ends the program, then everything started here.
#
#   scripts/run.sh            installs the program just built into the root, then boots
#   scripts/run.sh --as-is    boots the root as it is: nothing is installed, so a
#                             damaged or missing program brings up Tollwick's recovery menu
set -euo pipefail
install_program=1
for arg in "$@"; do
    case $arg in
    --as-is) install_program=0 ;;
    *) echo "run: unknown argument $arg (only --as-is)" >&2; exit 2 ;;
    esac
done
top=$(cd "$(dirname "$0")/.." && pwd)
build=${VK7_BUILD_DIR:-$top/build}
# The program (with its pinyin dictionary) and k7sim, not the tests. A test
# that runs this script on the build it is part of sets VK7_SKIP_BUILD=1.
if [ "${VK7_SKIP_BUILD:-0}" != 1 ]; then
    "$top/scripts/setup.sh"
    VK7_BUILD_DIR=$build VK7_TARGETS="VantorialK7 k7sim Tollwick" "$top/scripts/build.sh"
fi

export VK7_ROOT=${VK7_ROOT:-$build/run-root}
export VK7_TIME_SCALE=${VK7_TIME_SCALE:-1}
mkdir -p "$VK7_ROOT"
VK7_ROOT=$(cd "$VK7_ROOT" && pwd)
pids=()
app_pid=
stopping=0
cleanup() {
    trap - EXIT INT TERM
    if [ -n "$app_pid" ] && kill -TERM "$app_pid" 2>/dev/null; then
        wait "$app_pid" 2>/dev/null || true
        # The program the launcher started is not our child: wait till it is gone.
        while kill -0 "$app_pid" 2>/dev/null; do sleep 0.2; done
    fi
    # The last started stops first: k7sim, the LIS, the broker, Xvfb.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill -TERM "${pids[i]}" 2>/dev/null || true; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
    # Sockets the program and k7sim leave behind when they end hard.
    find "$VK7_ROOT/run" -maxdepth 2 -type s -delete 2>/dev/null || true
    rm -f "$VK7_ROOT/run/k7sim.ready"
}
on_signal() { stopping=1; [ -n "$app_pid" ] && kill -TERM "$app_pid" 2>/dev/null || true; }
trap cleanup EXIT
trap on_signal INT TERM

free_port() { python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'; }

port=${VK7_MQTT_PORT:-$(free_port)}
# The broker listens on loopback only.
printf 'listener %s 127.0.0.1\nallow_anonymous true\n' "$port" >"$VK7_ROOT/mosquitto.conf"
mosquitto -c "$VK7_ROOT/mosquitto.conf" >"$VK7_ROOT/mosquitto.log" 2>&1 &
pids+=($!)
export VK7_MQTT_PORT=$port

app_dir="$VK7_ROOT/usr/local/VantorialK7"
mkdir -p "$app_dir"

# A new instrument imports its factory data (config.bin) at its first start
# (a later start with its device ID set leaves the file alone). Each file of
# the root that run.sh gives comes back when it was removed.
[ -e "$app_dir/config.bin" ] || cat >"$app_dir/config.bin" <<'EOF'
{"machineid": "K7SIM00001", "ad340": 60, "ad405": 60, "ad450": 60, "ad505": 60, "ad546": 60,
 "ad600": 60, "ad630": 60, "ad700": 60, "ad800": 60, "p12v": 52000, "n12v": 12000, "agnd": 1350}
EOF
# A new instrument has joined the WLAN K7Lab of the scenario before, so every
# start joins it again, whatever the interface language (without this file
# it is joined by hand on the communication screen's WLAN list).
[ -e "$app_dir/wifipasswd.ini" ] || cat >"$app_dir/wifipasswd.ini" <<'EOF'
[Global]
wifiCount=1

[Wifi-1]
ssid=K7Lab
passwd=k7labnet
EOF

# A LIS on loopback (tests/lis/mllppeer.py on python3-hl7): it parses every
# result it gets, answers AA and logs each message to lis.log. A root whose
# Setting.ini names no LIS address gets the LIS setting (address, port, wired
# link, TCP) pointing at it; a saved one is kept, and the LIS listens on its
# port when it is a loopback address. Written at every start: the console's
# broker (run.sh's) and the interface language when VK7_LANGUAGE is set
# (README). Keys missing from a Setting.ini written here read as their defaults.
lis_port=$(/usr/bin/python3 - "$app_dir/Setting.ini" "$(free_port)" "${VK7_LIS_PORT:-}" \
    "${VK7_LANGUAGE:-}" <<'PY'
import configparser, os, socket, sys
path, free, asked, language = sys.argv[1:5]
ini = configparser.RawConfigParser()
ini.optionxform = str  # keys keep their case
ini.read(path)
def value(section, key):
    return ini.get(section, key, fallback="").strip()
port = asked or free
values = []
if not value("net", "ip"):
    values += [("net", "ip", "127.0.0.1"), ("net", "port", port), ("net", "type", "1"),
               ("net", "way", "1")]
else:
    saved = value("net", "port")
    loopback = value("net", "ip") in ("127.0.0.1", "localhost")
    if loopback and saved.isdigit() and 0 < int(saved) < 65536 and not asked:
        try:
            with socket.socket() as s:
                s.bind(("127.0.0.1", int(saved)))
            port = saved
        except OSError:
            pass
    if port != saved or not loopback:
        print("run: the LIS setting (%s, port %s) is kept; it is not the LIS started here"
              % (value("net", "ip"), saved or "none"), file=sys.stderr)
# The engineering console's broker is the loopback one.
values += [("Engineering", "consolebroker", "127.0.0.1"),
           ("Engineering", "consoleport", os.environ.get("VK7_MQTT_PORT", "1883"))]
if language:
    values.append(("Language", "languagetype", language))
for section, key, v in values:
    if not ini.has_section(section):
        ini.add_section(section)
    ini.set(section, key, v)
with open(path + ".tmp", "w") as f:
    ini.write(f, space_around_delimiters=False)
os.replace(path + ".tmp", path)
print(port)
PY
)
/usr/bin/python3 "$top/tests/lis/mllppeer.py" --standalone --port "$lis_port" >"$VK7_ROOT/lis.log" 2>&1 &
pids+=($!)
echo "run: LIS on loopback port $lis_port (answers AA; parsed messages in $VK7_ROOT/lis.log)"

# The simulated instrument: current board firmware (a check needs above 147),
# the scan engine plugged in, a photometer that passes the power-on
# self-check, a WLAN "K7Lab" in the air that the cloud rides on (a normal
# start takes the cloud over the WLAN or a modem only), the maker's cloud
# behind the broker and the update server's folder (sim/README.md).
scenario=${K7SIM_SCENARIO:-$VK7_ROOT/k7sim-scenario.json}
[ -n "${K7SIM_SCENARIO:-}" ] || [ -e "$scenario" ] || cat >"$scenario" <<'EOF'
{"board": {"firmware": 150},
 "scanEngine": {"present": true},
 "fpga": {"dark1": [80, 82, 84, 86, 88, 90, 92, 94, 96],
          "dark2": [100, 101, 102, 103, 104, 105, 106, 107, 108],
          "gain": [180, 230, 260, 270, 280, 270, 260, 250, 240, 250, 20, 20, 0, 0, 0]},
 "network": {"wlan0": {"up": true, "ipv4": "192.168.8.30"}},
 "wlan": {"networks": [{"ssid": "K7Lab", "flags": "[WPA2-PSK-CCMP][ESS]", "level": 60,
                        "frequency": 2437, "password": "k7labnet", "lease": true}]},
 "calibration": {"updates": {"dir": "var/lib/k7sim/updates"}},
 "cloud": {"packages": "var/lib/k7sim/updates", "offerAtSessionStart": false}}
EOF
# A scenario an earlier run.sh wrote gets the cloud and the update folder too.
[ -n "${K7SIM_SCENARIO:-}" ] || /usr/bin/python3 - "$scenario" <<'PY'
import json, os, sys
path = sys.argv[1]
with open(path) as f:
    scenario = json.load(f)
if "cloud" not in scenario:
    scenario["cloud"] = {"packages": "var/lib/k7sim/updates", "offerAtSessionStart": False}
    scenario.setdefault("calibration", {}).setdefault("updates", {"dir": "var/lib/k7sim/updates"})
    with open(path + ".tmp", "w") as f:
        json.dump(scenario, f, indent=1)
    os.replace(path + ".tmp", path)
PY

# The update server's folder: the program just built, as the recovery menu's
# download restore fetches it, and the same program one release newer
# (1.2.0.8, a line appended so that its digest differs from the installed
# one), as the cloud offers it to the device information screen's update;
# and an update list that offers nothing newer than what runs.
updates="$VK7_ROOT/var/lib/k7sim/updates"
if [ -e "$build/src/VantorialK7" ]; then
    digest=$(md5sum <"$build/src/VantorialK7" | cut -d' ' -f1)
    if [ "$(cat "$updates/.made-from" 2>/dev/null)" != "$digest" ]; then
        echo "run: packing the update server's folder (the program built, and one release newer)"
        rm -rf "$updates"
        mkdir -p "$updates/pack"
        cp "$build/src/VantorialK7" "$updates/pack/VantorialK7"
        (cd "$updates/pack" && 7za a -mx=1 -bd ../VantorialK7_arm.7z VantorialK7 >/dev/null)
        printf '\nk7sim test package 1.2.0.8\n' >>"$updates/pack/VantorialK7"
        newer=$(md5sum <"$updates/pack/VantorialK7" | cut -d' ' -f1 | tr a-f A-F)
        (cd "$updates/pack" && 7za a -mx=1 -bd "../ORBEXA_VK7_EN_1.2.0.8_$newer.7z" VantorialK7 >/dev/null)
        cp "$updates/ORBEXA_VK7_EN_1.2.0.8_$newer.7z" "$updates/ORBEXA_VK7_ZH_1.2.0.8_$newer.7z"
        rm -rf "$updates/pack"
        current=$(printf %s "$digest" | tr a-f A-F)
        cat >"$updates/version.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<Vantorial2>
 <K7soft>
  <item key="version_zh" value="5.0.7.0"/>
  <item key="version_en" value="5.0.7.0"/>
  <item key="md5_zh" value="$current"/>
  <item key="md5_en" value="$current"/>
 </K7soft>
</Vantorial2>
XML
        echo "$digest" >"$updates/.made-from"
    fi
fi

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

if [ -z "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    # Xvfb picks a free display and names it on the descriptor.
    exec {displayfd}<> <(:)
    Xvfb -displayfd "$displayfd" -screen 0 800x600x24 -nolisten tcp >"$VK7_ROOT/xvfb.log" 2>&1 &
    pids+=($!)
    read -r -t 30 -u "$displayfd" display || { echo "run: Xvfb did not start" >&2; exit 1; }
    exec {displayfd}<&-
    export DISPLAY=":$display"
    echo "run: on Xvfb display $DISPLAY"
fi

app="$app_dir/VantorialK7"
if [ "$install_program" = 1 ]; then
    install -m 755 "$build/src/VantorialK7" "$app"
    [ -e "$build/pinyin/ziku" ] && install -D -m 644 "$build/pinyin/ziku" "$(dirname "$app")/pinyin/ziku"
else
    echo "run: --as-is: the root's program starts as it is (nothing installed)"
fi
cd "$app_dir"
# Boots as the instrument does: Tollwick starts the program of the
# installation directory and ends, or stays with its recovery menu when no
# copy comes up. (Arguments of run.sh no longer reach the program.)
rm -f "$VK7_ROOT/var/run/VantorialK7.pid"
"$build/launcher/Tollwick" &
app_pid=$!
# wait returns early on a trapped signal: wait again until the program is gone.
status=0
while kill -0 "$app_pid" 2>/dev/null; do
    wait "$app_pid" && status=0 || status=$?
done
app_pid=
# The program that came up runs on after Tollwick, whatever Tollwick's end;
# a stop asked at any moment of the start ends it too.
if [ -s "$VK7_ROOT/var/run/VantorialK7.pid" ]; then
    app_pid=$(cat "$VK7_ROOT/var/run/VantorialK7.pid")
    while kill -0 "$app_pid" 2>/dev/null; do
        [ "$stopping" = 1 ] && kill -TERM "$app_pid" 2>/dev/null
        sleep 0.5
    done
    app_pid=
fi
[ "$stopping" = 1 ] && status=0
exit "$status"
