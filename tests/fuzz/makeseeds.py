#!/usr/bin/env python3
"""Writes the small seed corpus of each harness (tests/fuzz/corpus/<harness>/seed-*).

Inputs found by fuzzing are kept beside the seeds under their own names; this
script only rewrites the seed-* files."""
import base64
import json
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
PANEL_KEY = b"kq582Vw6Tn"


def record(method=1, hole=25, cont=29, wl1=0, wl2=1, kdigits=(0, 24), bdigits=(0, 1), exps=0):
    return [method << 5 | hole, cont, wl1 * 10 + wl2, kdigits[0], kdigits[1], bdigits[0],
            bdigits[1], exps]


def old_code(records, panel=20):
    d = [23, 6, 15, panel, 51, 0]
    recs = list(records) + [[0] * 8] * (20 - len(records))
    for r in recs:
        d += r
    d += [0, 19, 18, 7, 0b000101, 0, 0, 0]  # serial 166..168, aux, flags, unread
    assert len(d) == 174
    return bytes(x + 32 for x in d)


def new_code(records, panel=21):
    d = [panel >> 6, panel & 63, 51, 0, 19, 18, 23, 6, 15, 0, 7, 0, 12, 0b000101, 0b001010, 1, 0,
         0, len(records)]
    for r in records:
        d += r
    return bytes(x + 32 for x in d)


def xxtea_encipher(plain, key):
    def words(data, include_length):
        n = (len(data) + 3) // 4
        padded = data + b"\0" * (4 * n - len(data))
        w = list(struct.unpack("<%dI" % n, padded)) if n else []
        if include_length:
            w.append(len(data))
        return w

    v = words(plain, True)
    k = words(key[:16].ljust(16, b"\0"), False)
    n = len(v)
    rounds, total, z = 6 + 52 // n, 0, v[n - 1]
    mask = 0xFFFFFFFF
    while rounds > 0:
        rounds -= 1
        total = (total + 0x9E3779B9) & mask
        e = (total >> 2) & 3
        for p in range(n):
            y = v[(p + 1) % n]
            mx = ((((z >> 5) ^ (y << 2) & mask) + ((y >> 3) ^ (z << 4) & mask)) & mask) ^ (
                ((total ^ y) + (k[(p & 3) ^ e] ^ z)) & mask)
            v[p] = (v[p] + mx) & mask
            z = v[p]
    return base64.b64encode(struct.pack("<%dI" % n, *v))


def qstring(s):
    if s is None:
        return struct.pack(">I", 0xFFFFFFFF)
    raw = s.encode("utf-16-be")
    return struct.pack(">I", len(raw)) + raw


def result_blob(items):
    out = struct.pack(">i", len(items))
    for name, low, high, unit, rlow, rhigh, value in items:
        out += qstring(name) + struct.pack(">dd", low, high) + qstring(unit)
        out += struct.pack(">ddd", rlow, rhigh, value)
    return out


def id_frame(body):
    length = len(body) + 1
    summed = bytes([length >> 8, length & 0xFF]) + body
    check = 0
    for b in summed:
        check ^= b
    return bytes.fromhex("aaaaaa9669") + summed + bytes([check])


def id_answer(data):
    """A module's answer written as it is (length byte + bytes)."""
    assert 0 < len(data) <= 255
    return bytes([len(data)]) + data


def id_event(kind, parameter=0, chunk=None):
    """An event of the card line: 0 silence, 1 own answer, 2 framed chunk,
    3 framed chunk as a whole text block, 4 split, 5 start again, 6 reopen."""
    out = b"\x00" + bytes([kind + 7 * parameter])
    if chunk is not None:
        out += bytes([len(chunk)]) + chunk
    return out


def crc16_modbus(data):
    crc = 0xFFFF
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def bt_frame(payload, crc_ok=True):
    """Start byte, big-endian payload length, payload, CRC-16/MODBUS low byte first."""
    body = bytes([0xFC, len(payload) >> 8, len(payload) & 0xFF]) + payload
    crc = crc16_modbus(body) ^ (0 if crc_ok else 0x0101)
    return body + bytes([crc & 0xFF, crc >> 8])


def bt_request(name, code):
    return json.dumps({"RequestName": name, "cCode": code}).encode()


def board_frame(cmd, value):
    f = bytes([0xFC, cmd, value >> 8, value & 0xFF])
    return f + bytes([sum(f) & 0xFF])


def reads(*chunks):
    """The 747 harness's input: each read of the line a length byte and its bytes."""
    out = b""
    for chunk in chunks:
        for at in range(0, max(len(chunk), 1), 255):
            part = chunk[at:at + 255]
            out += bytes([len(part)]) + part
    return out


def card_record():
    rec = bytearray(b" \0" * 128)
    def put(at, text):
        raw = text.encode("utf-16-le")
        rec[at:at + len(raw)] = raw
    put(0, "\u5f20\u4e09")
    put(30, "1")
    put(36, "19900615")
    put(122, "110101199006150011")
    return bytes(rec)


def cloud(word, fields=b""):
    return qstring(word) + fields


def dsr(name=b"Li", birth=b"19800101", sex=b"F"):
    m = (b"MSH|^~\\&|LIS||||20260315||DSR^Q03|CTL1|P|2.3.1\rMSA|AA|1\rDSP|1||ID-" + name
         + b"|||\rDSP|3||" + name + b"|||\rDSP|4||" + birth + b"|||\rDSP|5||" + sex
         + b"|||\rDSP|15||inpatient|||\rDSP|26||serum|||\rDSP|28||ICU\r")
    return b"\x0b" + m + b"\x1c\x0d"


def update(age=b"33", sex=b"Male", time=b"1773450000", name=b"Wang"):
    return (b'MSG_M_UPDATEHEAD{"name":"' + name + b'","sex":"' + sex + b'","age":"' + age
            + b'","machineid":"M00001","chkdatetime":' + time + b"}END")


def mqtt(header, body):
    n, length = len(body), b""
    while True:
        b = n % 128
        n //= 128
        length += bytes([b | (0x80 if n else 0)])
        if not n:
            return bytes([header]) + length + body


def broker_writes(*steps):
    """The cloudsession broker's input: each bytes item one write (a length
    byte, then the bytes), each int an event (0 broker closes, 1 the log-in's
    answer stays away, 2 the instrument ends the session)."""
    out = b""
    for step in steps:
        if isinstance(step, int):
            out += b"\x00" + bytes([step])
        else:
            assert 0 < len(step) < 256
            out += bytes([len(step)]) + step
    return out


def usb_database(rows):
    import sqlite3
    import tempfile
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "db.db3")
        db = sqlite3.connect(path)
        db.execute("create table PanelChkResult(panelid int,panellot char(6),panelindex int,"
                   "chkdatetime datetime,versionsoft varchar(5),errcode int,name varchar(20),"
                   "id varchar(20),age int,sex varchar(10),division varchar(40),office "
                   "varchar(40),sampletype varchar(10),result blob,valid int)")
        blob = result_blob([("GLU", 3.9, 6.1, "mmol/L", 0, 30, 5.2)])
        for panel, time, age in rows:
            db.execute("insert into PanelChkResult (panelid,panellot,panelindex,chkdatetime,name,"
                       "age,result,valid) values(?,'U1',1,?,'Wang',?,?,1)",
                       (panel, time, age, blob))
        db.commit()
        db.close()
        with open(path, "rb") as f:
            return f.read()


