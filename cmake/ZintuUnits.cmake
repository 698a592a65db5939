# Per-unit instruction-set flags: only the half-precision units (*_fp16.*) may use FP16 arithmetic
# and only the scalable-vector units (*_sve.*) may use SVE. Everything else is plain armv8-a.
# Precompiled headers are built for armv8-a, so those units compile without them.
# With ZINTU_SANITIZE_UNDEFINED, and in the sanitizer's compile check (cmake/CompileChecks.cmake),
# the scalable-vector units leave out the signed-overflow check: gcc 12 crashes instrumenting
# products with the vector length (svcntb and its kin).
function(zintu_apply_unit_flags)
  set(sanitized "$<OR:$<BOOL:${ZINTU_SANITIZE_UNDEFINED}>,$<BOOL:$<TARGET_PROPERTY:ZINTU_SANITIZED>>>")
  set(sve_flags "-march=armv8.2-a+sve" "$<${sanitized}:-fno-sanitize=signed-integer-overflow>")
  foreach(src IN LISTS ARGN)
    if(src MATCHES "_sve\\.(cpp|S)$")
      set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS "${sve_flags}"
                                                    SKIP_PRECOMPILE_HEADERS ON)
    elseif(src MATCHES "_fp16\\.(cpp|S)$")
      set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS "-march=armv8.2-a+fp16"
                                                    SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()

# Programs (tests, benchmarks, the example) are linked statically into one self-contained
# executable: the library (with OpenBLAS's xerbla_ and triangular routines among its members),
# then the reference twins, then the Fortran runtime.
function(zintu_program target)
  target_link_libraries(${target} PRIVATE zintu_program_link)
endfunction()
