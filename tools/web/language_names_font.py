#!/usr/bin/env python3
"""Cuts from the CJK face the few glyphs the language list needs to name Chinese, Japanese and
Korean in their own scripts, so a browser page can pack them (a few kB) and download the whole
face (20 MB) only for a player who reads one of those languages.

Usage: language_names_font.py LANGUAGES_CPP CJK_FACE OUT_FONT
"""
import re
import subprocess
import sys

languages_cpp, face, out = sys.argv[1:4]
# Each entry reads {"Name", "Shown", ...}: the shown names, in their own scripts.
shown = re.findall(r'\{"[^"]+", "([^"]+)"', open(languages_cpp, encoding="utf-8").read())
glyphs = sorted({c for name in shown for c in name if 0x1100 <= ord(c) <= 0xD7AF or 0xF900 <= ord(c) <= 0xFFEF})
if not glyphs:
    sys.exit(f"{languages_cpp}: no Chinese, Japanese or Korean language names found")
# Face 2 of Noto Sans CJK's collection is the Simplified Chinese one; every name reads right in it.
subprocess.run(["pyftsubset", face, "--font-number=2", "--text=" + "".join(glyphs), "--output-file=" + out],
               check=True)
