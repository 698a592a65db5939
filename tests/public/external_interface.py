"""Every name of the library's external interface, as a user links it.

C names are symbols as they are. C++ names (namespaces, `::`) match a demangled symbol of that
name with any parameter list or template arguments; templates need at least one instance.

"""
import os
import sys

# The classic routines are the rows of the routine table, include/zintu/routines.h.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import routine_table  # noqa: E402

# OpenBLAS's routines and its argument-error reporter: members of the library taken from OpenBLAS,
# the only names that come from there.
OPENBLAS = routine_table.routine_names(kinds=("OPENBLAS_ROUTINE",)) + ["xerbla_"]

# The library's own classic routines (levels 1, 2 and 3) and its support routines (lsame_, scabs1_,
# dcabs1_, hgemm_reference_, csbmv_reference_, zsbmv_reference_).
CLASSIC = routine_table.routine_names(kinds=("ROUTINE",))
SUPPORT = routine_table.routine_names(kinds=("SUPPORT_ROUTINE",))

MATRIX_KERNELS = ["sgecpy", "dgecpy", "hgecpy", "sgeset", "dgeset", "hgeset",
                  "sgescal_out_of_place", "dgescal_out_of_place", "hgescal_out_of_place"]

C_INTERFACE = (["cblas_sgemm", "cblas_dgemm", "cblas_cgemm", "cblas_zgemm"]
               + ["cblas_sgemv", "cblas_dgemv", "cblas_cgemv", "cblas_zgemv", "cblas_xerbla"])

BATCH_AND_DIRECT = ["zintu_dge_interleave", "zintu_dge_deinterleave", "zintu_dgemm_interleave_batch",
                    "zintu_dgemv_interleave_batch", "zintu_dgemm_direct_A_pack",
                    "zintu_dgemm_direct_B_pack", "zintu_dgemm_direct", "zintu_dgemm_direct_free"]

QUERIES = [
    "zintu_ifunc_choose_target", "zintu_ifunc_get_target_name", "zintu_ifunc_get_target_pretty_name",
    "zintu::machine::get_cpu_features", "zintu::machine::get_cpu_features_str",
    "zintu::machine::get_cpu_implementer", "zintu::machine::get_cpu_variant",
    "zintu::machine::get_cpu_part", "zintu::machine::get_cpu_revision",
    "zintu::machine::get_num_cores", "zintu::machine::get_hostname", "zintu::machine::get_spec",
    "zintu_get_system_l1_max_elements",
    "zintu::gemm::config::get_strategy", "zintu::gemm::config::get_thread_count",
    "zintu::gemm::config::set_thread_count", "zintu::gemm::config::get_k_block_override",
    "zintu::gemm::config::set_k_block_override",
    "zintu::blas1::config::get_thread_count", "zintu::blas1::config::set_thread_count",
    "zintu::gemv::config::get_thread_count", "zintu::gemv::config::set_thread_count",
    "zintu_omp_get_num_threads", "zintu_omp_get_max_threads", "zintu_omp_in_parallel",
    "zintu_omp_get_nested", "zintu_max", "zintu_min",
    "zintu::clag::use_overrides",
]

# Tuning: the level-1 kernel getters and thread-count hooks (zintu/level1.h), the tuning getters of
# GEMV, TRMV, SYMV, SYR, SYR2, HER and HER2 (zintu/level2.h), each with its per-target instances, and
# the small-GEMM tile and block setters (zintu/small_gemm.h).
_TARGETS = ("", "_generic", "_braxen")
_THREE_TARGETS = _TARGETS + ("_tevane_m4",)
LEVEL1_TUNING = (
    [f"zintu_{g}{t}" for g in ("axpy_get_kernel", "axpy_get_kernel_no_prefetch", "axpby_get_kernel",
                               "asum_get_kernel") for t in _TARGETS]
    + [f"zintu_{g}{t}" for g in ("dot_get_kernel", "get_dot_thread_num") for t in _THREE_TARGETS]
    + ["zintu_nrm2_get_kernel", "zintu_nrm2_get_kernel_generic", "zintu::nrm2_get_num_threads"]
    + [f"zintu_{p}{g}{t}" for p in "sdcz" for g in ("axpy_get_num_threads", "axpby_get_num_threads",
                                                    "waxpby_get_num_threads", "waxpby_get_kernel")
       for t in _TARGETS]
    + [f"zintu_{p}asum_get_num_threads{t}" for p in ("s", "d", "sc", "dz") for t in _TARGETS]
    + [f"zintu_{p}{g}" for p in "sdcz" for g in ("swap_get_num_threads", "swap_get_kernel",
                                                 "rot_get_num_threads")])
LEVEL2_TUNING = (
    [f"zintu::gemv::{g}{t}" for g in ("get_spec", "get_num_threads") for t in _TARGETS]
    + ["zintu::gemv::get_kernel_generic", "zintu::gemv::get_kernel_braxen"]
    + [f"zintu::get_trmv_{g}{t}" for g in ("num_threads", "small_problem_size",
                                         "simple_reduction_problem_size") for t in _THREE_TARGETS]
    + [f"zintu::clag::get_{g}{t}" for g in ("symv_thread_num", "symv_axpy_kernel", "symv_axpby_kernel",
                                            "symv_dot_kernel", "syr_thread_num", "syr_axpy_kernel",
                                            "syr2_thread_num", "syr2_axpy_kernel", "her_thread_num",
                                            "her_axpy_kernel", "her2_thread_num", "her2_axpy_kernel")
       for t in _THREE_TARGETS])
SMALL_GEMM_TUNING = [f"zintu_sgemm_set_{g}_{t}" for g in ("m_tile", "n_tile", "k_tile", "c2_block", "c3_block")
                     for t in ("generic", "braxen")]

INTERFACE = (OPENBLAS + CLASSIC + SUPPORT + MATRIX_KERNELS + C_INTERFACE
             + BATCH_AND_DIRECT + QUERIES + LEVEL1_TUNING + LEVEL2_TUNING + SMALL_GEMM_TUNING)

