# What the tests, benchmarks and the example need besides the library's own dependencies: the netlib
# reference BLAS/LAPACK archives (the tests' reference twins, the LAPACK client) and GoogleTest;
# their programs link gfortran's runtime. Included only with ZINTU_BUILD_TESTS.
zintu_find_archive(ZINTU_REFBLAS_STATIC libblas.a blas libblas-dev)
zintu_find_archive(ZINTU_REFLAPACK_STATIC liblapack.a lapack liblapack-dev)
find_program(ZINTU_READELF ${_prefix}readelf REQUIRED)

# Reference twins: every reference routine renamed name_ -> name_reference_.
set(ZINTU_REFERENCE_ARCHIVE "${CMAKE_BINARY_DIR}/reference/libzintu_reference.a")
add_custom_command(
  OUTPUT "${ZINTU_REFERENCE_ARCHIVE}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/reference"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/make_reference_twins.py"
          --ar "${ZINTU_AR}" --nm "${ZINTU_NM}" --objcopy "${ZINTU_OBJCOPY}"
          --blas "${ZINTU_REFBLAS_STATIC}" --lapack "${ZINTU_REFLAPACK_STATIC}"
          --out "${ZINTU_REFERENCE_ARCHIVE}"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/make_reference_twins.py" "${ZINTU_REFBLAS_STATIC}"
          "${ZINTU_REFLAPACK_STATIC}"
  COMMENT "Renaming the reference BLAS into _reference_ twins")
add_custom_target(zintu_reference_archive DEPENDS "${ZINTU_REFERENCE_ARCHIVE}")
add_library(zintu_reference STATIC IMPORTED GLOBAL)
set_target_properties(zintu_reference PROPERTIES IMPORTED_LOCATION "${ZINTU_REFERENCE_ARCHIVE}")
add_dependencies(zintu_reference zintu_reference_archive)

# Their declarations: the library's own, with the same renaming (tests/support/reference_twins.h).
set(ZINTU_TWIN_DECLARATIONS_DIR "${CMAKE_BINARY_DIR}/generated/twins")
add_custom_command(
  OUTPUT "${ZINTU_TWIN_DECLARATIONS_DIR}/reference_twin_declarations.h"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${ZINTU_TWIN_DECLARATIONS_DIR}"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/make_twin_declarations.py"
          --nm "${ZINTU_NM}" --archive "${ZINTU_REFERENCE_ARCHIVE}"
          --routines "${CMAKE_SOURCE_DIR}/include/zintu/routines.h"
          --blas "${CMAKE_SOURCE_DIR}/include/zintu/blas.h"
          --forwarders "${CMAKE_SOURCE_DIR}/include/zintu/forwarders.h"
          --out "${ZINTU_TWIN_DECLARATIONS_DIR}/reference_twin_declarations.h"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/make_twin_declarations.py" "${ZINTU_REFERENCE_ARCHIVE}"
          "${CMAKE_SOURCE_DIR}/include/zintu/routines.h" "${CMAKE_SOURCE_DIR}/include/zintu/blas.h"
          "${CMAKE_SOURCE_DIR}/include/zintu/forwarders.h"
  COMMENT "Declaring the reference twins")
add_custom_target(zintu_twin_declarations
                  DEPENDS "${ZINTU_TWIN_DECLARATIONS_DIR}/reference_twin_declarations.h")

# GoogleTest, built for the target from Debian's source package.
set(ZINTU_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest source tree")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
