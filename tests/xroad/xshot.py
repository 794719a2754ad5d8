#!/usr/bin/python3
# The X screen as a PNG: xwd's dump of the root window (32-bit TrueColor, as
# Xvfb's 24-bit screen gives it) written out with zlib alone.
import struct
import subprocess
import time
import sys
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


def save(display, path):
    with open(path, "wb") as f:
        f.write(png(*grab(display)))


if __name__ == "__main__":
    save(sys.argv[1], sys.argv[2])
