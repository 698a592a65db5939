# OpenBLAS (serial build), the netlib reference BLAS/LAPACK archives and GoogleTest.
set(ZINTU_ARM64_LIBDIR "/usr/lib/aarch64-linux-gnu" CACHE PATH "Directory of the arm64 dependency archives")
find_file(ZINTU_OPENBLAS_STATIC libopenblas.a PATHS "${ZINTU_ARM64_LIBDIR}/openblas-serial" NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(ZINTU_REFBLAS_STATIC libblas.a PATHS "${ZINTU_ARM64_LIBDIR}/blas" NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(ZINTU_REFLAPACK_STATIC liblapack.a PATHS "${ZINTU_ARM64_LIBDIR}/lapack" NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# Binutils of the target.
get_filename_component(_cc_dir "${CMAKE_CXX_COMPILER}" DIRECTORY)
if(CMAKE_CROSSCOMPILING)
  set(_prefix "aarch64-linux-gnu-")
else()
  set(_prefix "")
endif()
find_program(ZINTU_OBJCOPY ${_prefix}objcopy REQUIRED)
find_program(ZINTU_NM ${_prefix}nm REQUIRED)
find_program(ZINTU_AR ${_prefix}ar REQUIRED)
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

add_library(openblas_static STATIC IMPORTED GLOBAL)
set_target_properties(openblas_static PROPERTIES IMPORTED_LOCATION "${ZINTU_OPENBLAS_STATIC}")

# GoogleTest, built for the target from Debian's source package.
set(ZINTU_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest source tree")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)

# ---- OpenBLAS-supplied routines (begin) ----------------------------------------------------------
# The triangular solves and multiplies, the triangular vector solves and the complex Hermitian
# rank-2k updates are OpenBLAS's. They are taken out of its static archive, with everything they
# need and only their own names left global, into one object; its xerbla_ (weak) into another.
# Both objects are members of libzintu.a and part of libzintu.so, so a program linked on the
# library alone reaches them.
set(ZINTU_OPENBLAS_ROUTINES
    strsm_ dtrsm_ ctrsm_ ztrsm_ strmm_ dtrmm_ ctrmm_ ztrmm_ strsv_ dtrsv_ ctrsv_ ztrsv_
    cher2k_ zher2k_)
find_program(ZINTU_LD ${_prefix}ld REQUIRED)
set(ZINTU_OPENBLAS_OBJECTS
    "${CMAKE_BINARY_DIR}/openblas/openblas_routines.o"
    "${CMAKE_BINARY_DIR}/openblas/openblas_xerbla.o")
add_custom_command(
  OUTPUT ${ZINTU_OPENBLAS_OBJECTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/openblas"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tools/openblas_routines.py"
          --ar "${ZINTU_AR}" --ld "${ZINTU_LD}" --objcopy "${ZINTU_OBJCOPY}" --nm "${ZINTU_NM}"
          --archive "${ZINTU_OPENBLAS_STATIC}"
          --routines "${CMAKE_BINARY_DIR}/openblas/openblas_routines.o"
          --xerbla "${CMAKE_BINARY_DIR}/openblas/openblas_xerbla.o"
          ${ZINTU_OPENBLAS_ROUTINES}
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/openblas_routines.py" "${ZINTU_OPENBLAS_STATIC}"
  COMMENT "Taking the triangular routines, HER2K and xerbla_ out of OpenBLAS")
add_custom_target(zintu_openblas_objects DEPENDS ${ZINTU_OPENBLAS_OBJECTS})
# ---- OpenBLAS-supplied routines (end) ------------------------------------------------------------
