#!/usr/bin/python3
# A LIS on loopback for the network link: an MLLP server (python3-hl7's
# hl7.mllp) that parses every message it is sent and answers results with an
# ACK^R01 (AA, AE, or nothing, as told).
#
# stdout, one JSON object a line: {"port": n} once listening, then per
# connection {"connected": clients}, and per message {"type": MSH-9,
# "id": MSH-10, "msa": [MSA-1, MSA-2], "raw": hex, "obx": [[OBX-3..OBX-6], ...]}.
# stdin, one command a line, each confirmed by {"done": n} once it took effect:
#   answer AA|AE|none     how results are answered from now on
#   once AA|AE|none       how the next result only is answered
#   ackid echo|fixed      MSA-2 names the message's MSH-10, or is always "1"
#                         (a LIS that takes every control id to be "1")
#   segments cr|crlf|lf   how the segments of its answers end (HL7 says CR; many
#                         a LIS writes CR LF)
#   push <hex>            raw bytes to every connected instrument
#   delay <ms>            answers to results leave that late (a slow LIS)
#   extra <hex>           raw bytes after the next answer to a result (MLLP: on
#                         the stream; HTTP: in that reply's body), e.g. a command word
# With --http it is the LIS of the HTTP form binding instead: each post is one
# message (its body is reported as {"post": n, "body": hex, "at": s} on
# arrival and {"replied": n, "at": s} when answered); "RequestName=Connect" is
# answered "ReturnConnect", a result post "ReturnResult" and its ACK^R01.
# A post left unanswered reports {"aborted": n, "at": s} when the instrument
# closes its connection.
#   orders <hex>          framed DSR^Q03 messages added to the next result reply
#   patientdelay <ms>     answers to worklist orders ("ReturnPatient=") are replied that late
#   pad <n>               n more bytes in every result reply (an oversized reply)
#   silent on|off         posts are taken and never answered
#   close on|off          result posts are taken (reported as messages) and the
#                         connection closed without a reply: {"closed": n, "at": s}
import argparse
import asyncio
import binascii
import http.server
import json
import select
import socket
import sys
import threading
import time

import hl7
import hl7.mllp

clients = []
state = {"answer": "AA", "once": [], "count": 0, "commands": 0, "ackid": "echo",
         "orders": b"", "delay": 0, "extra": b"", "segments": "\r", "patientdelay": 0, "pad": 0, "silent": False, "close": False,
         "posts": 0}
lock = threading.Lock()


def say(obj):
    with lock:
        sys.stdout.write(json.dumps(obj, ensure_ascii=False) + "\n")
        sys.stdout.flush()


def field(message, segment, n):
    try:
        return str(message.segment(segment)[n])
    except (KeyError, IndexError):
        return ""


def ack(kind, control_id):
    if state["ackid"] == "fixed":
        control_id = "1"
    state["count"] += 1
    now = time.strftime("%Y%m%d%H%M%S")
    segments = [
        "MSH|^~\\&|LIS||K7||%s||ACK^R01|L%d|P|2.3.1" % (now, state["count"]),
        "MSA|%s|%s|%s|||0|" % (kind, control_id,
                               "Message accepted" if kind == "AA" else "Error"),
    ]
    return "".join(s + state["segments"] for s in segments).encode("gb2312")


def report(block):
    """Reports one bare message; returns the ACK^R01 owed for it, or None."""
    message, kind, control_id = describe(block)
    if kind.startswith("ACK"):
        return None  # answers to our worklist orders are not answered
    answer = state["once"].pop(0) if state["once"] else state["answer"]
    return None if answer == "none" else ack(answer, control_id)


def describe(block):
    """Reports one bare message as parsed; returns it, its MSH-9 and its MSH-10."""
    message = hl7.parse(block.decode("gb2312"))
    kind = field(message, "MSH", 9)
    control_id = field(message, "MSH", 10)
    say({
        "type": kind,
        "id": control_id,
        "msa": [field(message, "MSA", 1), field(message, "MSA", 2)],
        "raw": binascii.hexlify(block).decode(),
        # Each result segment as parsed: OBX-3 to OBX-6 (item, ..., value, unit).
        "obx": [[str(seg[n]) if len(seg) > n else "" for n in range(3, 7)]
                for seg in message if str(seg[0]) == "OBX"],
    })
    return message, kind, control_id


def unframe(data):
    start, end = data.find(b"\x0b"), data.rfind(b"\x1c\x0d")
    return data[start + 1:end] if 0 <= start < end else b""


class FormHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        with lock:
            state["posts"] += 1
            n = state["posts"]
        say({"post": n, "body": binascii.hexlify(body).decode(), "at": time.time()})
        if state["silent"]:
            # Taken, never answered; reports when the instrument gives up on it.
            sock = self.connection
            deadline = time.time() + 600
            while time.time() < deadline:
                ready, _, _ = select.select([sock], [], [], 0.2)
                try:
                    if ready and not sock.recv(1, socket.MSG_PEEK):
                        break
                except OSError:
                    break
            say({"aborted": n, "at": time.time()})
            return
        if state["close"] and body.startswith(b"RequestName=UploadPanelResult&PanelResult="):
            # Stored as it came; the connection goes without a reply.
            describe(unframe(body))
            self.close_connection = True
            say({"closed": n, "at": time.time()})
            return
        reply = b"ok"
        if body == b"RequestName=Connect":
            reply = b"ReturnConnect"
        elif body.startswith(b"RequestName=UploadPanelResult&PanelResult="):
            answer = report(unframe(body))
            time.sleep(state["delay"] / 1000.0)
            reply = b"ReturnResult" + (b"\x0b" + answer + b"\x1c\x0d" if answer else b"")
            if answer:
                with lock:
                    extra, state["extra"] = state["extra"], b""
                reply += extra
            if state["orders"]:
                reply += b"PatientInformation" + state["orders"]
                state["orders"] = b""
            reply += b" " * state["pad"]
        elif body.startswith(b"ReturnPatient="):
            report(unframe(body))
            time.sleep(state["patientdelay"] / 1000.0)
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        try:
            self.wfile.write(reply)
            self.wfile.flush()
        except ConnectionError:
            return
        say({"replied": n, "at": time.time()})


async def serve(reader, writer):
    clients.append(writer)
    say({"connected": len(clients)})  # pushes reach it from now on
    try:
        while True:
            block = await reader.readblock()
            reply = report(block)
            if reply:
                extra, state["extra"] = state["extra"], b""
                # Later answers queue behind earlier ones: the order holds.
                asyncio.get_running_loop().call_later(
                    state["delay"] / 1000.0, answer_late, writer, reply, extra)
    except (asyncio.IncompleteReadError, ConnectionError):
        pass
    finally:
        if writer in clients:
            clients.remove(writer)
        writer.close()


def answer_late(writer, reply, extra):
    if writer.is_closing():
        return
    writer.writeblock(reply)
    if extra:
        writer.write(extra)


def command(line):
    words = line.split()
    state["commands"] += 1
    if words:
        apply(words)
    say({"done": state["commands"]})


def apply(words):
    if words[0] == "answer":
        state["answer"] = words[1]
    elif words[0] == "once":
        state["once"].append(words[1])
    elif words[0] == "ackid":
        state["ackid"] = words[1]
    elif words[0] == "segments":
        state["segments"] = {"cr": "\r", "crlf": "\r\n", "lf": "\n"}[words[1]]
    elif words[0] == "orders":
        state["orders"] = binascii.unhexlify(words[1])
    elif words[0] == "delay":
        state["delay"] = int(words[1])
    elif words[0] == "extra":
        state["extra"] = binascii.unhexlify(words[1])
    elif words[0] == "patientdelay":
        state["patientdelay"] = int(words[1])
    elif words[0] == "pad":
        state["pad"] = int(words[1])
    elif words[0] == "silent":
        state["silent"] = words[1] == "on"
    elif words[0] == "close":
        state["close"] = words[1] == "on"
    elif words[0] == "push":
        data = binascii.unhexlify(words[1])
        for w in list(clients):
            w.write(data)


async def main(port, standalone, http_mode):
    loop = asyncio.get_running_loop()
    if http_mode:
        httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), FormHandler)
        httpd.daemon_threads = True
        threading.Thread(target=httpd.serve_forever, daemon=True).start()
        server = httpd
        say({"port": httpd.server_address[1]})
    else:
        server = await hl7.mllp.start_hl7_server(serve, "127.0.0.1", port)
        say({"port": server.sockets[0].getsockname()[1]})
    done = loop.create_future()
    if standalone:
        await done  # answers AA until it is killed

    def read_stdin():
        for line in sys.stdin:
            loop.call_soon_threadsafe(command, line)
        loop.call_soon_threadsafe(done.set_result, None)

    threading.Thread(target=read_stdin, daemon=True).start()
    await done  # the test closed our stdin: stop
    if http_mode:
        server.shutdown()
    else:
        server.close()


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--standalone", action="store_true",
                        help="no commands on stdin; run until killed")
    parser.add_argument("--http", action="store_true",
                        help="the HTTP form binding instead of MLLP")
    args = parser.parse_args()
    asyncio.run(main(args.port, args.standalone, args.http))
