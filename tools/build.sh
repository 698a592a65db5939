#!/usr/bin/env bash
# tools/build.sh example   builds the library and runs the demonstration driver
# tools/build.sh test      builds everything and runs the whole test suite
# Installs missing dependencies first. BUILD_DIR (default: build) and JOBS may be set.
set -euo pipefail
mode=${1:-test}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
jobs=${JOBS:-$(nproc)}

"$root/tools/install-deps.sh"

# On any other host the programs are cross-built and run under qemu-user.
case "$(uname -m)" in aarch64|arm64) native=1 ;; *) native=0 ;; esac

cfg=(-S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release)
[ "$native" = 1 ] || cfg+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake")
# Configure every time: a no-op when nothing changed, and it picks up new sources and options.
# The toolchain is fixed by the first configure of a build directory.
[ -f "$build/CMakeCache.txt" ] && cfg=(-S "$root" -B "$build")
cmake "${cfg[@]}" >/dev/null

case "$mode" in
    example)
        cmake --build "$build" --target zintu_example -j "$jobs" >/dev/null
        # The emulator the configure found (empty on an AArch64 host).
        IFS=';' read -r -a emulator <<< "$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' \
                                           "$build/CMakeCache.txt")"
        exec "${emulator[@]}" "$build/examples/zintu_example"
        ;;
    test)
        cmake --build "$build" -j "$jobs"
        cd "$build"
        ctest --output-on-failure -j "$jobs" --timeout 1800
        if [ "$native" = 0 ]; then
            # Once more on an emulated processor without FP16 and SVE: start-up and every
            # fallback must run there without executing either.
            echo "== again under QEMU_CPU=cortex-a57"
            QEMU_CPU=cortex-a57 ctest --output-on-failure -j "$jobs" --timeout 1800
        fi
        ;;
    *)
        echo "usage: $0 example|test" >&2
        exit 2
        ;;
esac
