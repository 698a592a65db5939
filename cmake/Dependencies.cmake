# What the library itself needs: OpenBLAS's static archive (serial build), which some of its routines
# come from, Python for the kernel generators and the target's binutils. The tests' dependencies
# are in TestDependencies.cmake.
set(ZINTU_ARM64_LIBDIR "/usr/lib/aarch64-linux-gnu" CACHE PATH "Directory of the arm64 dependency archives")

# zintu_find_archive(VAR FILE SUBDIR PACKAGE): VAR := ZINTU_ARM64_LIBDIR/SUBDIR/FILE, or the configure
# stops with the folder it looked in and the Debian package that puts the archive there (arm64's,
# ":arm64", when cross-building).
function(zintu_find_archive var file subdir package)
  set(_dir "${ZINTU_ARM64_LIBDIR}/${subdir}")
  find_file(${var} ${file} PATHS "${_dir}" NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT ${var})
    if(CMAKE_CROSSCOMPILING)
      string(APPEND package ":arm64")
    endif()
    message(FATAL_ERROR "${file} is not in ${_dir}: install the Debian package ${package}, or give "
                        "the folder that holds ${subdir}/${file} with -DZINTU_ARM64_LIBDIR=<dir>.")
  endif()
endfunction()

zintu_find_archive(ZINTU_OPENBLAS_STATIC libopenblas.a openblas-serial libopenblas-serial-dev)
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

add_library(openblas_static STATIC IMPORTED GLOBAL)
set_target_properties(openblas_static PROPERTIES IMPORTED_LOCATION "${ZINTU_OPENBLAS_STATIC}")

# ---- OpenBLAS-supplied routines (begin) ----------------------------------------------------------
# The triangular solves and multiplies, the triangular vector solves and the complex Hermitian
# rank-2k updates are OpenBLAS's. They are taken out of its static archive, with everything they
# need and only their own names left global, into one object; its xerbla_ (weak) into another.
# Both objects are members of libzintu.a and part of libzintu.so, so a program linked on the
# library alone reaches them.
# Their names are the ZINTU_OPENBLAS_ROUTINE rows of the routine table, read by its one parser.
execute_process(COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tools/routine_table.py" OPENBLAS_ROUTINE
                        "${CMAKE_SOURCE_DIR}/include/zintu/routines.h"
                OUTPUT_VARIABLE ZINTU_OPENBLAS_ROUTINES COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/include/zintu/routines.h"
                                                              "${CMAKE_SOURCE_DIR}/tools/routine_table.py")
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
