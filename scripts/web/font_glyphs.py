#!/usr/bin/env python3
"""Prints every character the game can show: printable ASCII (numbers, key
names, typed text) and every other character found in a string literal of
the program's sources. The browser build keeps only these glyphs of its
fonts.   font_glyphs.py SOURCE_DIR > glyphs.txt"""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
skip = {"tests", "bench", "build", "scripts", ".git"}
literal = re.compile(r'u8?"((?:[^"\\\n]|\\.)*)"|"((?:[^"\\\n]|\\.)*)"')
chars = {chr(c) for c in range(32, 127)}
for path in sorted(root.rglob("*")):
    if path.suffix not in (".cpp", ".h") or not path.is_file():
        continue
    if any(part in skip or part.startswith("build") for part in path.relative_to(root).parts):
        continue
    text = path.read_text(encoding="utf-8", errors="replace")
    for m in literal.finditer(text):
        chars.update(ch for ch in (m.group(1) or m.group(2) or "") if ord(ch) >= 127)
chars.discard("\ufffd")
sys.stdout.write("".join(sorted(chars)))
