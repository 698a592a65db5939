#!/usr/bin/env python3
"""Build the archive of reference twins.

Takes the netlib reference BLAS archive (and the few LAPACK routines the library keeps twins of),
renames every routine `name_` to `name_reference_` and writes one static archive.  The option test,
the error reporter and the complex magnitudes are left out and unrenamed, so the twins call the
library's `lsame_`, `scabs1_`, `dcabs1_` and OpenBLAS's `xerbla_`.  The CBLAS layer is dropped.
"""
import argparse
import os
import subprocess
import sys
import tempfile

KEEP = {"lsame_", "xerbla_", "xerbla_array_", "scabs1_", "dcabs1_"}
DROP_MEMBERS = {"lsame.o", "xerbla.o", "xerbla_array.o", "scabs1.o", "dcabs1.o"}
LAPACK_MEMBERS = ["csymv.o", "zsymv.o", "csyr.o", "zsyr.o", "crot.o", "zrot.o"]


def run(*cmd, cwd=None):
    return subprocess.run(cmd, cwd=cwd, check=True, capture_output=True, text=True).stdout


def wanted(member):
    if member in DROP_MEMBERS or member.startswith("cblas_"):
        return False
    return not member.endswith("sub.o")  # the CBLAS function-to-subroutine shims


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--ar", required=True)
    ap.add_argument("--nm", required=True)
    ap.add_argument("--objcopy", required=True)
    ap.add_argument("--blas", required=True)
    ap.add_argument("--lapack", required=True)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()

    with tempfile.TemporaryDirectory() as tmp:
        blas_dir = os.path.join(tmp, "blas")
        lapack_dir = os.path.join(tmp, "lapack")
        os.makedirs(blas_dir)
        os.makedirs(lapack_dir)
        members = [m for m in run(a.ar, "t", a.blas).split() if wanted(m)]
        run(a.ar, "x", os.path.abspath(a.blas), *members, cwd=blas_dir)
        run(a.ar, "x", os.path.abspath(a.lapack), *LAPACK_MEMBERS, cwd=lapack_dir)
        objects = [os.path.join(blas_dir, m) for m in members]
        objects += [os.path.join(lapack_dir, m) for m in LAPACK_MEMBERS]

        renames = {}
        for line in run(a.nm, "--defined-only", "-g", *objects).splitlines():
            parts = line.split()
            if len(parts) == 3 and parts[2].endswith("_") and parts[2] not in KEEP:
                renames[parts[2]] = parts[2][:-1] + "_reference_"
        if "dgemm_" not in renames:
            sys.exit("reference BLAS archive holds no dgemm_: " + a.blas)
        mapfile = os.path.join(tmp, "map")
        with open(mapfile, "w") as f:
            for old, new in sorted(renames.items()):
                f.write(f"{old} {new}\n")
        for obj in objects:
            run(a.objcopy, "--redefine-syms=" + mapfile, obj)
        if os.path.exists(a.out):
            os.remove(a.out)
        run(a.ar, "rcs", a.out, *objects)


if __name__ == "__main__":
    main()