# The names the file harnesses pick by number (harness_remotefiles.cpp); one
# past the last takes the input's first line.
PACKAGE = "ORBEXA_VK7_EN_9.9.9.9_0123456789ABCDEF0123456789ABCDEF.7z"
NAMES = ["secrets.ini", "./secrets.ini", "VantorialK7", "VantorialK7_old", "Tollwick",
         "tool.bin", "Vantorial_kill.sh", "new.sh", ".update-staging/notes.txt",
         ".update-staging/new.txt", "database.db3", "database.db3-journal", "link.txt", "prog",
         "TmpData/../secrets.ini", "notes.txt", "TmpData/run.dat", "p.pob", "new.txt",
         "wifipasswd.ini", PACKAGE, "VantorialK7_arm_en.7z", "Vantorial_FPGA.7Z", "version.xml",
         "factoryrestore.mark", "fastboot.user", "new.user", "Setting.ini", "Setting.ini.bak",
         "CfgSetting.ini", "qt.conf", "config.bin", "machineid.json", "Vantorial_747.hex",
         "office.json"]
CLOUD_WORDS = ["list", "fetch", "put", "delete", "time"]
# A received Setting.ini whose kept keys begin with a slash (QSettings reads
# them unnormalised), and one with keys that only begin like kept ones.
SLASH_KEYS = (b"[Update]\n/soft=9.9.9.9\n[server]\n/main=203.0.113.9\n[device]\n/deviceID=K7EVIL0042\n"
              b"[Hardware]\n/FPGA=2\n[launcher]\n/startwindow=1\n"
              b"[Engineering]\n/consolebroker=203.0.113.9\n[update/]\nsoft=9.9.9.9\n")
# A received Setting.ini whose LIS and wired addresses are judged.
ADDRESS_KEYS = (b"[net]\nip=192.168.1.300\nport=80\n[eth0]\nip=10.0.0.7\ndhcp=0\n"
                b"[Language]\nlanguagetype=2\n")
NEAR_KEYS = (b"[Hardware]\nFPGAnote=2\n[device]\ndeviceIDnote=x\n[Engineering]\n"
             b"consolebroker=203.0.113.9\nconsoleport=1884\nconsolebrokernote=x\n")


def console_file(name, write=False, content=b"", raw=False):
    """First byte: bit 0 the code (65 read, 66 write), bit 1 raw, the bits above the name."""
    if raw:
        return bytes([2 | write]) + name
    return bytes([NAMES.index(name) << 2 | write]) + content


RUN_CODES = [81, 82, 83, 86, 125]


def console_run(code, body=b""):
    """A raw request whose bits above the raw bit pick a run code."""
    return bytes([(RUN_CODES.index(code) + 1) << 2 | 2]) + body


def cloud_remote(word, name=None, content=b"", instrument=True):
    pick = NAMES.index(name) if name is not None else len(NAMES)
    return bytes([CLOUD_WORDS.index(word) | (8 if instrument else 0), pick]) + content


def stored_hash(password, rounds=10000, salt=bytes(range(16))):
    import hashlib
    key = hashlib.pbkdf2_hmac("sha256", password.encode(), salt, rounds, 32)
    return ("pbkdf2-sha256$%d$%s$%s" % (rounds, salt.hex(), key.hex())).encode()


def project(lines):
    return "\r\n".join(lines).encode("utf-8") + b"\r\n"


def shipped_project(name):
    path = os.path.join(HERE, "..", "..", "src", "resources", "VORIKA_Project", name)
    with open(path, "rb") as f:
        return f.read()


def update_list(version, digest):
    items = b"".join(b'<item key="%s" value="%s"/>' % (k, v) for k, v in [
        (b"version_zh", version), (b"version_en", version), (b"md5_zh", digest), (b"md5_en", digest)])
    hw = b'<item key="version" value="%s"/><item key="md5" value="%s"/>' % (version, digest)
    return (b"<Vantorial2><K7soft>" + items + b"</K7soft><H7471>" + hw + b"</H7471><FPGA1>" + hw
            + b"</FPGA1><FPGA_LA>" + hw + b"</FPGA_LA></Vantorial2>")


def http_answer(status, reason=b"OK", headers=(), body=b"", length=True):
    head = b"HTTP/1.1 %d %s\r\n" % (status, reason)
    if length:
        head += b"Content-Length: %d\r\n" % len(body)
    for h in headers:
        head += h + b"\r\n"
    return head + b"\r\n" + body


# The update server harness's fetches: the list's packages, the cloud's, the list.
FETCHES = ["soft", "h747", "fpga", "cloud", "list"]
# The local part's sizes and its recorded size, as harness_update.cpp numbers them.
PARTS = [0, 16, 100, 1000]
RECORDED = ["none", "part", "less", "more"]


def server_input(fetch, answer=b"", part=0, recorded="none", hold=False, path=b""):
    first = FETCHES.index(fetch) | PARTS.index(part) << 3 | RECORDED.index(recorded) << 5
    return bytes([first | (0x80 if hold else 0), len(path)]) + path + answer


def changelog_package():
    """A program package holding its release notes, made by 7za when there is one."""
    import shutil
    import subprocess
    import tempfile
    if not shutil.which("7za"):
        return b"7z\xbc\xaf\x27\x1c"
    with tempfile.TemporaryDirectory() as d:
        notes = os.path.join(d, "changelog.json")
        with open(notes, "w") as f:
            json.dump({"EN": {"version": "99.0.0.1", "changes": ["faster start"]}}, f)
        os.utime(notes, (1773450000, 1773450000))
        subprocess.run(["7za", "a", "-t7z", "-mtm=off", "-mtc=off", "-mta=off", "-bso0", "-bsp0",
                        os.path.join(d, "p.7z"), notes], check=True)
        with open(os.path.join(d, "p.7z"), "rb") as f:
            return f.read()


def wlan_segment(data):
    if len(data) < 255:
        return bytes([len(data)]) + data
    return b"\xff" + struct.pack(">H", len(data)) + data


class Wlan:
    """Steps of the wlanpeer harness: the supplicant's answers and events, the link's operations."""
    SCAN, AUTO, CLOUD, OPEN, TAKE_OVER = b"\x02", b"\x03", b"\x06", b"\x07", b"\x08"

    @staticmethod
    def answer(text):
        return b"\x00" + wlan_segment(text)

    @staticmethod
    def event(text):
        return b"\x01" + wlan_segment(text)

    @staticmethod
    def connect(index, password=b""):
        return b"\x04" + wlan_segment(bytes([index]) + password)

    @staticmethod
    def dhcp_ends(code):
        return b"\x05" + wlan_segment(bytes([code & 0xFF]))

    @staticmethod
    def remove(selection):
        return b"\x09" + wlan_segment(selection)

    @staticmethod
    def set_param(network, field, quote, value):
        """field: 0 ssid, 1 psk, 2 key_mgmt, 3 priority, 4 password, 5 scan_ssid."""
        return b"\x0a" + wlan_segment(bytes([network, field << 1 | quote]) + value)

    @staticmethod
    def wep_key(key):
        return b"\x0b" + wlan_segment(key)

    # The WLAN list screen's scan, the connect time-out, the supervision, the
    # daemon's start and the program's end.
    SCREEN_SCAN, TIMEOUT, SUPERVISION, INIT, TERMINATE = b"\x0c", b"\x0d", b"\x0e", b"\x0f", b"\x10"


def bss(ssid, level, flags=b"[WPA2-PSK-CCMP][ESS]", freq=b"2412", n=0, extra=b""):
    return (b"id=%d\nbssid=02:00:00:00:01:%02x\nfreq=%s\nbeacon_int=100\ncapabilities=0x0411\n"
            b"qual=0\nnoise=0\nlevel=%d\ntsf=0000000000000000\nage=3\n%sflags=%s\nssid=%s\n"
            % (n, n, freq, level, extra, flags, ssid))


