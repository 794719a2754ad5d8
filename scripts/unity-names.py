#!/usr/bin/env python3
"""Checks the unity build: the sources CMake puts into one unity file must not
share a name of internal linkage (anonymous namespace, file-scope static or
const), nor leak a macro or a file-scope using-directive into the sources
after them. A clash of two such names either breaks the build or, worse,
quietly binds a call to the other file's overload.

    scripts/unity-names.py BUILD_DIR      (after cmake has configured it)

Prints each clash and exits 1 when there is one. A source that must keep its
name goes out of the unity files with SKIP_UNITY_BUILD_INCLUSION.
"""
import json
import pathlib
import re
import sys

IDENT = re.compile(r"[A-Za-z_]\w*")
KEYWORDS = {"const", "constexpr", "static", "inline", "volatile", "unsigned", "signed",
            "long", "short", "int", "char", "bool", "double", "float", "void", "auto",
            "struct", "class", "enum", "union", "typename", "template", "operator",
            "extern", "thread_local", "mutable", "noexcept", "override", "final"}


def strip(text):
    """Comments, string and character literals out; newlines kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            out.append("\n" * text.count("\n", i, n if j < 0 else j))
            i = n if j < 0 else j + 2
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            end = text.find(")" + m.group(1) + '"', i)
            out.append('""')
            i = n if end < 0 else end + len(m.group(1)) + 2
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def declared_name(stmt):
    """The name a namespace-scope statement declares, or None."""
    stmt = " ".join(stmt.split())
    if not stmt or stmt.startswith(("using namespace", "namespace", "friend", "static_assert", "extern \"\"")):
        return None
    stmt = re.sub(r"^template\s*<.*?>\s*", "", stmt)
    m = re.match(r"^(?:enum(?:\s+class)?|struct|class|union)\s+([A-Za-z_]\w*)", stmt)
    if m:
        return m.group(1)
    m = re.match(r"^using\s+([A-Za-z_]\w*)\s*=", stmt)
    if m:
        return m.group(1)
    m = re.match(r"^Q_GLOBAL_STATIC\w*\s*\(\s*[^,]+,\s*([A-Za-z_]\w*)", stmt)
    if m:
        return m.group(1)
    if stmt.startswith("typedef"):
        names = IDENT.findall(stmt)
        return names[-1] if names else None
    # Cut at the first '=' or '(' outside brackets: the name stands before it.
    depth = 0
    cut = len(stmt)
    for k, ch in enumerate(stmt):
        if ch in "<[":
            depth += 1
        elif ch in ">]":
            depth = max(0, depth - 1)
        elif depth == 0 and (ch == "(" or (ch == "=" and stmt[k - 1:k] != "operator"[-1:])):
            cut = k
            break
    head = stmt[:cut]
    if re.search(r"\boperator\s*\S*$", head):
        return None
    head = re.sub(r"\[.*$", "", head)
    names = [w for w in IDENT.findall(head) if w not in KEYWORDS]
    return names[-1] if names else None


def internal_names(path):
    """Names of internal linkage a source defines, its leaked macros and
    whether it has a file-scope using-directive."""
    text = strip(path.read_text(errors="replace"))
    macros, undefs = set(), set()
    lines = []
    for line in text.split("\n"):
        s = line.strip()
        m = re.match(r"#\s*define\s+([A-Za-z_]\w*)", s)
        if m:
            macros.add(m.group(1))
        m = re.match(r"#\s*undef\s+([A-Za-z_]\w*)", s)
        if m:
            undefs.add(m.group(1))
        lines.append("" if s.startswith("#") else line)
    text = "\n".join(lines)

    names = set()
    using = False
    # Each open brace: "ns" (named namespace or extern block), "anon", or "other".
    stack = []
    stmt = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        at_ns_scope = all(kind != "other" for kind in stack)
        if c == "{":
            s = "".join(stmt).strip()
            if at_ns_scope and re.fullmatch(r"namespace", s):
                stack.append("anon")
            elif at_ns_scope and (re.fullmatch(r"(inline\s+)?namespace\s+[\w:]+", s) or s.startswith("extern")):
                stack.append("ns")
            else:
                if at_ns_scope:
                    record(s, "anon" in stack, names)
                stack.append("other")
            stmt = []
        elif c == "}":
            if stack:
                kind = stack.pop()
                if kind != "other":
                    stmt = []
            if all(kind != "other" for kind in stack):
                stmt = []
        elif c == ";":
            if at_ns_scope:
                s = "".join(stmt).strip()
                if re.match(r"using\s+(namespace\b|[\w:]+::\w+$)", s):
                    using = True
                else:
                    record(s, "anon" in stack, names)
                stmt = []
        elif at_ns_scope:
            stmt.append(c)
        i += 1
    # Names this source takes from outside, not as a member or qualified.
    used = set(m.group(1) for m in re.finditer(r"(?<![\w.>:])\s*([A-Za-z_]\w*)", text)
               if not re.search(r"(\.|->|::)\s*$", text[max(0, m.start(1) - 3):m.start(1)]))
    return names, macros - undefs, using, used


def record(stmt, in_anon, names):
    flat = " ".join(stmt.split())
    if not flat:
        return
    internal = in_anon or re.match(r"^(static|const|constexpr)\b", flat) or \
        re.match(r"^(inline\s+)?(static|const|constexpr)\b", flat)
    if internal:
        name = declared_name(flat)
        if name:
            names.add(name)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    build = pathlib.Path(sys.argv[1])
    clashes = 0
    # The unity files the build compiles (an earlier configure may have left more).
    commands = json.loads((build / "compile_commands.json").read_text())
    current = sorted({pathlib.Path(c["file"]) for c in commands if "/Unity/unity_" in c["file"]})
    for unity in current:
        sources = [pathlib.Path(p) for p in re.findall(r'#include "([^"]+)"', unity.read_text())]
        owner = {}
        for k, src in enumerate(sources):
            if not src.exists():
                continue
            names, macros, using, used = internal_names(src)
            later = k < len(sources) - 1
            # An internal name of an earlier source is seen here too: a second
            # definition clashes, a use may bind to it instead of its own.
            for name in sorted(used & owner.keys()):
                print(f"{unity}: '{name}' of {owner[name]} (internal) reaches {src}, which names it too")
                clashes += 1
            for name in names:
                owner.setdefault(name, src)
            if later and macros:
                print(f"{unity}: {src} leaks the macros {', '.join(sorted(macros))} into the sources after it")
                clashes += 1
            if later and using:
                print(f"{unity}: {src} has a file-scope using-directive or using-declaration that reaches the sources after it")
                clashes += 1
    if clashes:
        print(f"{clashes} unity clashes: rename, or take the source out with SKIP_UNITY_BUILD_INCLUSION")
    return 1 if clashes else 0


if __name__ == "__main__":
    sys.exit(main())
