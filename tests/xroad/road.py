#!/usr/bin/python3
# A whole patient check on the run command's instrument, driven only by
# pointer events through the X server, as touches reach the instrument:
# the check tile, the panel code (k7sim's panel command), the loading screen,
# the patient entry with a name typed in pinyin and the age on the keypad,
# the run, the result and the drawer, then the records view of that check.
# Screenshots of every step go to VK7_SCREENSHOTS (or the root's shots/).
#
#   road.py BUILD_DIR        exit 0 passed, 1 failed, 77 skipped (no Xvfb/xdotool)
import json
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xshot  # noqa: E402

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SKIP = 77


class Failed(Exception):
    pass


class Road:
    def __init__(self, build):
        self.build = build
        # A fresh instrument in the build tree, kept for a look after a failure.
        self.root = os.path.join(build, "xroad-root")
        shutil.rmtree(self.root, ignore_errors=True)
        os.makedirs(self.root)
        # The instrument's battery clock at nine this morning: the road's
        # scaled hour must not cross midnight, or the record list (today's
        # checks) comes up empty.
        rtc = os.path.join(self.root, "var/lib/vk7")
        os.makedirs(rtc)
        now = time.time()
        morning = time.mktime(time.localtime(now)[:3] + (9, 0, 0, 0, 0, -1))
        with open(os.path.join(rtc, "clock_rtc"), "w") as f:
            f.write("%d %d\n" % (morning * 1000, now * 1000))
        self.shots = os.environ.get("VK7_SCREENSHOTS") or os.path.join(self.root, "shots")
        os.makedirs(self.shots, exist_ok=True)
        self.xvfb = None
        self.run = None
        self.display = None
        self.step = 0

    # -- the X server and the program ------------------------------------
    def start(self):
        self.xvfb, self.display = xshot.start_xvfb(os.path.join(self.root, "xvfb.log"))
        if not self.display:
            raise Failed("Xvfb did not start")
        env = dict(os.environ)
        for key in ("QT_QPA_PLATFORM", "K7SIM_SCENARIO"):
            env.pop(key, None)
        env.update({
            "DISPLAY": self.display,
            "VK7_BUILD_DIR": self.build,
            "VK7_ROOT": self.root,
            "VK7_SKIP_BUILD": "1",
            "VK7_LANGUAGE": "0",
            # k7sim is a process of its own: at 0.2 the board's 1 s echo wait
            # is 200 ms of real time and the drawer's 12 s limit 2.4 s, room
            # for the scheduling of a crowded machine with two cores.
            "VK7_TIME_SCALE": os.environ.get("VK7_ROAD_TIME_SCALE", "0.2"),
        })
        self.log = open(os.path.join(self.root, "run.log"), "w")
        # run.sh as the README starts it, in a session of its own so that
        # SIGTERM reaches only what it started.
        self.run = subprocess.Popen([os.path.join(TOP, "scripts", "run.sh")], env=env,
                                    stdout=self.log, stderr=subprocess.STDOUT,
                                    start_new_session=True)

    def stop(self):
        if self.run and self.run.poll() is None:
            self.run.send_signal(signal.SIGTERM)
            try:
                self.run.wait(60)
            except subprocess.TimeoutExpired:
                os.killpg(self.run.pid, signal.SIGKILL)
                self.run.wait()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()

    # -- looking ----------------------------------------------------------
    def xdotool(self, *args):
        r = subprocess.run(["xdotool", *args], capture_output=True, text=True,
                           env=dict(os.environ, DISPLAY=self.display))
        return r.stdout

    def windows(self):
        """Visible windows of the program: {id: (name, x, y, w, h)}."""
        out = {}
        for w in self.xdotool("search", "--onlyvisible", "--name", "").split():
            name = self.xdotool("getwindowname", w).strip()
            geo = dict(line.split("=", 1) for line in
                       self.xdotool("getwindowgeometry", "--shell", w).split() if "=" in line)
            if not all(k in geo for k in ("X", "Y", "WIDTH", "HEIGHT")):
                continue  # gone between the search and the question
            out[w] = (name, int(geo["X"]), int(geo["Y"]), int(geo["WIDTH"]), int(geo["HEIGHT"]))
        return out

    def raw(self):
        # A dump may fail while the server is busy with another client on a
        # crowded machine; only a server that keeps refusing fails the road.
        for attempt in range(10):
            r = subprocess.run(["xwd", "-root", "-silent", "-display", self.display],
                               capture_output=True)
            if r.returncode == 0:
                return r.stdout
            if self.xvfb and self.xvfb.poll() is not None:
                break
            time.sleep(0.5)
        raise Failed("xwd: %s (Xvfb %s)" % (r.stderr.decode(errors="replace").strip(),
                                            "running" if self.xvfb and self.xvfb.poll() is None
                                            else "ended"))

    def pixel(self, x, y):
        width, _, rows = xshot.grab(self.display)
        return tuple(rows[y][3 * x:3 * x + 3])

    def shot(self, name):
        self.step += 1
        xshot.save(self.display, os.path.join(self.shots, "%02d-%s.png" % (self.step, name)))

    def wait(self, what, test, timeout=120):
        """Polls until test() gives something true; the machine may be crowded."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            value = test()
            if value:
                return value
            if self.run.poll() is not None:
                raise Failed("run.sh ended while waiting for %s (Xvfb %s %s)" % (
                    what, self.display,
                    "running" if self.xvfb and self.xvfb.poll() is None
                    else "ended: %s" % (self.xvfb.returncode if self.xvfb else None)))
            time.sleep(0.2)
        self.shot("timeout")
        shown = sorted(self.windows().values(), key=lambda v: v[0])
        raise Failed("no %s within %d s; windows shown: %s" % (what, timeout, shown))

    def window_sized(self, w, h):
        for wid, (name, x, y, ww, hh) in self.windows().items():
            if (ww, hh) == (w, h):
                return wid, x, y
        return None

    def settled(self, before, what, timeout=120):
        """Waits until the screen differs from `before` and then holds still."""
        self.wait(what, lambda: self.raw() != before, timeout)
        # A screen with a running clock never holds still: ten seconds at most.
        last = self.raw()
        end = time.monotonic() + 10
        while time.monotonic() < end:
            time.sleep(0.4)
            now = self.raw()
            if now == last:
                break
            last = now
        return last

    # -- touching ---------------------------------------------------------
    def tap(self, x, y, what, change=True, timeout=120):
        before = self.raw()
        self.xdotool("mousemove", str(x), str(y), "click", "1")
        if change:
            return self.settled(before, what, timeout)
        return None

    def ctl(self, line):
        import socket
        s = socket.socket(socket.AF_UNIX)
        s.connect(os.path.join(self.root, "run", "k7sim.ctl"))
        s.sendall((line + "\n").encode())
        answer = s.makefile().readline().strip()
        s.close()
        return answer

    def result_or_fault(self):
        """The LIS's result; a run that faulted sends none, so the road ends there."""
        try:
            with open(os.path.join(self.root, "run.log"), errors="replace") as f:
                faults = [line.strip() for line in f if "run fault:" in line]
        except OSError:
            faults = []
        if faults:
            self.shot("fault")
            raise Failed("the run faulted: %s" % faults[0])
        return self.lis_results()

    def lis_results(self):
        try:
            with open(os.path.join(self.root, "lis.log")) as f:
                for line in f:
                    message = json.loads(line)
                    if message.get("type", "").startswith("ORU"):
                        return {o[1]: o[2] for o in message.get("obx", [])}
        except (OSError, ValueError):
            pass
        return None

    def arrows_apart(self):
        """TBIL, DBIL and IBIL read high on adjacent rows of the result table
        (at 88, 50; item rows of 15 pixels from y 172, the flag column at x 400
        to 504): one arrow must stand apart from the next."""
        width, _, rows = xshot.grab(self.display)

        def clear(y):
            line = rows[y]
            return all(sum(line[3 * x:3 * x + 3]) > 3 * 128 for x in range(400, 504))

        # Three clear pixel rows at least between one arrow and the next.
        for boundary in (247, 262):
            gap = sum(1 for y in range(boundary - 6, boundary + 7) if clear(y))
            if gap < 3:
                raise Failed("the arrows of adjacent rows run together at y %d" % boundary)
        for top in (232, 247, 262):
            if all(clear(y) for y in range(top, top + 15)):
                raise Failed("no arrow in the row at y %d" % top)

    # -- the road ---------------------------------------------------------
    def walk(self):
        self.start()
        # A fresh instrument asks its language first: 中文, as an operator taps it.
        def choice(v):
            return v[0] == "Dialog" and v[3:] == (800, 600)

        self.wait("language choice or main window",
                  lambda: any(choice(v) or v[0] == "MainWindow"
                              for v in self.windows().values()), timeout=600)
        if any(choice(v) for v in self.windows().values()):
            time.sleep(0.5)
            self.shot("language")
            self.xdotool("mousemove", "180", "242", "click", "1")
        self.wait("main window", lambda: any(v[0] == "MainWindow" for v in self.windows().values()),
                  timeout=600)
        time.sleep(1)
        self.shot("main")
        answer = self.ctl("panel GanGong TP=70 ALB=42")
        if not answer.startswith("ok panel 1 "):
            raise Failed("panel command: " + answer)

        # The check tile; the scan screen reads the code at once and asks.
        self.xdotool("mousemove", "244", "247", "click", "1")
        self.wait("panel confirmation box", lambda: self.window_sized(530, 147))
        time.sleep(0.5)
        self.shot("confirm-panel")
        self.tap(312, 339, "sex question")  # 是
        self.shot("sex")
        self.tap(295, 289, "loading screen")  # 男性: the drawer opens, dark and lamp checks
        self.shot("loading")
        # The background picture's bands, as every screen shows them.
        bands = [self.pixel(2, 2), self.pixel(2, 590)]
        self.tap(641, 542, "blue film question")  # 关闭舱门
        self.shot("blue-film")
        self.tap(158, 542, "patient entry")  # 是
        self.shot("patient")
        if [self.pixel(2, 2), self.pixel(2, 590)] != bands:
            raise Failed("the patient entry lacks the background picture")

        # Name in pinyin: l, i, then 李 among the candidates, 确定.
        # The entry may be painted before its window takes input (its window
        # is not yet listed): an operator whose tap went nowhere taps again.
        for attempt in range(3):
            self.xdotool("mousemove", "450", "90", "click", "1")
            try:
                self.wait("letter keyboard", lambda: self.window_sized(780, 374),
                          timeout=20 if attempt < 2 else 120)
                break
            except Failed:
                if attempt == 2:
                    raise
        time.sleep(0.5)
        self.tap(703, 464, "letter l")
        self.tap(589, 412, "candidates of li")
        self.shot("pinyin")
        self.tap(285, 308, "李 chosen")
        self.tap(722, 254, "keyboard closed")
        self.wait("keyboard gone", lambda: not self.window_sized(780, 374))

        # Age on the numeric keypad, which opens beside the modal screen.
        self.xdotool("mousemove", "390", "150", "click", "1")
        _, kx, ky = self.wait("numeric keypad", lambda: self.window_sized(480, 196), timeout=30)
        time.sleep(0.5)
        self.tap(kx + 62, ky + 74, "digit 4")
        self.tap(kx + 181, ky + 74, "digit 5")
        self.tap(kx + 416, ky + 170, "keypad closed")
        self.wait("keypad gone", lambda: not self.window_sized(480, 196), timeout=30)
        self.shot("patient-typed")

        # Next: the run. The result goes to the LIS when its screen shows.
        self.tap(641, 542, "check screen")
        self.shot("running")
        results = self.wait("result at the LIS", self.result_or_fault, timeout=900)
        time.sleep(2)
        self.shot("result")
        for item, value in (("TP", "70.0"), ("ALB", "42.0")):
            if results.get(item) != value:
                raise Failed("LIS got %s = %r, expected %s" % (item, results.get(item), value))
        self.arrows_apart()

        # The drawer: open, a guidance page when the tube type needs it,
        # take the disc out, close.
        self.tap(641, 542, "drawer open")
        if self.pixel(20, 30)[2] > 100 and self.pixel(20, 30)[0] < 80:  # a blue title band
            self.shot("guidance")
            self.tap(641, 542, "guidance closed")
        self.shot("take-out")
        self.ctl('event fpga {"event":"panel-out"}')
        self.tap(641, 542, "drawer closed")
        self.wait("main window alone",
                  lambda: [v[0] for v in self.windows().values() if v[0] == "Dialog"] == [])

        # The records: the hub, the query form, the list, that check.
        self.tap(244, 397, "records hub")
        self.shot("records-hub")
        self.tap(180, 239, "query form")
        self.shot("query")
        self.tap(641, 542, "result list")
        self.shot("list")
        self.tap(270, 99, "record view")
        self.shot("record")

        db = sqlite3.connect(os.path.join(self.root, "usr/local/VantorialK7/database.db3"))
        rows = db.execute("select panelid, name, age, sex from PanelChkResult").fetchall()
        if rows != [(1, "李", 45 * 365, "male")]:
            raise Failed("stored checks: %r" % rows)


def main():
    missing = [t for t in ("Xvfb", "xdotool", "xwd") if not shutil.which(t)]
    if missing:
        print("SKIP: the pointer road needs %s (scripts/setup.sh installs them)" % ", ".join(missing))
        return SKIP
    road = Road(os.path.abspath(sys.argv[1]))
    try:
        road.walk()
        print("PASS: pointer road; screenshots in " + road.shots)
        return 0
    except Failed as e:
        print("FAIL: %s (screenshots in %s, run log %s/run.log)" % (e, road.shots, road.root))
        try:
            with open(os.path.join(road.root, "run.log"), errors="replace") as f:
                print("last lines of the run log:\n" + "".join(f.readlines()[-25:]))
            with open(os.path.join(road.root, "xvfb.log"), errors="replace") as f:
                print("last lines of Xvfb's log:\n" + "".join(f.readlines()[-10:]))
        except OSError:
            pass
        return 1
    finally:
        road.stop()


if __name__ == "__main__":
    sys.exit(main())
