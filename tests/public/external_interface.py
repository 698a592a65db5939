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

INTERFACE = (OPENBLAS + CLASSIC + SUPPORT + MATRIX_KERNELS + C_INTERFACE
             + BATCH_AND_DIRECT + QUERIES)

