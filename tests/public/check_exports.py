#!/usr/bin/env python3
"""Checks the dynamic symbol table of libzintu.so: its SONAME, a few names every user relies on,
and that nothing of the library's insides is exported (internal namespaces, kernels, the
standard library's instances)."""
import re
import subprocess
import sys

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

# (pattern on the mangled name, exception on the demangled name)
FORBIDDEN = [
    (r"^_ZN?St", None),                       # std:: instances
    (r"^_ZN9__gnu_cxx", None),
    (r"^_ZN5zintu4bind", None),               # binding machinery
    (r"^_ZN5zintu4spec", None),
    (r"^_ZN5zintu4clag", r"(^| )zintu::clag::(use_overrides\(\)|[gs]et_\w+_override<)"),
    (r"^_ZN5zintu4gemm", r"(^| )zintu::gemm::config::"),
    (r"kernel", r"zintu::fft::config::[gs]et_kernel_strategy|zintu_\w*_get_kernel"),  # + level-1 getters
    (r"_shim", None),
    (r"_reference_$", r"^(hgemm|csbmv|zsbmv)_reference_$"),  # the test-only twins (these three are the library's)
]


def dynamic_symbols(nm, library, demangle):
    command = [nm, "-D", "--defined-only", "--format=posix", library] + (["-C"] if demangle else [])
    output = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return [line for line in output.split("\n") if line.strip()]


def main():
    nm, readelf, library, soname = sys.argv[1:5]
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
    for raw, pretty in zip(mangled, demangled):
        for pattern, exception in FORBIDDEN:
            if re.search(pattern, raw) and not (exception and re.search(exception, pretty)):
                failures.append(f"internal symbol exported: {pretty}")
                break
    for line in failures:
        print(line)
    print(f"{len(mangled)} exported symbols, {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
