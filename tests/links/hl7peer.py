#!/usr/bin/python3
# An independent HL7 reader for the link tests: reads MLLP-framed messages
# (0x0B ... 0x1C 0x0D) from stdin, decodes each as GB2312, parses it with
# python3-hl7 and prints a JSON list: per message its segments, per segment
# its fields by number (field 0 the segment id), each field unescaped.
import json
import sys

import hl7

data = sys.stdin.buffer.read()
out = []
for chunk in data.split(b"\x0b")[1:]:
    end = chunk.find(b"\x1c\x0d")
    if end < 0:
        continue
    text = chunk[:end].decode("gb2312")
    message = hl7.parse(text)
    segments = []
    for segment in message:
        segments.append([message.unescape(str(field)) for field in segment])
    out.append(segments)
json.dump(out, sys.stdout, ensure_ascii=False)