def wlan_seeds():
    w = Wlan
    results = w.event(b"<3>CTRL-EVENT-SCAN-RESULTS ")
    associated = w.event(b"<3>CTRL-EVENT-CONNECTED - Connection to 02:00:00:00:01:00 completed "
                         b"[id=0 id_str=]")
    lost = w.event(b"<3>CTRL-EVENT-DISCONNECTED bssid=02:00:00:00:01:00 reason=3 "
                   b"locally_generated=1")
    # The operator's connect: scan, pick, associate, lease, cloud session, loss.
    manual = (b"\x02" + w.answer(b"OK\n") + w.SCAN
              + w.answer(bss(b"Lab", 40)) + w.answer(bss(b"Ward 3", 50, b"[WPA-PSK-TKIP][WPA2-PSK-CCMP][ESS]", n=1))
              + w.answer(bss(b"Lab", 50, b"[WPA2-PSK-TKIP][ESS]", b"2437", 2)) + w.answer(b"FAIL\n")
              + results + w.connect(0, b"labpass1") + associated + w.dhcp_ends(0) + w.CLOUD + lost)
    # An automatic run while the WLAN is in use, in the aging output mode:
    # saved networks seen (WEP and WPA2 enterprise), a lease refused; then a
    # scan without any network and four without a saved one.
    automatic = (b"\x04" + w.AUTO + w.answer(bss(b"Lab", 30, b"[WEP][ESS]"))
                 + w.answer(bss(b"Ward 3", 45, b"[WPA2-EAP-CCMP][ESS]", n=1))
                 + w.event(b"CTRL-EVENT-SCAN-RESULTS ") + associated + w.dhcp_ends(1)
                 + w.AUTO + results + w.SCAN
                 + (w.answer(bss(b"Other", 60)) + w.answer(b"FAIL\n") + results) * 4)
    # Names in UTF-8, GBK and with escapes, levels clamped, an answer the
    # library takes for an event, one past what is read of an answer; then
    # a raw 64-digit key and an open network.
    long_ie = b"ie=" + b"30" * 1100 + b"\n"
    names = (b"\x02" + w.SCAN
             + w.answer(bss(b"\\xe5\\xae\\x9e\\xe9\\xaa\\x8cLab", -62))
             + w.answer(b"<2>CTRL-EVENT-BSS-ADDED 1 02:00:00:00:01:01")
             + w.answer(bss(b"\\xd1\\xa7\\xd0\\xa3", 70, b"[ESS]", b"5180", 1))
             + w.answer(bss(b"Caf\\xe9 \\\"x\\\\ \\t", 40, b"[WEP][ESS]", n=2))
             + w.answer(bss(b"Far", 20, n=3, extra=long_ie))
             + w.answer(bss(b"\\x01", 200, b"[WPA-EAP-TKIP]", n=4))
             + w.answer(b"IFNAME=wlan0 <3>CTRL-EVENT-SCAN-STARTED ") + w.answer(b"")
             + results + w.connect(0, b"0123456789abcdef" * 4) + w.connect(1) + w.connect(2, b"0a1b2c3d4e")
             + w.connect(3, b"x" * 63))
    # A supplicant that refuses: the attach, scans never answered until the
    # give-up, a PING answered wrong, no network id, odd events, bad selections.
    refusing = (b"\x01" + w.TAKE_OVER + w.answer(b"FAIL\n") + w.SCAN
                + w.answer(b"FAIL-BUSY\n") + w.SCAN + w.SCAN + w.SCAN + w.SCAN + w.SCAN
                + w.TAKE_OVER + w.answer(b"PANG\n") + w.OPEN
                + w.event(b"<3CTRL-EVENT-CONNECTED ") + w.event(b"<3>CTRL-EVENT-CONNECTED")
                + w.answer(b"OK\n") + w.answer(b"FAIL\n") + w.connect(0, b"pw")
                + w.remove(b"3:abc") + w.remove(b"all") + w.remove(b"bogus") + w.dhcp_ends(0)
                + w.event(b"<3>CTRL-EVENT-TERMINATING ") + w.TAKE_OVER + w.answer(b"OK\n") + w.OPEN)
    # While the cellular link is in use: settings answered and refused, WEP
    # keys, the screen's scan of a name that reads as GBK and as Latin-1, an
    # association, the time-out, the supervision's run, restarts and the end.
    cellular = (b"\x01" + w.OPEN + w.set_param(0, 1, 1, b"labpass1") + w.answer(b"FAIL\n")
                + w.set_param(3, 3, 0, b"5") + w.set_param(0, 4, 1, b"p" * 300)
                + w.wep_key(b"0a1b2c3d4e") + w.wep_key(b"ab;c!") + w.wep_key(b"")
                + w.SCREEN_SCAN + w.answer(bss(b"a\\xc4\\xe3", 50, b"[WPA-PSK-CCMP][ESS]"))
                + results + w.connect(0, b"wardpass") + associated + w.TIMEOUT + w.SUPERVISION
                + w.INIT + w.INIT + w.TERMINATE)
    return [manual, automatic, names, refusing, cellular, b"", b"\x02\x02\x01\x00"]


class Modem:
    """The modemline harness's input: module and ports, then operations, each
    followed by the modem's answers to the commands it brings."""
    INIT, ICCID, CSQ = b"\x00", b"\x01", b"\x02"
    OK, ERROR, CME, CUT = 0, 1, 2, 3
    SILENCE, OWN = b"\x00\x00", b"\x00\x01"

    @staticmethod
    def setup(module=0, ports=0x0f):
        """module: 0 MU709s, 1 U9300C, 2-4 ZTE, 5 EC200S, 6 unknown ids; ports: bits
        0-3 ttyUSB0-3 listed, 0x10 listed in reverse, 0x20 the highest has no device."""
        return bytes([module, ports])

    @staticmethod
    def answer(text, ending=0):
        return bytes([len(text)]) + text + bytes([ending])

    @staticmethod
    def split(first, rest):
        return b"\x00\x02" + bytes([len(first)]) + first + rest

    @staticmethod
    def repeat(times, answer):
        return bytes([0, 3 | (times - 2) << 2]) + answer

    @staticmethod
    def burst(port, data):
        return b"\x03" + bytes([port, len(data)]) + data


