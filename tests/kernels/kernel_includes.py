#!/usr/bin/env python3
"""The kernels never include the frame: every #include of a file under kernels/ must resolve to a
file under kernels/ or include/ (the only include paths of the kernels' object library) or be a
system header. Prints each offending include and exits 1 when there is one.

usage: kernel_includes.py SOURCE_ROOT
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def main() -> int:
    root = pathlib.Path(sys.argv[1]).resolve()
    kernels, public = root / "kernels", root / "include"
    allowed = (kernels, public)
    # Where a frame header would be found by the library's other units.
    frame_dirs = [root / "libraries", root / "libraries/central/common", root / "libraries/central/blas/SRC",
                  root / "targets"]
    faults = []
    units = sorted(p for p in kernels.rglob("*") if p.suffix in (".h", ".cpp", ".S", ".inc"))
    for unit in units:
        for number, line in enumerate(unit.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quoted, name = m.group(1) == '"', m.group(2)
            close = '"' if quoted else ">"
            where = f"{unit.relative_to(root)}:{number}: #include {m.group(1)}{name}{close}"
            search = ([unit.parent] if quoted else []) + list(allowed)
            found = next((d / name for d in search if (d / name).is_file()), None)
            if found is not None:
                target = found.resolve()
                if not any(target.is_relative_to(d) for d in allowed):
                    faults.append(f"{where} resolves to {target.relative_to(root)}, outside kernels/ and include/")
            elif any((d / name).is_file() for d in frame_dirs):
                faults.append(f"{where} names a header of the frame")
            elif quoted:
                faults.append(f"{where} is found neither in kernels/ nor in include/")
    print("\n".join([*faults, f"{len(units)} kernel files checked, {len(faults)} includes of the frame"]))
    return int(bool(faults))


sys.exit(main())
