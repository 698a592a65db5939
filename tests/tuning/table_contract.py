#!/usr/bin/env python3
"""The contract between the list of targets and their tables (targets/targets.h, targets/records.h)
is kept by the compiler: a listed target without its table, or a table without an entry every table
must hold, stops the build with a message that names the target and the entry; a table that leaves
out only the entries the generic table alone must hold compiles.

Each case edits a copy of targets/ and compiles a unit that includes the list (syntax only).

usage: table_contract.py SOURCE_ROOT CXX
"""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

# The scratch target the cases add, last in the list.
NEW = "probecore"
NEW_INCLUDE = f'#include "targets/{NEW}/tuning.h"'


def add_to_list(targets: pathlib.Path, with_include: bool):
    """The scratch target becomes the last of the list (and its table is included after the others)."""
    path = targets / "targets.h"
    lines = path.read_text().splitlines()
    at = next(i for i, l in enumerate(lines) if l.startswith("#define ZINTU_TARGETS("))
    while lines[at].endswith("\\"):
        at += 1
    lines[at] += " \\"
    lines.insert(at + 1, f"    X({NEW}, {NEW}_machine_spec, ZINTU_QUILBY __VA_OPT__(, ) __VA_ARGS__)")
    if with_include:
        last = max(i for i, l in enumerate(lines) if re.match(r'#include "targets/\w+/tuning\.h"', l))
        lines.insert(last + 1, NEW_INCLUDE)
    path.write_text("\n".join(lines) + "\n")


def new_table(targets: pathlib.Path, leave_out=()):
    """The scratch target's table: tevane_m4's (which holds none of the entries the generic table
    alone must hold but its level-1 data cache), without that cache and without the entries named."""
    text = (targets / "tevane_m4" / "tuning.h").read_text().replace("tevane_m4", NEW)
    for entry in ("l1_data_bytes",) + tuple(leave_out):
        text, n = re.subn(r"(static constexpr [^;{=]*?\b)" + entry + r"\b", r"\g<1>" + entry + "_left_out", text, 1)
        assert n == 1, entry
    (targets / NEW).mkdir()
    (targets / NEW / "tuning.h").write_text(text)


def leave_out_of_generic(targets: pathlib.Path, entry: str):
    path = targets / "generic" / "tuning.h"
    text, n = re.subn(r"(static constexpr [^;{=]*?\b)" + entry + r"\b", r"\g<1>" + entry + "_left_out",
                      path.read_text(), 1)
    assert n == 1, entry
    path.write_text(text)


# (case, edit of the copy of targets/, the message the build stops with; None: it compiles)
CASES = [
    ("the tree as it stands", lambda t: None, None),
    ("a listed target without its table", lambda t: add_to_list(t, with_include=False),
     f"target {NEW} is in ZINTU_TARGETS, but its table targets/{NEW}/tuning.h is not included below the list"),
    ("a new table that leaves out what it may", lambda t: (add_to_list(t, True), new_table(t)), None),
    ("a new table without its double GEMM row", lambda t: (add_to_list(t, True), new_table(t, ["dgemm"])),
     f"the table of target {NEW} (targets/{NEW}/tuning.h) has no entry dgemm"),
    ("a new table without a member template", lambda t: (add_to_list(t, True), new_table(t, ["level2_dot_getter"])),
     f"the table of target {NEW} (targets/{NEW}/tuning.h) has no entry level2_dot_getter"),
    ("the generic table without an entry only it must hold",
     lambda t: leave_out_of_generic(t, "structured_blocks"),
     "the table of target generic (targets/generic/tuning.h) has no entry structured_blocks"),
]


def run(root: pathlib.Path, cxx: str, case):
    name, edit, message = case
    with tempfile.TemporaryDirectory() as tmp:
        tmp = pathlib.Path(tmp)
        shutil.copytree(root / "targets", tmp / "targets")
        edit(tmp / "targets")
        unit = tmp / "unit.cpp"
        unit.write_text('#include "targets/targets.h"\n')
        result = subprocess.run([cxx, "-std=c++20", "-fsyntax-only", f"-I{tmp}", f"-I{root / 'include'}",
                                 f"-I{root / 'kernels'}", str(unit)], capture_output=True, text=True)
    errors = [l for l in result.stderr.splitlines() if "error:" in l]
    if message is None:
        ok = result.returncode == 0
        got = "compiles" if ok else f"stops: {errors[:1]}"
    else:
        ok = result.returncode != 0 and bool(errors) and message in errors[0]
        got = f"stops: {errors[0].split('error: ', 1)[-1]}" if errors else "compiles"
    return ok, f"{'ok  ' if ok else 'FAIL'} {name}: {got}"


def main() -> int:
    root, cxx = pathlib.Path(sys.argv[1]).resolve(), sys.argv[2]
    with ThreadPoolExecutor(max_workers=2) as pool:
        results = list(pool.map(lambda c: run(root, cxx, c), CASES))
    for _, line in results:
        print(line)
    return 0 if all(ok for ok, _ in results) else 1


sys.exit(main())
