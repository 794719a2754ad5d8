#!/usr/bin/env python3
"""Writes the pinyin dictionary ziku from the Unicode Han database.

Characters: the GB 2312 set (the common simplified characters). Readings:
kHanyuPinlu (with its corpus counts), kMandarin and kXHC1983. Each line is the
character, its pinyin in a-z (u-umlaut as v) and the tone digit, ended by
CR LF; within one pinyin the most often written character comes first.

How often a character is written under a reading comes from the weights of
the simplified pinyin table of the rime-data-pinyin-simp package when it is
given: the spoken-word counts of kHanyuPinlu leave out names, so family names
such as 李 would sink behind rarer characters.
"""
import bz2
import sys
import unicodedata
from pathlib import Path

TONES = {"\u0304": "1", "\u0301": "2", "\u030c": "3", "\u0300": "4"}


def plain(reading):
    """ǚ -> ('nv', '3'): letters a-z with u-umlaut as v, and the tone digit."""
    letters, tone = [], ""
    for ch in unicodedata.normalize("NFD", reading.lower()):
        if ch in TONES:
            tone = TONES[ch]
        elif ch == "\u0308":
            if letters and letters[-1] == "u":
                letters[-1] = "v"
        elif "a" <= ch <= "z":
            letters.append(ch)
    return "".join(letters), tone


def fields(path, wanted):
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("U+"):
                code, key, value = line.rstrip("\n").split("\t", 2)
                if key in wanted:
                    yield chr(int(code[2:], 16)), key, value


def written_weights(path):
    """(char, pinyin) -> weight from a table of "char<TAB>pinyin<TAB>weight" lines."""
    weights = {}
    if not path:
        return weights
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) != 3 or len(parts[0]) != 1 or not parts[2].isdigit():
                continue
            key = (parts[0], parts[1])
            weights[key] = max(weights.get(key, 0), int(parts[2]))
    return weights


def main(unicode_dir, out_path, weights_path=None):
    base = Path(unicode_dir)
    written = written_weights(weights_path)
    gb = {}
    for ch, _, value in fields(base / "Unihan_OtherMappings.txt.bz2", {"kGB0"}):
        gb[ch] = int(value)
    freq = {}
    for ch, _, value in fields(base / "Unihan_DictionaryLikeData.txt.bz2", {"kFrequency"}):
        freq[ch] = int(value)

    readings = {}  # (char, pinyin) -> [count, tone]
    def add(ch, reading, count):
        if ch not in gb:
            return
        pinyin, tone = plain(reading)
        if not pinyin:
            return
        # nüe and lüe are typed as nue and lue as often as nve and lve.
        spellings = [pinyin] + ([pinyin[0] + "ue"] if pinyin in ("nve", "lve") else [])
        for spelling in spellings:
            entry = readings.setdefault((ch, spelling), [0, tone])
            if count > entry[0]:
                # kHanyuPinlu writes a neutral tone without a mark: keep the
                # dictionaries' tone then.
                entry[0], entry[1] = count, tone or entry[1]
            elif not entry[1]:
                entry[1] = tone

    for ch, key, value in fields(base / "Unihan_Readings.txt.bz2",
                                 {"kHanyuPinlu", "kMandarin", "kXHC1983"}):
        for item in value.split():
            if key == "kHanyuPinlu":
                reading, count = item.rstrip(")").split("(")
                add(ch, reading, int(count))
            elif key == "kXHC1983":
                add(ch, item.split(":")[-1], 0)
            else:
                add(ch, item, 0)

    def order(item):
        (ch, pinyin), (count, _) = item
        weight = written.get((ch, pinyin), written.get((ch, pinyin.replace("ve", "ue")), 0))
        return (pinyin, -weight, -count, freq.get(ch, 6), gb[ch])

    lines = [f"{ch}{pinyin}{tone}\r\n" for (ch, pinyin), (count, tone)
             in sorted(readings.items(), key=order)]
    out = Path(out_path)
    out.parent.mkdir(parents=True, exist_ok=True)
    tmp = out.with_suffix(".tmp")
    tmp.write_bytes("".join(lines).encode("utf-8"))
    tmp.replace(out)


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: make_ziku.py UNICODE_DIR OUTPUT [PINYIN_WEIGHTS]")
    main(sys.argv[1], sys.argv[2], sys.argv[3] if len(sys.argv) == 4 else None)
