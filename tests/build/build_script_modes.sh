#!/usr/bin/env bash
# tools/build.sh on a build folder configured for the library alone (ZINTU_BUILD_TESTS=OFF, as the
# README's library-only build leaves one): each mode turns the tests on, builds what it names and
# runs it, and a suite run that finds no test fails with a message of its own. The configure is
# real; nothing is compiled and no suite of the project is run. In front on PATH, a cmake records
# `cmake --build` instead of running it (it checks that the folder knows the target, and puts the
# example program already built where the build would), and a ctest records its call and runs the
# real ctest on a prepared folder holding no test or one passing test.
#   build_script_modes.sh SOURCE_DIR WORK_DIR CMAKE CTEST EXAMPLE_PROGRAM EMULATOR [CMAKE_ARGUMENT...]
#                         (EMULATOR: words joined by '|', empty on an AArch64 host; the CMake
#                          arguments configure the library-only folder)
set -euo pipefail
source=$1 work=$2 real_cmake=$3 real_ctest=$4 example=$5
IFS='|' read -r -a emulator <<< "$6"
shift 6
[ -n "$work" ] && [ -d "$source/tools" ] || { echo "usage: see the head of $0" >&2; exit 2; }

rm -rf "$work"
mkdir -p "$work/bin" "$work/suites/none" "$work/suites/one"
folder=$work/build calls=$work/calls
: > "$work/suites/none/CTestTestfile.cmake"
echo "add_test(passes \"$real_cmake\" -E true)" > "$work/suites/one/CTestTestfile.cmake"

cat > "$work/bin/cmake" <<EOF
#!/usr/bin/env bash
[ "\$1" = --build ] || exec "$real_cmake" "\$@"
target=all
[ "\${3-}" = --target ] && target=\$4
echo "build \$target" >> "$calls"
echo "output of the build"
if [ "\$target" != all ]; then
    "$real_cmake" --build "\$2" --target help | grep -qxF "... \$target" ||
        { echo "no rule to make target \$target" >&2; exit 2; }
    mkdir -p "\$2/examples" && cp "$example" "\$2/examples/\$target"
fi
EOF
cat > "$work/bin/ctest" <<EOF
#!/usr/bin/env bash
if [ "\$1" = -N ]; then echo "ctest -N" >> "$calls"; else echo "ctest run\${QEMU_CPU:+ QEMU_CPU=\$QEMU_CPU}" >> "$calls"; fi
cd "$work/suites/\$SUITE" && exec "$real_ctest" "\$@"
EOF
chmod +x "$work/bin/cmake" "$work/bin/ctest"

# The second suite run, on an emulated cortex-a57, is made on a host other than AArch64 only.
again="; ctest run QEMU_CPU=cortex-a57"
[ ${#emulator[@]} -gt 0 ] || again=
driver=$(env -u QEMU_CPU "${emulator[@]}" "$example")

# mode suite | exit status (1: not 0) | the calls, in order | a line stderr must hold (empty: none)
cases=(
    "test none|1|build all; ctest run; ctest -N|tools/build.sh: no test ran: ctest finds no test in $folder"
    "test one|0|build all; ctest run$again|"
    "example one|0|build zintu_example|output of the build"
)
failures=0
for c in "${cases[@]}"; do
    IFS='|' read -r mode_suite want_status want_calls want_line <<< "$c"
    read -r mode suite <<< "$mode_suite"
    "$real_cmake" -S "$source" -B "$folder" -DZINTU_BUILD_TESTS=OFF "$@" >"$work/out" 2>&1 ||
        { cat "$work/out"; exit 1; }
    rm -f "$calls"
    status=0
    env -u QEMU_CPU PATH="$work/bin:$PATH" SUITE="$suite" BUILD_DIR="$folder" JOBS=1 \
        bash "$source/tools/build.sh" "$mode" >"$work/out" 2>"$work/err" || status=$?
    got_calls=$(paste -sd ';' "$calls" 2>/dev/null | sed 's/;/; /g')
    problems=()
    [ "$((status != 0))" = "$want_status" ] || problems+=("exit status $status")
    [ "$got_calls" = "$want_calls" ] || problems+=("calls: $got_calls")
    grep -qx 'ZINTU_BUILD_TESTS:BOOL=ON' "$folder/CMakeCache.txt" || problems+=("tests left off")
    [ -z "$want_line" ] || grep -qxF "$want_line" "$work/err" || problems+=("stderr lacks: $want_line")
    if [ "$mode" = example ]; then
        # The driver's output alone on stdout; the configure's and the build's on stderr.
        [ "$(cat "$work/out")" = "$driver" ] || problems+=("stdout is not the driver's output")
        grep -q '^-- Configuring done' "$work/err" || problems+=("no configure report on stderr")
    fi
    if [ ${#problems[@]} -gt 0 ]; then
        failures=$((failures + 1))
        echo "tools/build.sh $mode with a suite of $suite test(s):"; printf '  %s\n' "${problems[@]}"
        echo "-- stdout:"; cat "$work/out"; echo "-- stderr:"; cat "$work/err"
    fi
done
echo "$(( ${#cases[@]} - failures )) passed, $failures failed"
[ "$failures" = 0 ]
