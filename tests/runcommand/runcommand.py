#!/usr/bin/python3
# scripts/run.sh as a newcomer starts it, offscreen on a fresh root of its own:
# the first start reaches the main window and takes the cloud over the
# scenario's WLAN to run.sh's broker; a later start comes up and prints its
# time; `--as-is` installs nothing, so a damaged program leaves Tollwick with
# its recovery menu.
#
#   runcommand.py BUILD_DIR        exit 0 passed, 1 failed
import os
import shutil
import signal
import subprocess
import sys
import time

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SHOWN = "main window shown"
# A later start at VK7_TIME_SCALE=0.1 on a free machine, as the README gives
# it: printed beside the figure, not held to it (a busy machine takes longer).
LATER_START_S = 25


class Failed(Exception):
    pass


class Start:
    """One run of scripts/run.sh, its output in a file of the root."""

    def __init__(self, build, root, name, *args):
        env = dict(os.environ)
        env.pop("K7SIM_SCENARIO", None)
        env.pop("DISPLAY", None)
        env.update({
            "VK7_BUILD_DIR": build,
            "VK7_ROOT": root,
            "VK7_SKIP_BUILD": "1",
            "VK7_LANGUAGE": "2",  # English: no modem fallback, the WLAN alone
            "VK7_TIME_SCALE": os.environ.get("VK7_RUN_TIME_SCALE", "0.1"),
            "QT_QPA_PLATFORM": "offscreen",
        })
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
        start.stop()

        # A later start of the same root.
        start = Start(build, root, "later")
        took = start.wait_for(SHOWN, 300)
        print("later start: main window after %.1f s (goal on a free machine: under %d)"
              % (took, LATER_START_S))
        start.stop()

        # As it is: a damaged program stays damaged, and the launcher's menu shows.
        program = os.path.join(root, "usr/local/VantorialK7/VantorialK7")
        with open(program, "wb") as f:
            f.write(b"damaged")
        start = Start(build, root, "asis", "--as-is")
        start.wait_for("recovery shell: no copy of the application started", 300)
        if read(program) != "damaged":
            raise Failed("--as-is installed the program")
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
