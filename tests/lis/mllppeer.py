#!/usr/bin/python3
# A LIS on loopback for the network link: an MLLP server (python3-hl7's
# hl7.mllp) that parses every message it is sent and answers results with an
# ACK^R01 (AA, AE, or nothing, as told).
#
# stdout, one JSON object a line: {"port": n} once listening, then per
# connection {"connected": clients}, and per message {"type": MSH-9,
# "id": MSH-10, "msa": [MSA-1, MSA-2], "raw": hex}.
# stdin, one command a line, each confirmed by {"done": n} once it took effect:
#   answer AA|AE|none     how results are answered from now on
#   once AA|AE|none       how the next result only is answered
#   push <hex>            raw bytes to every connected instrument
import argparse
import asyncio
import binascii
import json
import sys
import threading
import time

import hl7
import hl7.mllp

clients = []
state = {"answer": "AA", "once": [], "count": 0, "commands": 0}


def say(obj):
    sys.stdout.write(json.dumps(obj, ensure_ascii=False) + "\n")
    sys.stdout.flush()


def field(message, segment, n):
    try:
        return str(message.segment(segment)[n])
    except (KeyError, IndexError):
        return ""


def ack(kind, control_id):
    state["count"] += 1
    now = time.strftime("%Y%m%d%H%M%S")
    text = (
        "MSH|^~\\&|LIS||K7||%s||ACK^R01|L%d|P|2.3.1\r"
        "MSA|%s|%s|%s|||0|\r"
        % (now, state["count"], kind, control_id,
           "Message accepted" if kind == "AA" else "Error")
    )
    return text.encode("gb2312")


async def serve(reader, writer):
    clients.append(writer)
    say({"connected": len(clients)})  # pushes reach it from now on
    try:
        while True:
            block = await reader.readblock()
            message = hl7.parse(block.decode("gb2312"))
            kind = field(message, "MSH", 9)
            control_id = field(message, "MSH", 10)
            say({
                "type": kind,
                "id": control_id,
                "msa": [field(message, "MSA", 1), field(message, "MSA", 2)],
                "raw": binascii.hexlify(block).decode(),
            })
            if kind.startswith("ACK"):
                continue  # answers to our worklist orders are not answered
            answer = state["once"].pop(0) if state["once"] else state["answer"]
            if answer != "none":
                writer.writeblock(ack(answer, control_id))
                await writer.drain()
    except (asyncio.IncompleteReadError, ConnectionError):
        pass
    finally:
        if writer in clients:
            clients.remove(writer)
        writer.close()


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
    elif words[0] == "push":
        data = binascii.unhexlify(words[1])
        for w in list(clients):
            w.write(data)


async def main(port, standalone):
    loop = asyncio.get_running_loop()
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
    server.close()


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--standalone", action="store_true",
                        help="no commands on stdin; run until killed")
    args = parser.parse_args()
    asyncio.run(main(args.port, args.standalone))
