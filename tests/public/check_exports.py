#!/usr/bin/env python3
"""Checks the dynamic symbol table of libzintu.so: its SONAME, a few names every user relies on,
and that nothing of the library's insides is exported (internal namespaces, kernels, the
standard library's instances); every classic routine it exports is a row of the routine table
(include/zintu/routines.h).

    check_exports.py NM READELF LIBZINTU.SO SONAME
        [--cxx CXX] [--include-dir INCLUDE] [--archive LIBZINTU.A --map-dir DIR --link-flag FLAG ...]

With --include-dir (and --cxx), also that every exported name is declared by the installed headers
there (declared_names.py): the shared library exports the declarations that the public headers mark
ZINTU_API and nothing else.

With --archive, also every name of the external interface (external_interface.py) against the
dynamic symbol table of the shared library and the symbols of the archive, and a static link
that asks for every one of them: its link map must show OpenBLAS's routines and xerbla_ (and
nothing else) coming from the OpenBLAS members of the archive, and no OpenBLAS archive linked.
"""
import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import declared_names  # noqa: E402
import external_interface  # noqa: E402
import symbol_origin  # noqa: E402

REQUIRED = [
    "lsame_", "scabs1_", "dcabs1_",
    "hgemm_", "hgemm_reference_", "sgemm_", "dgemm_", "cgemm_", "zgemm_", "cgemm3m_", "zgemm3m_",
    "cblas_sgemm", "cblas_dgemm", "cblas_cgemm", "cblas_zgemm", "cblas_xerbla",
    "dgecpy", "sgeset", "hgescal_out_of_place",
    "zintu_dgemm_interleave_batch", "zintu_dge_interleave",
    "zintu::machine::get_spec()", "zintu::gemm::config::get_strategy()",
    "zintu::clag::use_overrides()",
    "sdot_", "zdotc_", "dznrm2_", "scasum_", "izamax_", "cswap_", "zrot_", "csrot_",
    # SYMM and HEMM
    "ssymm_", "dsymm_", "csymm_", "zsymm_", "chemm_", "zhemm_",
    # symmetric and Hermitian level 2
    "dsymv_", "zhemv_", "csbmv_", "zhbmv_", "ssyr_", "cher_", "dsyr2_", "zher2_", "csbmv_reference_",
]

# Rank-k updates and the triangular multiply.
REQUIRED += [
    "ssyrk_", "dsyrk_", "csyrk_", "zsyrk_", "ssyr2k_", "dsyr2k_", "csyr2k_", "zsyr2k_",
    "cherk_", "zherk_", "sgemmt_", "dgemmt_", "cgemmt_", "zgemmt_",
]

# The library's own routines among the `_reference_` names: the support rows of the routine table.
OWN_TWINS = [name for name in external_interface.SUPPORT if name.endswith("_reference_")]

# (pattern on the mangled name, exception on the demangled name)
FORBIDDEN = [
    (r"^_ZN?St", None),                       # std:: instances
    (r"^_ZN9__gnu_cxx", None),
    (r"^_ZN5zintu4bind", None),               # binding machinery
    (r"^_ZN5zintu4spec", None),
    (r"^_ZN5zintu4clag", r"(^| |\*)zintu::clag::(use_overrides\(\)|[gs]et_\w+_override<"
                         r"|get_(symv|syr|syr2|her|her2)_\w+<)"),  # + the level-2 tuning getters
    (r"^_ZN5zintu4gemm", r"(^| )zintu::gemm::config::"),
    (r"kernel", r"zintu::fft::config::[gs]et_kernel_strategy|zintu_\w*_get_kernel"  # + level-1 getters
                r"|zintu::clag::get_(symv|syr|syr2|her|her2)_\w+_kernel"  # + level-2 kernel getters
                r"|zintu::gemv::get_kernel_\w+<"),
    (r"_shim", None),
    (r"_reference_$", "^(" + "|".join(map(re.escape, OWN_TWINS)) + ")$"),  # the test-only twins
]


def dynamic_symbols(nm, library, demangle):
    command = [nm, "-D", "--defined-only", "--format=posix", library] + (["-C"] if demangle else [])
    output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return [line for line in output.split("\n") if line.strip()]


OPENBLAS_MEMBERS = ["openblas_routines.o", "openblas_xerbla.o"]


def symbol_pairs(nm, path, dynamic):
    """(mangled, demangled) for every defined global symbol of a library or archive."""
    flags = ["-D"] if dynamic else ["-g"]
    def listing(demangle):
        command = [nm, *flags, "--defined-only", "--format=posix", path] + (["-C"] if demangle else [])
        output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
        # posix format: "name type value [size]"; archives add "member:" header lines.
        return [re.sub(r" [A-Za-z] [0-9a-f]*( [0-9a-f]+)?$", "", line) for line in output.split("\n")
                if line.strip() and not line.endswith(":") and not line.endswith("]:")]
    return list(zip(listing(False), listing(True)))


