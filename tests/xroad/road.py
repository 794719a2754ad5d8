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
        return xshot.windows(self.display)

    def grab(self):
        """The screen's rows of RGB bytes."""
        return xshot.grab(self.display)[2]

    def pixel(self, x, y):
        rows = self.grab()
        return tuple(rows[y][3 * x:3 * x + 3])

    def shot(self, name):
        self.step += 1
        xshot.save(self.display, os.path.join(self.shots, "%02d-%s.png" % (self.step, name)))

    def alive(self):
        if self.run.poll() is not None:
            raise Failed("run.sh ended (Xvfb %s %s)" % (
                self.display,
                "running" if self.xvfb and self.xvfb.poll() is None
                else "ended: %s" % (self.xvfb.returncode if self.xvfb else None)))

    def wait(self, what, test, timeout=120):
        """Polls until test() gives something true; the machine may be crowded."""
        try:
            return xshot.until(what, test, timeout, self.alive)
        except TimeoutError as e:
            self.shot("timeout")
            shown = sorted(self.windows().values(), key=lambda v: v[0])
            raise Failed("%s; windows shown: %s" % (e, shown))

    def shown(self, what, test, timeout=120):
        """Waits until test(rows) holds on a screenshot: what the next tap needs
        is painted. Returns the rows."""
        def look():
            rows = self.grab()
            return rows if test(rows) else None
        return self.wait(what, look, timeout)

    def window_sized(self, w, h):
        for wid, (name, x, y, ww, hh) in self.windows().items():
            if (ww, hh) == (w, h):
                return wid, x, y
        return None

    # -- touching ---------------------------------------------------------
    def tap(self, x, y):
        self.xdotool("mousemove", str(x), str(y), "click", "1")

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
        rows = self.grab()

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
    # Each tap waits for what it needs on the screen (the button or field at
    # its place, the window it belongs to) and for nothing else: a screen may
    # hold still while its button is yet to come (the drawer moving).
    def walk(self):
        button, field = xshot.framed, lambda rows, x, y: xshot.framed(rows, x, y, xshot.FIELD)

        def white(rows, x, y):
            return rows[y][3 * x:3 * x + 3] == b"\xff\xff\xff"

        def area(rows, left, top, right, bottom):
            return [r[3 * left:3 * right] for r in rows[top:bottom]]

        self.start()
        # A fresh instrument asks its language first: 中文, as an operator taps it.
        def choice(v):
            return v[0] == "Dialog" and v[3:] == (800, 600)

        self.wait("language choice or main window",
                  lambda: any(choice(v) or v[0] == "MainWindow"
                              for v in self.windows().values()), timeout=600)
        if any(choice(v) for v in self.windows().values()):
            self.shown("language buttons", lambda rows: button(rows, 180, 242))
            self.shot("language")
            self.tap(180, 242)
        self.wait("main window", lambda: any(v[0] == "MainWindow" for v in self.windows().values())
                  and not any(choice(v) for v in self.windows().values()), timeout=600)
        self.shown("check tile", lambda rows: button(rows, 244, 247))
        self.shot("main")
        answer = self.ctl("panel GanGong TP=70 ALB=42")
        if not answer.startswith("ok panel 1 "):
            raise Failed("panel command: " + answer)

        # The check tile; the scan screen reads the code at once and asks.
        self.tap(244, 247)
        self.wait("panel confirmation box", lambda: self.window_sized(530, 147))
        self.shown("the box's 是", lambda rows: button(rows, 312, 339))
        self.shot("confirm-panel")
        self.tap(312, 339)  # 是
        self.wait("box gone", lambda: not self.window_sized(530, 147))
        self.shown("sex question", lambda rows: button(rows, 295, 289))
        self.shot("sex")
        self.tap(295, 289)  # 男性: the drawer opens, dark and lamp checks
        # "出舱中..." while the drawer moves; its button comes after.
        self.shown("关闭舱门 on the loading screen", lambda rows: button(rows, 641, 542))
        self.shot("loading")
        # The background picture's bands, as every screen shows them.
        bands = [self.pixel(2, 2), self.pixel(2, 590)]
        self.tap(641, 542)  # 关闭舱门
        self.shown("blue film question", lambda rows: button(rows, 158, 542))
        self.shot("blue-film")
        self.tap(158, 542)  # 是
        # The patient entry's fields; its buttons stand where the question's did.
        self.shown("patient entry", lambda rows: field(rows, 450, 90) and field(rows, 390, 150)
                   and button(rows, 641, 542))
        self.shot("patient")
        if [self.pixel(2, 2), self.pixel(2, 590)] != bands:
            raise Failed("the patient entry lacks the background picture")

        # Name in pinyin: l, i, then 李 among the candidates, 确定.
        # The entry may be painted before its window takes input (its window
        # is not yet listed): an operator whose tap went nowhere taps again.
        for attempt in range(3):
            self.tap(450, 90)
            try:
                self.wait("letter keyboard", lambda: self.window_sized(780, 374),
                          timeout=20 if attempt < 2 else 120)
                break
            except Failed:
                if attempt == 2:
                    raise
        line, candidates, name = (22, 232, 662, 276), (175, 286, 625, 330), (291, 71, 609, 110)
        typed = rows = self.shown("key l", lambda rows: button(rows, 703, 464))
        self.tap(703, 464)  # l
        rows = self.shown("l on the input line",
                          lambda now: area(now, *line) != area(rows, *line))
        self.tap(589, 412)  # i
        self.shown("candidates of li",
                   lambda now: area(now, *line) != area(rows, *line)
                   and area(now, *candidates) != area(rows, *candidates)
                   and button(now, 285, 308))
        self.shot("pinyin")
        rows = self.grab()
        self.tap(285, 308)  # 李
        self.shown("李 on the input line", lambda now: area(now, *line) != area(rows, *line)
                   and button(now, 722, 254, xshot.OK_KEY))
        self.tap(722, 254)  # 确定
        self.wait("keyboard gone", lambda: not self.window_sized(780, 374))
        self.shown("李 in the name field", lambda now: area(now, *name) != area(typed, *name))

        # Age on the numeric keypad, which opens beside the modal screen.
        self.tap(390, 150)
        _, kx, ky = self.wait("numeric keypad", lambda: self.window_sized(480, 196), timeout=30)
        age = (291, 131, 489, 170)
        for x, y, what in ((kx + 62, ky + 74, "4"), (kx + 181, ky + 74, "5")):
            rows = self.shown("digit " + what, lambda rows: button(rows, x, y, across=60))
            self.tap(x, y)
            self.shown(what + " in the age field", lambda now: area(now, *age) != area(rows, *age))
        self.tap(kx + 416, ky + 170)  # closed
        self.wait("keypad gone", lambda: not self.window_sized(480, 196), timeout=30)
        self.shot("patient-typed")

        # Next: the run. The result goes to the LIS when its screen shows.
        self.tap(641, 542)
        self.shown("check screen's 取消", lambda rows: button(rows, 400, 542))
        self.shot("running")
        results = self.wait("result at the LIS", self.result_or_fault, timeout=900)
        # The report on white, its button below.
        self.shown("result screen", lambda rows: white(rows, 100, 300) and white(rows, 100, 480)
                   and button(rows, 641, 542))
        self.shot("result")
        for item, value in (("TP", "70.0"), ("ALB", "42.0")):
            if results.get(item) != value:
                raise Failed("LIS got %s = %r, expected %s" % (item, results.get(item), value))
        self.arrows_apart()

        # The drawer: open, a guidance page when the tube type needs it,
        # take the disc out, close.
        def guidance(rows):  # a blue title band
            r, _, b = rows[30][3 * 20:3 * 20 + 3]
            return b > 100 and r < 80

        self.tap(641, 542)  # 打开舱门
        rows = self.shown("take-out page or guidance",
                          lambda rows: guidance(rows) or (not white(rows, 100, 300)
                                                          and button(rows, 641, 542)))
        if guidance(rows):
            self.shot("guidance")
            self.tap(641, 542)
            self.shown("take-out page", lambda rows: not guidance(rows)
                       and not white(rows, 100, 300) and button(rows, 641, 542))
        self.shot("take-out")
        self.ctl('event fpga {"event":"panel-out"}')
        self.tap(641, 542)  # 关闭舱门
        self.wait("main window alone",
                  lambda: [v[0] for v in self.windows().values() if v[0] == "Dialog"] == [])

        # The records: the hub, the query form, the list, that check.
        self.shown("records tile", lambda rows: button(rows, 244, 397))
        self.tap(244, 397)
        self.shown("records hub", lambda rows: button(rows, 180, 239) and button(rows, 158, 542))
        self.shot("records-hub")
        self.tap(180, 239)  # 生化查询
        self.shown("query form", lambda rows: field(rows, 299, 179) and button(rows, 641, 542))
        self.shot("query")
        self.tap(641, 542)  # 查询
        # The list's first row holds the check, chosen.
        self.shown("result list", lambda rows: not field(rows, 299, 179)
                   and xshot.near(rows[99][3 * 270:3 * 270 + 3], (67, 151, 203)))
        self.shot("list")
        self.tap(270, 99)
        self.shown("record view", lambda rows: button(rows, 484, 542) and button(rows, 641, 542))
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
