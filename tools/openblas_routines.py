#!/usr/bin/env python3
"""Take the routines the library offers from OpenBLAS out of its static archive.

    openblas_routines.py --ar AR --ld LD --objcopy OBJCOPY --nm NM --archive libopenblas.a
                         --routines OUT.o --xerbla OUT.o ROUTINE...

The routines are the ZINTU_OPENBLAS_ROUTINE rows of the routine table (include/zintu/routines.h),
which the build reads and passes on. Writes two relocatable objects that become members of
libzintu.a and part of libzintu.so:

  --routines  the named routines (strsm_, ...) with everything of OpenBLAS they need (drivers,
              kernels, its dispatch table, its initialiser), linked into one object in which only
              the named routines stay global: OpenBLAS's internal names, and its own copies of
              routines the library defines (dgemm_, lsame_ ...), become local and cannot clash.
              Its error reports go to the undefined xerbla_.
  --xerbla    OpenBLAS's argument-error reporter xerbla_ alone, weak, so a program may define its
              own; a program that only needs xerbla_ does not pull in the routines.

Fails when a routine is not defined by the result, or when the routines need anything but the
C and math libraries and xerbla_.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

# What the routines may still need after the link: the C library, sqrt, and xerbla_.
ALLOWED_UNDEFINED = re.compile(
    r"^(xerbla_|sqrtf?|__\w+_chk|__stack_chk_\w+|__errno_location|stderr|exit|abort|"
    r"f\w+|getauxval|getenv|malloc|free|calloc|realloc|mem\w+|mmap|munmap|perror|puts|printf|"
    r"str\w+|syscall|sched_yield|sysconf|get_nprocs\w*)$")


def run(*cmd, cwd=None):
    return subprocess.run(cmd, cwd=cwd, check=True, capture_output=True, text=True).stdout


def symbols(nm, obj, *flags):
    out = run(nm, *flags, obj)
    return {line.split()[-1]: line.split()[-2] for line in out.splitlines() if line.strip()}


def main():
    ap = argparse.ArgumentParser()
    for opt in ("ar", "ld", "objcopy", "nm", "archive", "routines", "xerbla"):
        ap.add_argument("--" + opt, required=True)
    ap.add_argument("names", nargs="+")
    a = ap.parse_args()

    with tempfile.TemporaryDirectory() as tmp:
        archive = os.path.join(tmp, "openblas.a")
        shutil.copyfile(a.archive, archive)
        run(a.ar, "x", archive, "xerbla.o", cwd=tmp)
        run(a.ar, "d", archive, "xerbla.o")  # the routines keep xerbla_ undefined

        linked = os.path.join(tmp, "linked.o")
        undefined = [f"--undefined={name}" for name in a.names]
        run(a.ld, "-r", "-d", "-o", linked, *undefined, archive)
        keep = os.path.join(tmp, "keep")
        with open(keep, "w") as f:
            f.write("\n".join(a.names) + "\n")
        run(a.objcopy, "--strip-debug", f"--keep-global-symbols={keep}", linked, a.routines)

        with open(keep, "w") as f:
            f.write("xerbla_\n")
        run(a.objcopy, "--strip-debug", f"--keep-global-symbols={keep}", "--weaken-symbol=xerbla_",
            os.path.join(tmp, "xerbla.o"), a.xerbla)

    defined = symbols(a.nm, a.routines, "-g", "--defined-only")
    missing = [n for n in a.names if defined.get(n) != "T"]
    if missing:
        sys.exit("OpenBLAS archive does not define: " + " ".join(missing))
    extra = sorted(set(defined) - set(a.names))
    if extra:
        sys.exit("unexpected global definitions: " + " ".join(extra))
    needs = sorted(s for s in symbols(a.nm, a.routines, "-u") if not ALLOWED_UNDEFINED.match(s))
    if needs:
        sys.exit("the OpenBLAS routines need more than the C library: " + " ".join(needs))
    if symbols(a.nm, a.xerbla, "-g", "--defined-only") != {"xerbla_": "W"}:
        sys.exit("OpenBLAS's xerbla object does not reduce to a weak xerbla_")


if __name__ == "__main__":
    main()