def modem_seeds():
    m = Modem
    iccid = b"\r\n^ICCID: 89860117851014783481\r\n"
    csq = lambda n: b"\r\n+CSQ: %d,99\r\n" % n
    return [
        # Start, then two polls: the answers as the module gives them.
        m.setup() + m.INIT + m.answer(iccid) + m.CSQ + m.answer(csq(18)) + m.CSQ
        + m.answer(csq(25)),
        # ERROR and +CME ERROR on the first ports, the answer on the next.
        m.setup(2, 0x07) + m.INIT + m.answer(b"\r\n", m.ERROR) + m.answer(b"\r\n", m.CME)
        + m.answer(b"\r\n+ZGETICCID: 8986011785101478348F\r\n") + m.CSQ
        + m.answer(b"\r\n", m.ERROR) + m.answer(csq(7)),
        # Silence on every port, then a cut answer and a late good one.
        m.setup(5, 0x0f) + m.INIT + m.SILENCE * 4 + m.CSQ + m.SILENCE
        + m.answer(b"\r\n+CSQ: 1", m.CUT) + m.answer(csq(12)),
        m.setup(0, 0x03) + m.ICCID + m.answer(b"\r\n^ICCID: 8986", m.CUT)
        + m.answer(b"\r\n^ICCID: 898601178510147834", m.CUT) + m.CSQ
        + m.answer(b"\r\n+CSQ: 9,", m.CUT) + m.SILENCE,
        # Noise before the line, a NUL before it, only NULs, a second answer.
        m.setup(1, 0x0f) + m.CSQ + m.answer(b"\xff\xfe~~garbage\r\n+CSQ: 12,99\r\n")
        + m.CSQ + m.answer(b"\x00\r\n+CSQ: 12,99\r\n") + m.answer(b"\x00" * 16)
        + m.answer(b"\r\n+CSQ: 5,99\r\n\r\nOK\r\n\r\n+CSQ: 9,99\r\n")
        + m.ICCID + m.answer(b"\xa0\r\n+CCID: \x0089860117851014783481\r\n")
        + m.answer(b"\r\n+CCID: 89860117851014783481\r\n\r\n+CCID: 1234\r\n"),
        # Past what the link reads: the line early and late in a long answer.
        m.setup(3, 0x01) + m.CSQ + m.repeat(6, m.answer(b"\r\n+CSQ: 3,99\r\n" + b"." * 200))
        + m.CSQ + m.repeat(9, m.answer(b"#" * 150)) + m.ICCID
        + m.answer(b"~" * 255, m.CUT),
        # A split answer, and one whose final code comes in its own write.
        m.setup(4, 0x0c) + m.CSQ + m.split(b"\r\n+CSQ: 2", m.answer(b"3,99\r\n")) + m.ICCID
        + m.split(b"\r\n+ZGETICCID: 89860117", m.answer(b"851014783481\r\n"))
        + m.CSQ + m.split(csq(30), m.answer(b"\r\n")),
        # What the modem sent while the port was closed is no answer.
        m.setup() + m.burst(0, b"\r\n+CSQ: 7,99\r\n\r\nOK\r\n") + m.burst(1, iccid + b"\r\nOK\r\n")
        + m.CSQ + m.SILENCE + m.answer(b"\r\n", m.ERROR) + m.OWN + m.INIT + m.SILENCE
        + m.answer(b"\r\n", m.ERROR) + m.SILENCE + m.SILENCE,
        # Out of range, none known, one number, three numbers, a sign, blanks.
        m.setup(0, 0x0f) + m.CSQ + m.answer(b"\r\n+CSQ: 45,99\r\n") + m.CSQ
        + m.answer(b"\r\n+CSQ: 99,99\r\n") + m.CSQ + m.answer(b"\r\n+CSQ: 18\r\n")
        + m.answer(b"\r\n+CSQ: 18,99,1\r\n") + m.answer(b"\r\n+CSQ: -3,99\r\n")
        + m.answer(b"\r\n+CSQ:  +014 ,99\r\n") + m.CSQ + m.answer(b"\r\n+CSQ: 00000000031,0\r\n"),
        # ICCIDs too long, lower case, with blanks, not hex, without the blank.
        m.setup(5, 0x0f) + m.ICCID + m.answer(b"\r\n+QCCID: 89860117851014783481ABC\r\n")
        + m.answer(b"\r\n+QCCID: 8986011785101478348f\r\n") + m.ICCID
        + m.answer(b"\r\n+QCCID:  \t8986 \r\n") + m.ICCID + m.answer(b"\r\n+QCCID: 89G6\r\n")
        + m.answer(b"\r\n+QCCID:8986\r\n") + m.answer(b"\r\n+QCCID: \r\n") + m.OWN,
        # The list: unknown ids, no port, reversed with a device missing.
        m.setup(6, 0x0f) + m.INIT + m.CSQ,
        m.setup(0, 0x00) + m.INIT + m.CSQ,
        m.setup(1, 0x3a) + m.INIT + m.answer(b"\r\n+CCID: 1\r\n") + m.CSQ + m.SILENCE
        + m.answer(csq(0)),
        b"", b"\x00",
    ]


