#!/usr/bin/env bash
# tools/build.sh example   builds the library and runs the demonstration driver
# tools/build.sh test      builds everything and runs the whole test suite
# Installs missing dependencies first. BUILD_DIR (default: build) and JOBS may be set. The build
# directory is configured with the tests, the benchmarks and the example whatever it held before.
# The driver's output alone goes to the standard output; configure and build report on stderr.
set -euo pipefail
mode=${1:-test}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
jobs=${JOBS:-$(nproc)}

"$root/tools/install-deps.sh"

# On any other host the programs are cross-built and run under qemu-user.
case "$(uname -m)" in aarch64|arm64) native=1 ;; *) native=0 ;; esac

# Configure every time: a no-op when nothing changed, and it picks up new sources and options.
# The toolchain and the build type are fixed by the first configure of a build directory; the
# tests are turned on in every one, also in a directory configured for the library alone.
cfg=(-S "$root" -B "$build" -DZINTU_BUILD_TESTS=ON)
if [ ! -f "$build/CMakeCache.txt" ]; then
    cfg+=(-DCMAKE_BUILD_TYPE=Release)
    [ "$native" = 1 ] || cfg+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake")
fi
cmake "${cfg[@]}" >&2

# The suite in the build directory; a run that finds no test fails.
run_suite() {
    if ! ctest --output-on-failure --no-tests=error -j "$jobs" --timeout 1800; then
        if grep -qx 'Total Tests: 0' <<< "$(ctest -N)"; then
            echo "tools/build.sh: no test ran: ctest finds no test in $build" >&2
        fi
        return 1
    fi
}

case "$mode" in
    example)
        cmake --build "$build" --target zintu_example -j "$jobs" >&2
        # The emulator the configure found (empty on an AArch64 host).
        IFS=';' read -r -a emulator <<< "$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' \
                                           "$build/CMakeCache.txt")"
        exec "${emulator[@]}" "$build/examples/zintu_example"
        ;;
    test)
        cmake --build "$build" -j "$jobs"
        cd "$build"
        run_suite
        if [ "$native" = 0 ]; then
            # Once more on an emulated processor without FP16 and SVE: start-up and every
            # fallback must run there without executing either.
            echo "== again under QEMU_CPU=cortex-a57"
            QEMU_CPU=cortex-a57 run_suite
        fi
        ;;
    *)
        echo "usage: $0 example|test" >&2
        exit 2
        ;;
esac
