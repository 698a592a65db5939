"""Every name of the library's external interface, as a user links it.

C names are symbols as they are. C++ names (namespaces, `::`) match a demangled symbol of that
name with any parameter list or template arguments; templates need at least one instance.

"""


def _each(prefixes, stem):
    return [p + stem for p in prefixes]


SDCZ = ["s", "d", "c", "z"]

# OpenBLAS's routines and its argument-error reporter: members of the library taken from OpenBLAS,
# the only names that come from there.
OPENBLAS = (_each(SDCZ, "trsm_") + _each(SDCZ, "trmm_") + _each(SDCZ, "trsv_")
            + ["cher2k_", "zher2k_", "xerbla_"])

LEVEL1 = (
    _each(SDCZ, "axpy_") + _each(SDCZ, "axpby_") + _each(SDCZ, "waxpby_")
    + ["sdot_", "ddot_", "cdotu_", "cdotc_", "zdotu_", "zdotc_"]
    + ["snrm2_", "dnrm2_", "scnrm2_", "dznrm2_", "sasum_", "dasum_", "scasum_", "dzasum_"]
    + ["isamax_", "idamax_", "icamax_", "izamax_"]
    + _each(SDCZ, "scal_") + ["csscal_", "zdscal_"]
    + _each(SDCZ, "copy_") + _each(SDCZ, "swap_")
    + ["srot_", "drot_", "crot_", "zrot_", "csrot_", "zdrot_"])

LEVEL2 = (
    _each(SDCZ, "gemv_") + _each(SDCZ, "gbmv_")
    + ["sger_", "dger_", "cgeru_", "zgeru_", "cgerc_", "zgerc_"]
    + ["sgerb_", "dgerb_", "cgerbu_", "zgerbu_", "cgerbc_", "zgerbc_"]
    + _each(SDCZ, "trmv_") + _each(SDCZ, "tbmv_")
    + _each(SDCZ, "symv_") + ["chemv_", "zhemv_"] + _each(SDCZ, "sbmv_") + ["chbmv_", "zhbmv_"]
    + _each(SDCZ, "syr_") + ["ssyr2_", "dsyr2_", "cher_", "zher_", "cher2_", "zher2_"])

LEVEL3 = (
    ["hgemm_", "sgemm_", "dgemm_", "cgemm_", "zgemm_", "cgemm3m_", "zgemm3m_"]
    + _each(SDCZ, "symm_") + ["chemm_", "zhemm_"]
    + _each(SDCZ, "syrk_") + _each(SDCZ, "syr2k_") + ["cherk_", "zherk_"]
    + _each(SDCZ, "gemmt_"))

SUPPORT = ["lsame_", "scabs1_", "dcabs1_", "hgemm_reference_", "csbmv_reference_",
           "zsbmv_reference_"]

MATRIX_KERNELS = ["sgecpy", "dgecpy", "hgecpy", "sgeset", "dgeset", "hgeset",
                  "sgescal_out_of_place", "dgescal_out_of_place", "hgescal_out_of_place"]

C_INTERFACE = (_each(["cblas_s", "cblas_d", "cblas_c", "cblas_z"], "gemm")
               + _each(["cblas_s", "cblas_d", "cblas_c", "cblas_z"], "gemv") + ["cblas_xerbla"])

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

INTERFACE = (OPENBLAS + LEVEL1 + LEVEL2 + LEVEL3 + SUPPORT + MATRIX_KERNELS + C_INTERFACE
             + BATCH_AND_DIRECT + QUERIES)