def seeds():
    r1, r2 = record(), record(0, 9, 26, 4, 8, (33, 5), (1, 2), 0b010100)
    old = old_code([r1, r2])
    new = new_code([r1, r2])
    wrapped = xxtea_encipher(new, PANEL_KEY)
    assert crc16_modbus(b"123456789") == 0x4B37
    old_text, wrapped_text = old.decode("latin-1"), wrapped.decode("ascii")
    yield "oldcode", [old, old_code([r1]), old[:100]]
    yield "newcode", [new, new_code([]), new_code([r1] * 3, panel=20)]
    yield "decipher", [wrapped, b"false_false", b"\x0a" + PANEL_KEY + wrapped]
    yield "readergrammar", [b"\x00HEAD" + old + b"END", b"\x00START" + wrapped + b"LAST",
                            b"\x03  0012345\r\n", b"\x04" + bytes.fromhex("02000001003331") + b"42",
                            b"\x00HEAD" + old[:90] + b"\xff" + old[90:] + b"END",
                            b"\x05" + bytes.fromhex("02000001003331") + b"123456\r\n",
                            b"\x05123456\r\n", b"\x03\xff12\xff3456\r\n",
                            b"\x00HEADVK7A00000000000001END", b"\x00HEADVK7A0000000\x0100000END"]
    yield "idcard", [id_frame(b"\x00\x00\x90"), id_frame(b"\x00\x00\x9f"),
                     id_frame(b"\x00\x00\x90" + b"\0" * 4 + card_record()),
                     id_frame(b"\x00\x00\x90")[:6] + b"\xff" + id_frame(b"\x00\x00\x90")[6:],
                     card_record()]
    # The card line: a head byte (port number * 8 + adapter list form), then
    # the module's answers in the order of the commands.
    ok, found = id_frame(b"\x00\x00\x90"), id_frame(b"\x00\x00\x9f\x00\x00\x00\x00")
    chosen = id_frame(b"\x00\x00\x90" + b"\x00" * 8)
    text = b"\x00\x00\x90\x01\x00\x04\x00" + card_record()[:248]
    bad = ok[:-1] + bytes([ok[-1] ^ 0x5a])
    yield "idcardline", [
        b"\x00",  # the module's own answers: a whole read
        b"\x08" + id_answer(id_frame(b"\x00\x00\x90")) + id_answer(ok) + id_answer(found)
        + id_answer(chosen) + id_event(3, 7, text),
        b"\x00" + id_answer(ok) + id_answer(bad) + id_event(5) + id_answer(ok),  # wrong checksum
        b"\x00" + id_answer(ok) + id_answer(ok) + id_answer(found)
        + id_event(2, 0, b"\x00\x00\x90" + card_record()[:100]),  # a read too short
        # Read answers around the length that just holds the text block.
        *[b"\x00" + id_event(1) * 3 + id_event(3, p, text) for p in range(0, 8)],
        b"\x00" + id_answer(b"\x00" * 11) + id_event(0) + id_answer(b"\x00" * 40),  # zero bytes, silence
        b"\x00" + id_event(1) + id_answer(ok + ok),  # a second answer
        b"\x00" + id_event(1) + id_answer(b"\x01\xaa\x55\x96\x69" + ok),  # noise before a frame
        b"\x00" + id_event(1) + id_answer(b"\xaa" + ok),  # four AA bytes
        b"\x00" + id_event(1) + id_answer(bytes.fromhex("aaaaaa966900020000") + ok),  # length 2
        b"\x00" + id_event(1) + id_answer(ok * 20),  # a burst
        b"\x00" + id_event(4, 5) + id_answer(ok) + id_event(4, 0) + id_event(1)
        + id_event(4, 20) + id_event(1),  # split answers
        # Each status a command may fail with.
        b"\x00" + id_event(1) + id_answer(id_frame(b"\x00\x00\x91")) + id_event(1)
        + id_answer(id_frame(b"\x00\x00\x80")) + id_event(1) + id_answer(id_frame(b"\x00\x00\x81"))
        + id_event(1) * 3 + id_answer(id_frame(b"\x00\x00\x41")),
        b"\x00" + id_event(1) * 2 + id_event(5) + id_event(1) * 4,  # started again mid-way
        b"\x00" + id_event(1) * 2 + id_answer(ok[:7]) + id_event(6) + id_event(1)
        + id_answer(ok[7:]) + id_event(1) * 3,  # reopened with half a frame read
        b"\x00" + id_answer(ok + found + bytes.fromhex("aaaaaa9669010f")),  # left over after the open
        *[bytes([(i * 8 + v) & 0xFF]) for v, i in ((1, 3), (2, 31), (3, 1), (4, 0), (5, 0),
                                                    (6, 2), (7, 4))],
    ]
    # Every reply the board sends, zero bytes included: each status of the
    # download (D0 = 0), the speed falling to 0, the drawer state 0.
    replies = [(0x10, 0x0000), (0x12, 0x0101), (0x13, 0x0101), (0x14, 0x0101), (0x15, 0x0100),
               (0x17, 0x0101), (0x19, 0x0102), (0x1A, 1200), (0x1A, 1201), (0x1A, 0),
               (0x1B, 0x0050), (0x1D, 0x0130), (0x22, 0x0003), (0x25, 0x0101), (0x31, 3700),
               (0x33, 0x0100), (0x33, 0x0301), (0x33, 0x0901), (0x34, 3700), (0x35, 3650),
               (0x36, 3710), (0x3E, 0xFF38), (0x43, 0x0200), (0x43, 0x0701), (0x45, 0x0001),
               (0x45, 0x0000), (0x81, 0x0100), (0xA1, 0x0102), (0xE3, 0x0155), (0xF1, 0xAA55),
               (0xF1, 0x5A5A)] + [(0xF2, d1) for d1 in range(6)] + [(0xF2, 0x0101)]
    every_reply = b"".join(board_frame(c, v) for c, v in replies)
    assert b"\0" in every_reply
    yield "link747", [reads(board_frame(0x19, 1200) + board_frame(0x34, 3700)),
                      reads(board_frame(0xA0, 0x0102) + b"\xfc\x34"),
                      reads(b"\xfc\xfc" + board_frame(0x35, 1), b"\x00" * 4),
                      reads(every_reply),
                      reads(every_reply[:7], every_reply[7:9], b"", every_reply[9:]),
                      reads(board_frame(0x1A, 0x1000), board_frame(0x1A, 0)[:3],
                            board_frame(0x1A, 0)[3:] + board_frame(0xF2, 0x0004)
                            + board_frame(0xF2, 0x0004) + board_frame(0xF2, 0x0005)),
                      reads(b"\xfc\x1a\x00\x00\x16" + board_frame(0x45, 0), b"\xff" * 300),
                      reads(b"\xfc\x1a\x04\xb0\x00" + board_frame(0x34, 3700)),
                      # A firmware download: handshakes, its rows taken, then done; one
                      # sent again and refused; one the board never answers.
                      reads(*[board_frame(0xF1, 0xAA55)] * 4 + [board_frame(0xF2, d1) for d1 in
                                                                 (1, 2, 1, 1, 5)]),
                      reads(board_frame(0xF2, 3), *[board_frame(0xF1, 0xAA55)] * 4,
                            board_frame(0xF2, 3), board_frame(0xF2, 4), board_frame(0xF2, 4)),
                      b"\x00" * 301]
    yield "hexfile", [b":020000040000FA\r\n:0400000001020304F2\r\n:00000001FF\r\n",
                      b":0400000001020304F3\r\n:00000001FF\r\n",
                      b":020000040000FA\r\n:00000001FF\r\n:0400000001020304F2\r\n"]
    yield "configbin", [json.dumps({"ir": 1200, "cuv": 800, "xdelay": 5, "ad340": 32,
                                    "ad405": 32, "ad450": 32, "ad505": 32, "ad546": 32,
                                    "ad600": 32, "ad630": 32, "ad700": 32, "ad800": 32,
                                    "p12v": 12000, "n12v": 12000, "agnd": 0,
                                    "machineid": "VK7A00001"}).encode(),
                        b'{"ir": "12x"}', b"[]"]
    yield "settingsfile", [b"[device]\ndeviceID=VK7A00001\n[Print]\nautoprint=1\n"
                           b"[Unit]\nunittype=1\n[Language]\nlanguagetype=1\n",
                           b"[McuCfg]\nwl340=32\nwl405=3##1#2#3#\n", b"[a\n=\\x00\n"]
    yield "linefile", [b"GanGong\nALT\n$$mix\n", b"\xef\xbb\xbfline one\r\nline two\r\n"]
    yield "taglist", [b"3##10#20#30#", b"1##", b"##255#256#-1#"]
    yield "resultblob", [result_blob([("K+", 3.5, 5.5, "mmol/L", 1.5, 10, 4.25),
                                      ("ALT", 0, 40, "U/L", 0, 1000, 31)]),
                         result_blob([]), bytes.fromhex("7fffffff00000000")]
    ages = {"adult": {"K+": ["mmol/L", 3.5, 5.3], "ALT": ["U/L", 7, 40]},
            "children": {"K+": ["mmol/L", 3.4, 4.7], "GLU": ["mmol/L", 3.3, 5.6]}}
    inverted = {"adult": {"ALT": ["U/L", 40, 7]}, "children": {}}
    yield "referencerange", [json.dumps({"male": {"adult": {"K+": ["mmol/L", 3.5, 5.3]},
                                                  "children": {}},
                                         "female": {"adult": {"ALT": ["U/L", 7, 40]}}}).encode(),
                             b'{"male": 3}', b"{",
                             json.dumps({"male": ages, "female": ages, "other": ages,
                                         "kept": 1}).encode(),
                             json.dumps({"male": ages, "female": inverted, "other": ages}).encode(),
                             json.dumps({"male": ages, "female": ages,
                                         "other": {"adult": {"K+": [5, "x"]},
                                                   "children": []}}).encode()]
    confirm = struct.pack(">ii", 1773450000, 7) + qstring("L1") + struct.pack(">i", 3)
    # First byte: the link (its value modulo 3: 0 PC, 1 Bluetooth, 2 LIS), the chunk size above
    # its two low bits.
    yield "resultlink", [b"\x00" + dsr(), b"\x05" + dsr(sex=b"X") + dsr(birth=b"soon"),
                         b"\x00" + update() + update(age=b"-5") + update(time=b"99999999999"),
                         b"\x01MSG_CONNECTMSG_ERGODICMSG_M_TIMESTAMP_1773450000_1773536400",
                         b"\x02" + dsr(b"Li\x01Si"),
                         b"\x09\x0bMSH|^~\\&|LIS|||||ACK^R01|1|P\rMSA|AE|1\r\x1c\x0d",
                         b"\x01" + bt_frame(bt_request("QR", "HEAD" + old_text + "END"))
                         + b"MSG_CONNECT",
                         bytes([7 << 2]) + bt_frame(bt_request("QR", "START" + wrapped_text
                                                                   + "LAST")) + dsr()]
    yield "lisreply", [b"ReturnPatient=PatientInformation" + dsr(),
                       b"ReturnResult" + b"\x0bMSH|^~\\&|LIS|||||ACK^R01|7|P\rMSA|AA|7\r\x1c\x0d",
                       b"PatientInformation" + dsr(sex=b"robot")]
    yield "btframe", [bt_frame(bt_request("QR", "HEAD" + old_text + "END")),
                      b"\xfc\x00\x00\xfc\x03\xe8" + b"x" * 20, b"MSG_CONNECT\xfc",
                      bt_frame(bt_request("QR", "START" + wrapped_text + "LAST")),
                      b"noise" + bt_frame(bt_request("QR", "HEAD" + old_text[:100] + "END"))
                      + bt_frame(bt_request("Other", "x")) + bt_frame(b"[1, 2]"),
                      bt_frame(bt_request("QR", "START" + wrapped_text + "LAST"), False),
                      bt_frame(bt_request("QR", "START" + wrapped_text + "LAST"))[:-7]]
    yield "mqttpackets", [mqtt(0x20, b"\x00\x00"), mqtt(0x30, b"\x00\x03abc" + b"payload"),
                          mqtt(0x90, b"\x00\x01\x00") + mqtt(0xD0, b""),
                          b"\x30\xff\xff\xff\xff\x7f", b"\x32\x05\x00"]
    yield "cloudrecord", [cloud("CMD_CHKRESULT_SUCCESS", confirm),
                          cloud("CMD_CHKRESULT_SUCCESS", confirm[:-4]),
                          cloud("CMD_QCRESULT_SUCCESS", struct.pack(">i", 5) + qstring("D-1")),
                          cloud("CMD_PATIENTINFO", struct.pack(">i", 5) + b"x"),
                          cloud("CMD_MACHINEERRDATA", struct.pack(">i", 5)), b"\xff\xff\xff\xff",
                          # The cloud's other words that carry fields: the packages it offers,
                          # a temperature offset, a factory restore and a log taken.
                          cloud("CMD_MACHINEVERSIONS",
                                qstring("updates/" + PACKAGE.replace("9.9.9.9", "99.0.0.1"))
                                + qstring(PACKAGE.replace("VK7", "VMCU").replace("9.9.9.9", "142"))
                                + qstring(PACKAGE.replace("VK7", "VFPGA").replace("9.9.9.9", "33"))),
                          cloud("CMD_MACHINEVERSIONS", qstring(PACKAGE.replace("9.9.9.9", "1.0"))
                                + qstring(PACKAGE.replace("VK7", "VMCU").replace("9.9.9.9", "142"))
                                + qstring(None)),
                          cloud("CMD_MACHINEVERSIONS", qstring("x") + qstring("")
                                + qstring(PACKAGE.replace("VK7", "VFPGA").replace("9.9.9.9", "3.3"))),
                          cloud("CMD_MACHINEVERSIONS", qstring(PACKAGE)),
                          cloud("CMD_ADJUSTTEMP_SET", qstring("-0.35")),
                          cloud("CMD_ADJUSTTEMP_SET", qstring("1e300")),
                          cloud("CMD_RESTOREFAC", qstring("K7A000000000M00001") + qstring("guess")),
                          cloud("CMD_RESTOREFAC", qstring("")),
                          cloud("CMD_FILE_UPLOAD_TO_SERVER_SUCCESS", qstring("log.txt")),
                          # The words without fields, answered at once.
                          cloud("CMD_ROOTPATH"), cloud("CMD_PING"), cloud("CMD_ADJUSTTEMP_GET")]
    yield "wlanevents", [b"<3>CTRL-EVENT-CONNECTED - Connection to 02:00 completed",
                         b"freq=2412\nlevel=-62\nflags=[WPA2-PSK-CCMP][ESS]\nssid=Caf\\xc3\\xa9\n",
                         b"<3>CTRL-EVENT-DISCONNECTED bssid=02:00 reason=4\fssid=Lab \\\"2\\\"",
                         "Caf\u00e9 \"x\" \\".encode(), "\u4f60\u597d".encode("gbk"),
                         "GR\u00d6\u00dfE".encode("latin-1"), "\u00e9t\u00e9".encode("latin-1")]
    yield "modemlines", [b"usbserinfo:1.0 driver:2.0\n0: module:option name:\"GSM modem\" "
                         b"vendor:12d1 product:1c25 num_ports:1 port:1\n",
                         b"send (AT+CSQ^M)\nexpect (OK)\n+CSQ: 18,99^M\n"
                         b"+CREG: 2,1,\"1A2B\",\"C3D4E5\",7^M\nModem hangup\nConnection terminated\n",
                         b"+CSQ: 46,99^M\n+CREG: 2,1,\"ZZZZ\",\"C3\",7^M\n",
                         b"local  IP address 10.0.0.2\nremote IP address 10.0.0.1\n",
                         # The AT port's answers: an ICCID, a signal, an error, one cut short.
                         b"AT+CCID\r\r\n+CCID: 89860012345678901234\r\n\r\nOK\r\n",
                         b"AT^ICCID?\r\r\n^ICCID: 98680012345678901F2F\r\n\r\nOK\r\n",
                         b"AT+CSQ\r\r\n+CSQ: 18,99\r\n\r\nOK\r\n",
                         b"AT+ZGETICCID\r\r\nERROR\r\n", b"+QCCID: 8986\x01\xff\r\n+CSQ: 46,99\r",
                         b"+CSQ: 1\x008,99\r\n"]
    yield "officejson", [json.dumps(["Ward 3", "ICU"]).encode(), b'["a", 1, {}, "", null]',
                         b'{"offices": ["a"]}', b"[]", b"[\"x"]
    yield "wifipasswd", [b"[Global]\nwifiCount=1\n[Wifi-1]\nssid=Lab\npasswd=labpass1\n",
                         b"[Global]\nwifiCount=-1\n[Wifi-2147483647]\nssid=Lab\npasswd=x\n",
                         b"[Global]\nwifiCount=2147483647\n", b"[Wifi-\n=\x00",
                         b"[Global]\nwifiCount=1\n[Wifi-1]\nssid=Fuzz\npasswd=old\n"]
    yield "usbresults", [usb_database([(3, "2026-03-01T10:00:00", 365),
                                       ("x3", "yesterday", -7)]),
                         usb_database([(4, "2026-03-02T10:00:00", -1)])[:4096], b"SQLite format 3\x00"]
    accepted, refused = mqtt(0x20, b"\x00\x00"), mqtt(0x20, b"\x00\x05")
    heard = mqtt(0x30, b"\x00\x04fuzz" + cloud("CMD_COMMUNICATION_SUCCESS"))
    yield "cloudsession", [
        broker_writes(accepted, mqtt(0x90, b"\x00\x01\x00"), heard, mqtt(0xD0, b""), 0),
        broker_writes(accepted, mqtt(0x32, b"\x00\x01t\x00\x07hi"), mqtt(0x50, b"\x00\x09"),
                      mqtt(0xB0, b"\x00\x02"), 2),
        broker_writes(refused, accepted, heard, 0),
        broker_writes(refused + accepted, accepted),
        broker_writes(mqtt(0x20, b"") + accepted, 1, accepted),
        broker_writes(mqtt(0x20, b"\x05"), 0, refused, 0, accepted),
        broker_writes(1, 1, 1, accepted),
        broker_writes(b"\x20", b"\x02\x00", b"\x00" + heard[:3], heard[3:]),
        broker_writes(heard, accepted, accepted, refused),
        broker_writes(b"\x20\xff\xff\xff\xff\x7f", accepted),
        broker_writes(b"\x30\x81\x80\x80\x01\x00", accepted),
        b"", b"\x00", b"\x05\x20\x02\x00\x00"]
    yield "panelrun", [b"{SETTEMP:37}{WISE:1}{SPEED:5500}{START:}{DELAY:3}{GEAR:3:1:2000:4500:450:50}"
                       b"{UC:4:1250:80}{SPEEDUP:1201}{SPEEDDOWN:1000}{SLOWDOWN:}{STOP:}",
                       b"{SPEED:1200}{START:}{SPEEDUP:1201}{PAUSE}{speed:100}{GEAR:1:1:1:1:1}{WISE:2}{STOP:}",
                       b"{SPEED:5500}{START:}{DELAY:600}{STOP:}",
                       b"{SPEED:3000}{GEAR:2:2:2000:4500:100:100}{DELAY:200}{STOP:}",
                       b"{UC:2:1250:3500}{DELAY:0}{STOP:}", b"{SETTEMP:50}{START:}", b"{SPEED:6376}",
                       b"{GEAR:255:1:100:200:65535:65535}", b"", b"SPEED:100 {{STOP}"]
    yield "panelscript", [b"{SETTEMP:37}{WISE:1}{SPEED:5500}{START:}{DELAY:60}{SPEED:1200}"
                          b"{GEAR:7:1:2000:4500:4500:500}{UC:40:1250:800}{SPEEDUP:1201}{STOP:}",
                          b"{DELAY:}{SPEED:-1}{:}{", b"HDL-C{DELAY:5}{STOP:}",
                          b"{SPEED:6375}{SPEEDUP:0}{SPEEDDOWN:25}{SETTEMP:49}{WISE:255}{DELAY:65535}"
                          b"{GEAR:255:0:6375:0:65535:0}{UC:0:6375:65535}{PAUSE}{DELAY:1}",
                          b"{SPEED:6376}", b"{SETTEMP:50}", b"{GEAR:7:1:2000:4500:4500:65536}",
                          b"{UC:40:6400:800}", b"{WISE:256}", b"{SPEEDDOWN:-25}", b"{GEAR:1:2}{SPEED}"]
    yield "versionxml", [b'<?xml version="1.0"?><Vantorial2><K7soft>'
                         b'<item key="version_zh" value="5.0.8.0"/>'
                         b'<item key="md5_zh" value="0123456789ABCDEF0123456789ABCDEF"/>'
                         b'<item key="ch" value="notes"/></K7soft>'
                         b'<H7471><item key="version" value="1.42"/></H7471>'
                         b'<FPGA_LA><item key="version" value="3.2"/></FPGA_LA></Vantorial2>',
                         b"<Vantorial2><K7soft>text<item/></K7soft></Vantorial2><Vantorial2/>",
                         b"<Vantorial2><K7soft><item key=\"version_zh\"",
                         update_list(b"99.0.0.0", b"0123456789abcdef0123456789ABCDEF"),
                         update_list(b"99.0.0.0", b"0123456789abcdef0123456789ABCDEF") + b" ",
                         update_list(b"9.x", b"0123456789abcdef0123456789ABCDEF"),
                         update_list(b"99.0.0.0", b"0123456789abcdef0123456789ABCDEG"),
                         update_list(b"99", b"no digest") + b" "]
    yield "changelog", [json.dumps({"ZH": {"version": "5.0.8.0", "changes": ["a", "b", "c"]},
                                    "EN": {"version": 5, "changes": [1, None, {"x": 1}]}}).encode(),
                        b'{"ZH": [], "EN": {"changes": "x"}}', b'{"ZH": {"changes": ['
                        ]
    body = bytes(range(32, 82))
    digest = b"0123456789ABCDEF0123456789ABCDEF"
    program = b"ORBEXA_VK7_EN_99.0.0.1_" + digest + b".7z"
    notes = changelog_package()
    yield "updateserver", [
        server_input("soft", http_answer(200, body=body)),
        server_input("soft", http_answer(206, b"Partial Content", [b"Content-Range: bytes 16-49/50"],
                                         body[16:]), part=16),
        server_input("h747", http_answer(206, b"Partial Content", [b"Content-Range: bytes 0-9/110"],
                                         body[:10]), part=100),
        server_input("fpga", http_answer(416, b"Range Not Satisfiable", [b"Content-Range: bytes */16"]),
                     part=16),
        server_input("soft", http_answer(416, b"Range Not Satisfiable", [b"Content-Range: bytes */999"]),
                     part=16),
        server_input("soft", part=16, recorded="part"),
        server_input("h747", http_answer(200, body=body), part=100, recorded="less"),
        server_input("fpga", http_answer(206, b"Partial Content", [b"Content-Range: bytes 100-149/1150"],
                                         body), part=100, recorded="more"),
        server_input("cloud", http_answer(200, body=notes, headers=[b"Content-Type: application/x-7z"]),
                     path=program),
        server_input("cloud", http_answer(206, b"Partial Content", [b"Content-Range: bytes 0-49/*"], body),
                     path=b"sub/ORBEXA_VMCU_EN_142_" + digest + b".7z"),
        server_input("cloud", http_answer(200, body=body), path=b"../ORBEXA_VFPGALA_EN_33_" + digest + b".7z"),
        server_input("cloud", http_answer(200, body=body), path=b"/" + program),
        server_input("cloud", http_answer(200, body=body), path=b"a/./" + program),
        server_input("cloud", http_answer(200, body=body), path=program.replace(b"99.0.0.1", b"9.x")),
        server_input("cloud", http_answer(200, body=body), path=program, part=16, recorded="part"),
        server_input("soft", http_answer(404, b"Not Found")),
        server_input("h747", http_answer(500, b"Server Error", body=b"down")),
        server_input("soft", http_answer(302, b"Found", [b"Location: http://127.0.0.1:1/x"])),
        server_input("fpga", http_answer(203, b"Non-Authoritative Information", body=body)),
        server_input("soft", hold=True),
        server_input("soft", http_answer(200, body=body)[:-40], hold=True),
        server_input("soft", http_answer(200, body=body, length=False)),
        server_input("soft", http_answer(200, headers=[b"Transfer-Encoding: chunked"], body=b"5\r\nabcde\r\n0\r\n\r\n",
                                         length=False)),
        server_input("soft", b"HELLO\r\n\r\n"),
        server_input("list", http_answer(200, body=update_list(b"99.0.0.0", digest))),
        server_input("list", http_answer(404, b"Not Found")),
        server_input("list", http_answer(203, b"Non-Authoritative Information", body=b"<Vantorial2/>")),
        server_input("list", http_answer(200, body=body)[:-10], hold=True)]
    package = b"Maker_VK7_EN_99.0.0.1_0123456789ABCDEF0123456789ABCDEF.7z"
    yield "consolefiles", [console_file("secrets.ini"), console_file("secrets.ini", True, b"x"),
                           console_file("link.txt"), console_file("TmpData/../secrets.ini"),
                           console_file("VantorialK7", True, b"#!/bin/sh\nreboot\n"),
                           console_file("Tollwick", True, b"x"), console_file("tool.bin", True),
                           console_file("database.db3", True, b"noise"),
                           console_file("database.db3-journal", True, b"noise"),
                           console_file(".update-staging/new.txt", True, b"x"),
                           console_file("new.sh", True, b"echo"),
                           console_file("new.txt", True, b"\x7fELF\x02\x01"),
                           console_file("notes.txt"), console_file("notes.txt", True, b"new notes"),
                           console_file("p.pob", True, project(["#P", "$$", "&A*0*5*29*6*8*1*2*3*4*0*0*0*0*0"])),
                           console_file(bytes([11]) + b"secrets.ini" + b"x", True, raw=True),
                           console_file(b"../secrets.ini\0", raw=True),
                           bytes([len(NAMES) << 2 | 1]) + b"TmpData/new.dat\nhello",
                           console_file("wifipasswd.ini"),
                           console_file(PACKAGE, True, b"7z\xbc\xaf\x27\x1c"),
                           console_file("factoryrestore.mark", True, b""),
                           console_file("new.user", True, b"x"),
                           console_file("Setting.ini", True,
                                        b"[Update]\nsoft=9.9.9.9\n[launcher]\nstartwindow=1\n"
                                        b"[server]\nmain=203.0.113.9\n[sound]\nvolume=3\n"),
                           console_file("CfgSetting.ini", True, b""),
                           console_file("qt.conf", True, b"[Paths]\nPlugins=/nonexistent\n"),
                           console_file("Vantorial_747.hex", True, b":00000001FF\n"),
                           console_file("office.json", True, b'["Ward A"]'),
                           console_file("Setting.ini", True, SLASH_KEYS),
                           console_file("Setting.ini", True, NEAR_KEYS),
                           console_file("Setting.ini", True, ADDRESS_KEYS),
                           console_run(81, b"p\0"), console_run(81, b"../p\0"), console_run(81, b"\0"),
                           console_run(82), console_run(83), console_run(86),
                           console_run(125, bytes([0, 0x04, 0xB0, 0, 10, 0, 5, 3])),
                           console_run(125, bytes([1, 0, 150, 0, 1, 0, 1, 2, 37])),
                           console_run(125, bytes([4, 0x02, 0x58, 0, 1, 0, 1, 9])),
                           console_run(125, bytes([2, 0, 150, 0, 0, 0, 5, 1])),
                           console_run(125, bytes([1, 2]))]
    yield "cloudremote", [cloud_remote("fetch", "secrets.ini"), cloud_remote("fetch", "link.txt"),
                          cloud_remote("list", "TmpData/run.dat", instrument=False),
                          cloud_remote("put", "VantorialK7", b"ab"),
                          cloud_remote("put", "notes.txt", b"#!/bin/sh"),
                          cloud_remote("put", "notes.txt", b"new"),
                          cloud_remote("put", ".update-staging/new.txt", b"x"),
                          cloud_remote("delete", "database.db3"),
                          cloud_remote("delete", "database.db3-journal"),
                          cloud_remote("delete", "prog"), cloud_remote("delete", "notes.txt"),
                          cloud_remote("time", content=struct.pack(">q", 1773450000000)),
                          cloud_remote("time", content=struct.pack(">q", 2200000000000)),
                          cloud_remote("time", content=struct.pack(">q", -(1 << 63))),
                          cloud_remote("time", content=struct.pack(">q", 0)),
                          cloud_remote("time", content=struct.pack(">q", 946684800000)),
                          cloud_remote("fetch", "wifipasswd.ini"),
                          cloud_remote("put", "VantorialK7_arm_en.7z", b"7z\xbc\xaf\x27\x1c"),
                          cloud_remote("put", "Vantorial_FPGA.7Z", b"7z"),
                          cloud_remote("put", "version.xml", b"<Vantorial2/>"),
                          cloud_remote("delete", "fastboot.user"),
                          cloud_remote("delete", "Setting.ini.bak"),
                          cloud_remote("put", "Setting.ini",
                                       b"[Update]\nsoft=9.9.9.9\n[Hardware]\nFPGA=2\n"),
                          cloud_remote("put", "qt.conf", b"[Paths]\nPlugins=/nonexistent\n"),
                          cloud_remote("put", "config.bin", b'{"machineid": "K7EVIL0042"}'),
                          cloud_remote("delete", "Setting.ini"),
                          cloud_remote("delete", "machineid.json"),
                          cloud_remote("put", "CfgSetting.ini", b""),
                          cloud_remote("put", "Vantorial_747.hex", b":00000001FF\n"),
                          cloud_remote("list", content=package + b"\n"),
                          cloud_remote("list", content=package.replace(b"99.0.0.1", b"99.x") + b"\n"),
                          cloud_remote("list", content=package.replace(b"0123456789ABCDEF0123", b"Z") + b"\n"),
                          cloud_remote("put", "Setting.ini", SLASH_KEYS),
                          cloud_remote("put", "Setting.ini", NEAR_KEYS),
                          cloud_remote("put", "Setting.ini", ADDRESS_KEYS.replace(b"300", b"30")),
                          # Announced packages without a line break: their versions are judged.
                          cloud_remote("list", content=PACKAGE.replace("9.9.9.9", "99.0.0.1").encode()),
                          cloud_remote("list", content=PACKAGE.replace("VK7", "VMCU").replace("9.9.9.9", "142").encode()),
                          cloud_remote("list", content=PACKAGE.replace("VK7", "VFPGA").replace("9.9.9.9", "33").encode()),
                          cloud_remote("list", content=PACKAGE.replace("VK7", "VFPGA").replace("9.9.9.9", "0").encode()),
                          cloud_remote("list", content=PACKAGE.replace("VK7", "VMCU").encode()),
                          cloud_remote("list", content=PACKAGE.replace("9.9.9.9", "1.0").encode()),
                          cloud_remote("list", content=PACKAGE.replace("9.9.9.9", "9.x").encode()),
                          cloud_remote("fetch", "notes.txt", instrument=False)]
    item = "ALB*0*5*29*6*8*10*60*98.72*1.315*0*0*0*0.03*0"
    yield "projectfile", [shipped_project("GanGong.pob"), shipped_project("XueAn_wholeblood.pob"),
                          shipped_project("DianJieZhi.pob"),
                          project(["#P", "$${DELAY:5}", "&" + item]),
                          project(["#P", "$$", "&ALB*0*5"]), project(["#P", "$$", "&*0*5*29*6*8*1*2*3*4*0*0*0*0*0"]),
                          project(["#P", "$$", "&" + item.replace("10*60", "inf*nan")]),
                          project(["#P", "$$"] + ["&" + item] * 30),
                          project(["# P ", "$$a*b*c", "&" + item.replace("ALB", " ALB ")])]
    yield "storedpassword", [b"bGFicGFzczE=\nlabpass1", b"bGFicGFzczE=\nlabpass2", b"AAAA\n", b"!!\n",
                             b"AAAA\nx", b"YWJj\x00ZA==\nabc", stored_hash("secret1") + b"\nsecret1",
                             stored_hash("secret1", 50505) + b"\nsecret1",
                             stored_hash("secret1").upper() + b"\nsecret1", b"pbkdf2-sha256$10000$zz$zz\n"]
    # Engineering console requests: code byte, then big-endian arguments.
    yield "consolerequest", [bytes([73, 0x14, 0x00, 0x80, 0x00, 0x90]),
                             bytes([74, 0x14, 0, 128, 0, 144, 0x23, 0, 100, 0, 110]),
                             bytes([76, 1, 0, 128, 4, 0, 144, 10, 5]),
                             bytes([70, 1, 0, 128, 4, 0, 144, 10]), bytes([39, 2]),
                             bytes([41]) + bytes(range(60, 69)), bytes([46, 0x01, 0x2C]),
                             bytes([4]), bytes([73, 0x14, 0x00]), bytes([125, 1, 2])]

    yield "wlanpeer", wlan_seeds()
    yield "modemline", modem_seeds()

def main():
    for name, inputs in seeds():
        folder = os.path.join(CORPUS, name)
        os.makedirs(folder, exist_ok=True)
        for i, data in enumerate(inputs):
            with open(os.path.join(folder, "seed-%02d" % i), "wb") as f:
                f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
