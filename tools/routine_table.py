"""Reads the routine table, include/zintu/routines.h, for the build (the names of OpenBLAS's
routines), the tools and the tests written in Python (the reference twins' declarations, the
export check).

    routine_table.py KIND [PATH]   prints the names of the rows of one kind as a CMake list

    rows(path) -> [Row(kind, shape, family, name, types)]

kind is "ROUTINE" (a routine of the library with its forwarder family), "OPENBLAS_ROUTINE" (the
same, taken from OpenBLAS), "SUPPORT_ROUTINE" (a routine of the library without forwarder; family
None) or "FORWARDER" (one more family forwarding to the routine of an earlier row); types is the
list of type arguments as written.
"""
import collections
import os
import re
import sys

Row = collections.namedtuple("Row", "kind shape family name types")

DEFAULT_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "include", "zintu",
                            "routines.h")

_ROW = re.compile(r"ZINTU_(ROUTINE|OPENBLAS_ROUTINE|SUPPORT_ROUTINE|FORWARDER)\((.*)\)$")


def rows(path=DEFAULT_PATH):
    out = []
    with open(path) as f:
        for line in f:
            m = _ROW.match(line.strip())
            if not m:
                continue
            kind, args = m.group(1), [a.strip() for a in m.group(2).split(",")]
            if kind == "SUPPORT_ROUTINE":
                out.append(Row(kind, args[0], None, args[1], args[2:]))
            else:
                out.append(Row(kind, args[0], args[1], args[2], args[3:]))
    if not out:
        raise SystemExit(f"no rows in the routine table {path}")
    return out


def routine_names(path=DEFAULT_PATH, kinds=("ROUTINE", "OPENBLAS_ROUTINE", "SUPPORT_ROUTINE")):
    """The names of the routines of the given kinds, in table order, each once."""
    names = []
    for row in rows(path):
        if row.kind in kinds and row.name not in names:
            names.append(row.name)
    return names


if __name__ == "__main__":
    print(";".join(routine_names(*sys.argv[2:3], kinds=(sys.argv[1],))), end="")
