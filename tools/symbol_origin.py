#!/usr/bin/env python3
"""Checks from a GNU ld map file which input file defines each given symbol.

    symbol_origin.py MAP ARCHIVE_NAME SYMBOL...

Exits 1 (and names the culprit) when a symbol is not defined by a member of ARCHIVE_NAME.

    symbol_origin.py --map MAP --library libzintu.a --openblas-member M.o ... \
                     --openblas SYMBOL... --own SYMBOL... \
                     [--allow-missing SYMBOL...]

Prints where each symbol comes from and exits 1 unless: every --openblas symbol is defined by one
of the library's --openblas-member members; every --own symbol by another member of the library;
and no member of OpenBLAS's own archive is linked. --allow-missing symbols may be absent from the map.
"""
import argparse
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


def split_origin(where):
    """'path/libx.a(member.o)' -> ('libx.a', 'member.o'); a plain object -> (path, None)."""
    m = re.match(r"^(?:.*/)?([^/(]+)\((.+)\)$", where or "")
    return (m.group(1), m.group(2)) if m else (where, None)


def check_split(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("--map", required=True)
    ap.add_argument("--library", required=True)
    ap.add_argument("--openblas-member", action="append", default=[])
    ap.add_argument("--openblas", nargs="*", default=[])
    ap.add_argument("--own", nargs="*", default=[])
    ap.add_argument("--allow-missing", nargs="*", default=[])
    a = ap.parse_args(argv)
    groups = [("openblas", a.openblas), ("library", a.own)]
    found = origins(a.map, {s for _, names in groups for s in names})
    problems = []
    for group, names in groups:
        for s in names:
            where = found.get(s)
            archive, member = split_origin(where)
            print(f"{s:28s} {group:9s} <- {where}")
            if where is None:
                if s not in a.allow_missing:
                    problems.append(f"{s}: not in the link map")
                continue
            from_library = archive == a.library
            from_openblas_part = from_library and member in a.openblas_member
            if group == "openblas" and not from_openblas_part:
                problems.append(f"{s}: expected from {a.library}({'|'.join(a.openblas_member)})")
            elif group == "library" and not (from_library and not from_openblas_part):
                problems.append(f"{s}: expected from the library's own members")
    with open(a.map, errors="replace") as f:
        for line in f:
            if "libopenblas" in line:
                problems.append("OpenBLAS's own archive is part of the link: " + line.strip())
                break
    for line in problems:
        print("PROBLEM: " + line)
    return 1 if problems else 0


def main():
    if sys.argv[1].startswith("--"):
        sys.exit(check_split(sys.argv[1:]))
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
