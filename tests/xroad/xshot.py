#!/usr/bin/python3
# The X screen as a PNG: xwd's dump of the root window (32-bit TrueColor, as
# Xvfb's 24-bit screen gives it) written out with zlib alone.
import os
import struct
import subprocess
import sys
import time
import zlib


def grab(display):
    """(width, height, rows of RGB bytes) of the whole screen."""
    # A busy server may refuse one dump; a few tries before giving up.
    for attempt in range(10):
        r = subprocess.run(["xwd", "-root", "-silent", "-display", display],
                           capture_output=True)
        if r.returncode == 0:
            break
        time.sleep(0.5)
    r.check_returncode()
    data = r.stdout
    h = struct.unpack(">25I", data[:100])
    header_size, width, height = h[0], h[4], h[5]
    byte_order, bits_per_pixel, bytes_per_line = h[7], h[11], h[12]
    ncolors = h[19]
    if bits_per_pixel != 32:
        raise ValueError("xwd: %d bits a pixel, 32 expected" % bits_per_pixel)
    pixels = data[header_size + 12 * ncolors:]
    rows = []
    for y in range(height):
        line = pixels[y * bytes_per_line:y * bytes_per_line + 4 * width]
        out = bytearray(3 * width)
        # LSBFirst: B G R x; MSBFirst: x R G B
        if byte_order == 0:
            out[0::3], out[1::3], out[2::3] = line[2::4], line[1::4], line[0::4]
        else:
            out[0::3], out[1::3], out[2::3] = line[1::4], line[2::4], line[3::4]
        rows.append(bytes(out))
    return width, height, rows


def png(width, height, rows):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def start_xvfb(log_path):
    """An 800 x 600 Xvfb: (process, display name), or (None, None) when none started.

    X servers that pick their own number start from 0 upward, and one that
    ends on a shared machine removes the socket of the same number even when
    another server holds it by then: a number of its own, far above theirs,
    keeps the program's connection to this one."""
    import random
    with open(log_path, "w") as log:  # what the server says, for a lost display
        for _ in range(20):
            candidate = random.randrange(1000, 30000)
            if (os.path.exists("/tmp/.X%d-lock" % candidate)
                    or os.path.exists("/tmp/.X11-unix/X%d" % candidate)):
                continue
            read_fd, write_fd = os.pipe()
            proc = subprocess.Popen(
                ["Xvfb", ":%d" % candidate, "-displayfd", str(write_fd), "-screen", "0",
                 "800x600x24", "-nolisten", "tcp"],
                pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=log)
            os.close(write_fd)
            with os.fdopen(read_fd) as f:
                number = f.readline().strip()
            if number:
                return proc, ":" + number
            proc.wait()  # taken meanwhile: another number
    return None, None


# The border colours of what a tap needs: a button (the keys of the
# keyboards too), the keyboard's 确定, a blue action button and a text field.
BUTTON = (91, 134, 176)
OK_KEY = (23, 79, 136)
ACTION = (37, 119, 203)
FIELD = (128, 128, 128)


def near(pixel, colour, tolerance=40):
    return sum(abs(a - b) for a, b in zip(pixel, colour)) <= tolerance


def framed(rows, x, y, colour=BUTTON, across=160, up=45):
    """True when (x, y) lies inside a rectangle bordered in colour, within
    `across` pixels to the left and right and `up` above and below: the
    button or field a tap there reaches is painted."""
    def pixel(px, py):
        return rows[py][3 * px:3 * px + 3]

    width, height = len(rows[0]) // 3, len(rows)
    steps = ((-1, 0, across), (1, 0, across), (0, -1, up), (0, 1, up))
    for dx, dy, reach in steps:
        for n in range(1, reach + 1):
            px, py = x + dx * n, y + dy * n
            if not (0 <= px < width and 0 <= py < height):
                return False
            if near(pixel(px, py), colour):
                break
        else:
            return False
    return True


def windows(display):
    """Visible windows: {id: (name, x, y, w, h)}."""
    def xdotool(*args):
        return subprocess.run(["xdotool", *args], capture_output=True, text=True,
                              env=dict(os.environ, DISPLAY=display)).stdout

    out = {}
    for w in xdotool("search", "--onlyvisible", "--name", "").split():
        name = xdotool("getwindowname", w).strip()
        geo = dict(line.split("=", 1) for line in
                   xdotool("getwindowgeometry", "--shell", w).split() if "=" in line)
        if not all(k in geo for k in ("X", "Y", "WIDTH", "HEIGHT")):
            continue  # gone between the search and the question
        out[w] = (name, int(geo["X"]), int(geo["Y"]), int(geo["WIDTH"]), int(geo["HEIGHT"]))
    return out


def until(what, test, timeout, alive=lambda: None):
    """Polls until test() gives something true and returns it; raises
    TimeoutError naming what after timeout seconds. alive() may raise to end
    the wait early (the program ended)."""
    end = time.monotonic() + timeout
    while True:
        value = test()
        if value:
            return value
        alive()
        if time.monotonic() > end:
            raise TimeoutError("no %s within %d s" % (what, timeout))
        time.sleep(0.2)


def save(display, path):
    with open(path, "wb") as f:
        f.write(png(*grab(display)))


if __name__ == "__main__":
    save(sys.argv[1], sys.argv[2])
