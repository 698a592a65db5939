#!/usr/bin/env python3
"""Checks from a GNU ld map file which input file defines each given symbol.

    symbol_origin.py MAP ARCHIVE_NAME SYMBOL...

Exits 1 (and names the culprit) when a symbol is not defined by a member of ARCHIVE_NAME.
"""
import re
import sys


def origins(map_path, symbols):
    found = {}
    current = None
    section_line = re.compile(r"^\s*(?:\.\S+)?\s+0x[0-9a-f]+\s+0x[0-9a-f]+\s+(\S+)$")
    symbol_line = re.compile(r"^\s+0x[0-9a-f]+\s+(\S+)$")
    with open(map_path, errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            m = section_line.match(line)
            if m:
                current = m.group(1)
                continue
            m = symbol_line.match(line)
            if m and m.group(1) in symbols and m.group(1) not in found:
                found[m.group(1)] = current
    return found


def main():
    map_path, archive, *symbols = sys.argv[1:]
    found = origins(map_path, set(symbols))
    bad = 0
    for s in symbols:
        where = found.get(s)
        ok = where is not None and f"{archive}(" in where
        print(f"{s}: {where}")
        bad |= not ok
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