def matches(name, pretty):
    return re.search(r"(^|[\s*(])" + re.escape(name) + r"($|[(<\[])", pretty) is not None


def check_interface(a, failures):
    names = external_interface.INTERFACE
    tables = {"libzintu.so": symbol_pairs(a.nm, a.library, True),
              "libzintu.a": symbol_pairs(a.nm, a.archive, False)}
    present = {}
    for name in names:
        for table, pairs in tables.items():
            hits = [raw for raw, pretty in pairs if matches(name, pretty)]
            if hits:
                present.setdefault(name, set()).update(hits)
            else:
                failures.append(f"{name}: not defined in {table}")
    # A static link that asks for every name: where does each come from?
    os.makedirs(a.map_dir, exist_ok=True)
    main_c = os.path.join(a.map_dir, "interface_main.c")
    with open(main_c, "w") as f:
        f.write("int main(void) { return 0; }\n")
    link_map = os.path.join(a.map_dir, "interface.map")
    wanted = {name: sorted(present[name]) for name in names if name in present}
    undefined = [f"-Wl,--undefined={raw}" for raws in wanted.values() for raw in raws]
    subprocess.run([a.cxx, "-static", "-o", os.path.join(a.map_dir, "interface_program"), main_c,
                    f"-Wl,-Map={link_map}", "-Wl,--no-demangle", *undefined, a.archive, "-lm", *a.link_flag],
                   check=True)
    openblas = [raw for name in external_interface.OPENBLAS for raw in wanted.get(name, [])]
    own = [raw for name, raws in wanted.items() if name not in external_interface.OPENBLAS
           for raw in raws]
    if symbol_origin.check_split(["--map", link_map, "--library", os.path.basename(a.archive),
                                  *[f"--openblas-member={m}" for m in OPENBLAS_MEMBERS],
                                  "--openblas", *openblas, "--own", *own]) != 0:
        failures.append("the link map shows names from the wrong place (above)")
    print(f"{len(names)} interface names, {len(names) - len(present)} missing")


def check_declared(a, demangled, failures):
    """Every exported name is declared by an installed header."""
    symbols_of = {}
    for pretty in demangled:
        name = declared_names.entity_name(pretty)
        if name is None:
            failures.append(f"exported symbol whose name this check cannot read: {pretty}")
        else:
            symbols_of.setdefault(name, []).append(pretty)
    if a.map_dir:
        os.makedirs(a.map_dir, exist_ok=True)
    missing, other = declared_names.undeclared(a.cxx, a.include_dir, list(symbols_of), a.map_dir)
    for line in other:
        failures.append(f"the declaration check failed: {line}")
    for name in missing:
        count = len(symbols_of[name])
        failures.append(f"exported, declared by no installed header: {name}"
                        + (f" ({count} symbols)" if count > 1 else ""))
    print(f"{len(symbols_of)} exported names, {len(missing)} declared by no installed header")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("nm")
    ap.add_argument("readelf")
    ap.add_argument("library")
    ap.add_argument("soname")
    ap.add_argument("--archive")
    ap.add_argument("--cxx")
    ap.add_argument("--map-dir")
    # The folder of the installed headers (zintu.h and zintu/).
    ap.add_argument("--include-dir")
    # Further flags of the static link (the sanitizer's runtime in a sanitizer build).
    ap.add_argument("--link-flag", action="append", default=[])
    a = ap.parse_args()
    nm, readelf, library, soname = a.nm, a.readelf, a.library, a.soname
    mangled = [line.split()[0] for line in dynamic_symbols(nm, library, demangle=False)]
    # Demangled, "name type value size" where the name may hold spaces (return types).
    demangled = [re.sub(r" [A-Za-z] [0-9a-f]+( [0-9a-f]+)?$", "", line)
                 for line in dynamic_symbols(nm, library, demangle=True)]
    failures = []
    dynamic = subprocess.run([readelf, "-d", library], check=True, capture_output=True,
                             text=True).stdout
    if f"Library soname: [{soname}]" not in dynamic:
        failures.append(f"SONAME is not {soname}")
    present = set(mangled) | set(demangled)
    for name in REQUIRED:
        if not any(p == name or p.endswith(" " + name) for p in present):
            failures.append(f"missing export: {name}")
    # Every classic name the library exports is a row of the routine table (or xerbla_).
    table = set(external_interface.OPENBLAS + external_interface.CLASSIC + external_interface.SUPPORT)
    for raw in mangled:
        if raw.endswith("_") and not raw.startswith("_Z") and raw not in table:
            failures.append(f"exported routine not in the routine table: {raw}")
    for raw, pretty in zip(mangled, demangled):
        for pattern, exception in FORBIDDEN:
            if re.search(pattern, raw) and not (exception and re.search(exception, pretty)):
                failures.append(f"internal symbol exported: {pretty}")
                break
    if a.include_dir:
        check_declared(a, demangled, failures)
    if a.archive:
        check_interface(a, failures)
    for line in failures:
        print(line)
    print(f"{len(mangled)} exported symbols, {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
