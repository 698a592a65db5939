# The atomic tiny-GEMM kernels: tools/gen_atomic_kernels.py writes one assembler source per element
# type, the dispatch and the shape catalogue into the build tree; the library compiles them.
set(ZINTU_ATOMIC_DIR "${CMAKE_BINARY_DIR}/generated/atomic")
set(ZINTU_ATOMIC_GENERATOR "${CMAKE_SOURCE_DIR}/tools/gen_atomic_kernels.py")
set(ZINTU_ATOMIC_OUTPUTS
    "${ZINTU_ATOMIC_DIR}/atomic_kernels_s.S"
    "${ZINTU_ATOMIC_DIR}/atomic_kernels_d.S"
    "${ZINTU_ATOMIC_DIR}/atomic_kernels_c.S"
    "${ZINTU_ATOMIC_DIR}/atomic_kernels_z.S"
    "${ZINTU_ATOMIC_DIR}/atomic_dispatch.cpp"
    "${ZINTU_ATOMIC_DIR}/atomic_catalogue.inc")
add_custom_command(
  OUTPUT ${ZINTU_ATOMIC_OUTPUTS}
  COMMAND "${Python3_EXECUTABLE}" "${ZINTU_ATOMIC_GENERATOR}" --out-dir "${ZINTU_ATOMIC_DIR}"
  DEPENDS "${ZINTU_ATOMIC_GENERATOR}"
  COMMENT "Generating the atomic tiny-GEMM kernels"
  VERBATIM)
set_source_files_properties(${ZINTU_ATOMIC_OUTPUTS} PROPERTIES GENERATED TRUE)
# The dispatch is one long selection of direct calls; -O1 compiles it in half the time of -O2 into
# the same code along the taken path.
set_source_files_properties("${ZINTU_ATOMIC_DIR}/atomic_dispatch.cpp" PROPERTIES COMPILE_OPTIONS "-O1")
target_sources(zintu_objects PRIVATE
  "${ZINTU_ATOMIC_DIR}/atomic_kernels_s.S"
  "${ZINTU_ATOMIC_DIR}/atomic_kernels_d.S"
  "${ZINTU_ATOMIC_DIR}/atomic_kernels_c.S"
  "${ZINTU_ATOMIC_DIR}/atomic_kernels_z.S"
  "${ZINTU_ATOMIC_DIR}/atomic_dispatch.cpp")
# The catalogue is for programs that enumerate the kernels (tests, benchmarks).
target_include_directories(zintu_internal INTERFACE "${ZINTU_ATOMIC_DIR}")
