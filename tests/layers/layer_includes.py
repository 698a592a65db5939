#!/usr/bin/env python3
"""Every include of the library's sources keeps the layer order of docs/architecture.md: a file may
include files of its own layer and of the layers below it, never of a layer above. The order is the
table under "## Layers" of that page, bottom row first; each row names its folders (with a closing
slash) and files in backquotes in its second column (`SRC/` stands for
libraries/central/blas/SRC/), and a file belongs to the row whose path is the longest prefix of
its own. In a row of families (its layer's name ends in "families") each path is one family, and
a file of one family never includes a file of another. Includes resolve as the compiler resolves
them: the including file's folder first (quoted includes), then the include path of its object
library. Prints each include against the order and each file that lies in no row, and exits 1 when
there is one.

usage: layer_includes.py SOURCE_ROOT
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
LAYERS_HEADING = "## Layers"
SRC = "libraries/central/blas/SRC/"
SOURCES = (".h", ".cpp", ".S", ".inc")


def layer_table(page: pathlib.Path):
    """The rows of the layer table, bottom first: (layer name, [path prefixes])."""
    lines = page.read_text().splitlines()
    start = lines.index(LAYERS_HEADING)
    rows = []
    for line in lines[start + 1:]:
        if line.startswith("## "):
            break
        if not line.startswith("|") or set(line) <= set("|-: "):
            continue
        cells = [c.strip() for c in line.strip("|").split("|")]
        paths = [p.replace("SRC/", SRC, 1) if p.startswith("SRC/") else p for p in re.findall(r"`([^`]+)`", cells[1])]
        if paths:
            rows.append((cells[0], paths))
    return rows


def main() -> int:
    root = pathlib.Path(sys.argv[1]).resolve()
    rows = layer_table(root / "docs" / "architecture.md")
    prefixes = sorted(((p, i) for i, (_, paths) in enumerate(rows) for p in paths), key=lambda t: -len(t[0]))

    def place_of(path: pathlib.Path):
        # (layer, path of the row that holds it): a folder (written with a closing slash) holds
        # everything below it; a file only itself.
        rel = path.relative_to(root).as_posix()
        return next(((i, p) for p, i in prefixes if (rel.startswith(p) if p.endswith("/") else rel == p)),
                    (None, None))

    public, kernels = root / "include", root / "kernels"
    frame_path = [public, root / "libraries", root / "libraries/central/common", root / SRC, kernels, root]
    faults = []
    units = sorted(p for top in ("include", "kernels", "targets", "libraries")
                   for p in (root / top).rglob("*") if p.suffix in SOURCES)
    for unit in units:
        own, own_path = place_of(unit)
        if own is None:
            faults.append(f"{unit.relative_to(root)} lies in no layer of the table")
            continue
        search_path = [public, kernels] if unit.is_relative_to(kernels) else frame_path
        for number, line in enumerate(unit.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quoted, name = m.group(1) == '"', m.group(2)
            search = ([unit.parent] if quoted else []) + search_path
            found = next((d / name for d in search if (d / name).is_file()), None)
            if found is None:
                continue  # a system header or a generated one
            other, other_path = place_of(found.resolve())
            where = f"{unit.relative_to(root)}:{number}: {rows[own][0]}"
            if other is not None and other > own:
                faults.append(f"{where} includes {found.resolve().relative_to(root)} of {rows[other][0]}, "
                              f"a layer above it")
            elif other == own and other_path != own_path and rows[own][0].endswith("families"):
                faults.append(f"{where}: {own_path} includes {found.resolve().relative_to(root)} of "
                              f"{other_path}, another family of its layer")
    print("\n".join([*faults, f"{len(units)} files checked against {len(rows)} layers, "
                                f"{len(faults)} includes against the order"]))
    return int(bool(faults))


sys.exit(main())
