#!/usr/bin/env bash
# Configures and builds the library alone (ZINTU_BUILD_TESTS=OFF) in WORK_DIR/build with none of
# the tests' dependencies within reach (the dependency directory holds only OpenBLAS's archive),
# then installs and checks it as install_and_link.sh does. WORK_DIR is kept, so a second run only
# builds what changed.
#   library_only_build.sh SOURCE_DIR WORK_DIR OPENBLAS_ARCHIVE JOBS C_COMPILER CXX_COMPILER EMULATOR
#                         FORTRAN_COMPILER [CMAKE_ARGUMENT...]   (FORTRAN_COMPILER may be empty)
set -euo pipefail
source=$1 work=$2 openblas=$3 jobs=$4 cc=$5 cxx=$6 emulator=$7 fc=$8
shift 8

mkdir -p "$work/dependencies/openblas-serial"
ln -sf "$openblas" "$work/dependencies/openblas-serial/libopenblas.a"
log="$work/build.log"
if ! { cmake -S "$source" -B "$work/build" -DZINTU_BUILD_TESTS=OFF -DZINTU_ARM64_LIBDIR="$work/dependencies" "$@" &&
       cmake --build "$work/build" -j "$jobs"; } >"$log" 2>&1; then
    cat "$log"
    exit 1
fi
exec bash "$source/tests/public/install_and_link.sh" "$work/build" "$source" "$cc" "$cxx" "$emulator" "$fc"
