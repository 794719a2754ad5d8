#!/usr/bin/python3
# scripts/run.sh as a newcomer starts it, offscreen on a fresh root of its own:
# the first start reaches the main window and takes the cloud over the
# scenario's WLAN to run.sh's broker, and k7sim's cloud answers its heartbeat
# for 12 instrument minutes without a drop of the network; a later start comes
# up, with the files run.sh gives that were removed given back and the LIS
# address saved in the root kept, and prints its time; on an X display (Xvfb, taps by xdotool) the device
# information screen's upload and update reach their success texts, the
# update installing the newer package of run.sh's update folder; `--as-is`
# installs nothing, so a damaged program leaves Tollwick with its recovery
# menu.
#
#   runcommand.py BUILD_DIR        exit 0 passed, 1 failed
import configparser
import hashlib
import os
import shutil
import signal
import socket
import subprocess
import sys
import time

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(TOP, "tests", "xroad"))
import xshot  # noqa: E402
SHOWN = "main window shown"
# A later start at VK7_TIME_SCALE=0.1 on a free machine, as the README gives
# it: printed beside the figure, not held to it (a busy machine takes longer).
LATER_START_S = 25


class Failed(Exception):
    pass


class Start:
    """One run of scripts/run.sh, its output in a file of the root."""

    def __init__(self, build, root, name, *args, display=None, language="2"):
        env = dict(os.environ)
        env.pop("K7SIM_SCENARIO", None)
        env.pop("DISPLAY", None)
        env.pop("QT_QPA_PLATFORM", None)
        env.update({
            "VK7_BUILD_DIR": build,
            "VK7_ROOT": root,
            "VK7_SKIP_BUILD": "1",
            # English: no modem fallback, the WLAN alone (Chinese, 1, tries
            # the modem first and then the WLAN)
            "VK7_LANGUAGE": language,
            "VK7_TIME_SCALE": os.environ.get("VK7_RUN_TIME_SCALE", "0.1"),
        })
        if display:
            env["DISPLAY"] = display
        else:
            env["QT_QPA_PLATFORM"] = "offscreen"
        self.log = os.path.join(root, name + ".out")
        self.out = open(self.log, "w")
        self.started = time.monotonic()
        self.proc = subprocess.Popen([os.path.join(TOP, "scripts", "run.sh")] + list(args),
                                     env=env, stdout=self.out, stderr=subprocess.STDOUT,
                                     start_new_session=True)

    def text(self):
        with open(self.log, errors="replace") as f:
            return f.read()

    def wait_for(self, what, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if what in self.text():
                return time.monotonic() - self.started
            if self.proc.poll() is not None:
                break
            time.sleep(0.2)
        raise Failed("no '%s' within %d s; the output ends:\n%s"
                     % (what, timeout, self.text()[-3000:]))

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(60)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait()
        self.out.close()


def read(path):
    try:
        with open(path, errors="replace") as f:
            return f.read()
    except OSError:
        return ""


def ctl(root, line):
    """One line to k7sim's control socket, its answer back."""
    s = socket.socket(socket.AF_UNIX)
    s.settimeout(20)
    s.connect(os.path.join(root, "run", "k7sim.ctl"))
    s.sendall((line + "\n").encode())
    answer = s.makefile().readline().strip()
    s.close()
    return answer


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def lis_setting(ini_path, port=None):
    """The LIS setting's port in Setting.ini; with port, saves that one first."""
    ini = configparser.RawConfigParser()
    ini.optionxform = str
    ini.read(ini_path)
    if port is not None:
        ini.set("net", "port", str(port))
        with open(ini_path, "w") as f:
            ini.write(f, space_around_delimiters=False)
    return ini.get("net", "port", fallback="")


def md5(path):
    with open(path, "rb") as f:
        return hashlib.md5(f.read()).hexdigest().upper()


def restore_archive(build, root):
    """The digest of the program in the update server's VantorialK7_arm.7z."""
    import tempfile
    import urllib.request
    port = read(os.path.join(root, "run", "calibration.port")).strip()
    with tempfile.TemporaryDirectory() as tmp:
        archive = os.path.join(tmp, "VantorialK7_arm.7z")
        url = "http://127.0.0.1:%s/updatesoft/VantorialK7_arm.7z" % port
        direct = urllib.request.build_opener(urllib.request.ProxyHandler({}))  # loopback only
        with direct.open(url, timeout=60) as r, open(archive, "wb") as f:
            shutil.copyfileobj(r, f)
        subprocess.run(["7za", "x", "-y", "-o" + tmp, archive], capture_output=True, check=True)
        return md5(os.path.join(tmp, "VantorialK7"))


class Display:
    """An Xvfb of a number of its own, as tests/xroad/road.py starts it."""

    def __init__(self, root):
        self.proc, self.name = xshot.start_xvfb(os.path.join(root, "xvfb-test.log"))
        if not self.name:
            raise Failed("Xvfb did not start")

    def tap(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"],
                       env=dict(os.environ, DISPLAY=self.name), capture_output=True)

    def shown(self, what, test, timeout, start):
        """Waits until test(rows) holds on a screenshot while start runs."""
        def ended():
            if start.proc.poll() is not None:
                raise Failed("run.sh ended while waiting for %s" % what)
        try:
            xshot.until(what, lambda: test(xshot.grab(self.name)[2]), timeout, ended)
        except TimeoutError as e:
            raise Failed(str(e))

    def stop(self):
        if self.proc:
            self.proc.terminate()
            self.proc.wait()


# Where the screens of the Chinese interface put what is tapped here.
SETTINGS_TILE = (554, 397)       # main window: 系统设置
DEVICE_INFO_TILE = (180, 193)    # the settings menu's first tile
UPDATE_PROGRAM = (679, 210)      # device information: 更新软件
UPLOAD = (679, 426)              # device information: 上传
BOX_OK = (399, 339)              # a message box of one button: 确定
BOX_YES = (312, 339)             # a message box of two: 是
button = xshot.framed


def action(rows, x, y):
    return xshot.framed(rows, x, y, xshot.ACTION)


def device_information(build, root):
    """Upload and update on the device information screen, through taps,
    each when what it taps is painted."""
    display = Display(root)
    start = None
    try:
        start = Start(build, root, "deviceinfo", display=display.name, language="1")
        start.wait_for(SHOWN, 600)
        start.wait_for('WLAN "K7Lab" in use', 300)

        def shown(what, test, timeout=120):
            display.shown(what, test, timeout, start)

        def says(text, timeout=120):
            return start.wait_for("device information: " + text, timeout)

        def box_answered(text, timeout=120, then_screen=True):
            # The log line comes as the box opens: its button is tapped once
            # painted, and the screen's next tap waits for the box to go.
            says(text, timeout)
            shown("the box of " + text, lambda rows: button(rows, *BOX_OK))
            display.tap(*BOX_OK)
            if then_screen:
                shown("the box of %s gone" % text, lambda rows: not button(rows, *BOX_OK))

        shown("settings tile", lambda rows: button(rows, *SETTINGS_TILE))
        display.tap(*SETTINGS_TILE)
        shown("settings menu", lambda rows: button(rows, *DEVICE_INFO_TILE))
        display.tap(*DEVICE_INFO_TILE)
        shown("device information", lambda rows: not button(rows, *DEVICE_INFO_TILE)
              and action(rows, *UPLOAD) and action(rows, *UPDATE_PROGRAM))

        # Upload: the privacy question, the log archive to the cloud, which
        # acknowledges it, and the walk over the unsent records.
        display.tap(*UPLOAD)
        shown("privacy question", lambda rows: button(rows, *BOX_YES))
        display.tap(*BOX_YES)
        box_answered("上传成功!")
        if "上传失败!" in start.text():
            raise Failed("the upload failed on the way")

        # Update: the cloud names the newer package, which is not yet
        # downloaded; once it is, a second press offers and installs it.
        display.tap(*UPDATE_PROGRAM)
        box_answered("升级文件未下载完，请稍后升级")
        ini = os.path.join(root, "usr/local/VantorialK7/Setting.ini")
        end = time.monotonic() + 300
        while "soft=1.2.0.8" not in read(ini):
            if time.monotonic() > end:
                raise Failed("the newer package was not downloaded:\n" + start.text()[-3000:])
            time.sleep(1)
        display.tap(*UPDATE_PROGRAM)
        # The install follows the offer's box; its own box comes in its place.
        box_answered("发现新版本,请更新", then_screen=False)
        box_answered("更新成功!", timeout=300, then_screen=False)
        if "网络断开" in start.text():
            raise Failed("the screen said the network was broken")
        # The program ends for the reboot; the one installed is the package's.
        start.proc.wait(120)
        updates = os.path.join(root, "var/lib/k7sim/updates")
        packages = [n for n in os.listdir(updates) if n.startswith("ORBEXA_VK7_ZH_1.2.0.8_")]
        installed = md5(os.path.join(root, "usr/local/VantorialK7/VantorialK7"))
        if not packages or not packages[0].endswith("_%s.7z" % installed):
            raise Failed("installed program %s, packages %r" % (installed, packages))
        start.stop()
        start = None
    except Failed:
        # The screen as it was, for a look after the failure.
        try:
            xshot.save(display.name, os.path.join(root, "deviceinfo-failed.png"))
        except Exception:  # noqa: BLE001 - the picture is a help, not the verdict
            pass
        raise
    finally:
        if start:
            start.stop()
        display.stop()


def main():
    build = os.path.abspath(sys.argv[1])
    root = os.path.join(build, "runcommand-root")
    shutil.rmtree(root, ignore_errors=True)
    os.makedirs(root)
    start = None
    try:
        # The first start: the cloud rides on the WLAN the scenario offers.
        start = Start(build, root, "first")
        start.wait_for(SHOWN, 600)
        start.wait_for('WLAN "K7Lab" in use', 180)
        if "New client connected" not in read(os.path.join(root, "mosquitto.log")):
            raise Failed("the broker saw no client:\n" + read(os.path.join(root, "mosquitto.log")))
        # k7sim's cloud answers the heartbeat: 12 instrument minutes (more
        # than two of the 300 s silence watchdog's spans) without a drop.
        scale = float(os.environ.get("VK7_RUN_TIME_SCALE", "0.1"))
        time.sleep(12 * 60 * scale)
        if "server silent" in start.text():
            raise Failed("the cloud session dropped the network:\n" + start.text()[-3000:])
        heard = ctl(root, "cloud received").split()
        if "CMD_COMMUNICATION" not in heard:
            raise Failed("the cloud heard no heartbeat: %s" % heard)
        start.stop()

        # A later start of the same root, from which a newcomer removed the
        # factory data and the saved WLAN: run.sh gives each back. The LIS
        # port the newcomer saved stays, and run.sh's LIS listens there.
        app_dir = os.path.join(root, "usr/local/VantorialK7")
        for name in ("config.bin", "wifipasswd.ini"):
            os.remove(os.path.join(app_dir, name))
        ini_path = os.path.join(app_dir, "Setting.ini")
        saved_port = str(free_port())
        lis_setting(ini_path, saved_port)
        start = Start(build, root, "later")
        took = start.wait_for(SHOWN, 300)
        if lis_setting(ini_path) != saved_port:
            raise Failed("the LIS port saved in the root (%s) became %s"
                         % (saved_port, lis_setting(ini_path)))
        if "run: LIS on loopback port %s " % saved_port not in start.text():
            raise Failed("the LIS does not listen on the saved port:\n" + start.text()[:2000])
        for name in ("config.bin", "wifipasswd.ini"):
            if not os.path.exists(os.path.join(app_dir, name)):
                raise Failed("run.sh did not give back %s" % name)
        if "ssid=K7Lab" not in read(os.path.join(app_dir, "wifipasswd.ini")):
            raise Failed("the WLAN given back is not K7Lab")
        print("later start: main window after %.1f s (goal on a free machine: under %d)"
              % (took, LATER_START_S))
        start.stop()
        start = None

        # The device information screen's upload and update, on a display.
        missing = [t for t in ("Xvfb", "xdotool") if not shutil.which(t)]
        if missing:
            raise Failed("the device information steps need %s (scripts/setup.sh)"
                         % ", ".join(missing))
        device_information(build, root)

        # As it is: a damaged program stays damaged, and the launcher's menu
        # shows. The update above kept the previous program as the fallback,
        # which the launcher would start instead: it goes first.
        program = os.path.join(root, "usr/local/VantorialK7/VantorialK7")
        previous = program + "_old"
        if os.path.exists(previous):
            os.remove(previous)
        with open(program, "wb") as f:
            f.write(b"damaged")
        start = Start(build, root, "asis", "--as-is")
        start.wait_for("recovery shell: no copy of the application started", 300)
        if read(program) != "damaged":
            raise Failed("--as-is installed the program")
        # What the recovery menu's download restore fetches: the program built.
        restored = restore_archive(build, root)
        if restored != md5(os.path.join(build, "src", "VantorialK7")):
            raise Failed("the download restore's archive holds another program: %s" % restored)
        start.stop()
        start = None
    except Failed as e:
        print("FAILED: %s" % e)
        return 1
    finally:
        if start:
            start.stop()
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
