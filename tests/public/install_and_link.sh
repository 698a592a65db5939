#!/usr/bin/env bash
# Installs the build into a temporary prefix of its own and checks the installed copy: it holds the
# library's public headers and nothing else, each header compiles on its own (a C++ one below C++20
# stops with one message), including them all leaves no helper macro of theirs defined, and a C
# program and a Fortran program built against the installed copy through pkg-config, each once
# statically and once on the shared library, run and get every result right.
#   install_and_link.sh BUILD_DIR SOURCE_DIR C_COMPILER CXX_COMPILER EMULATOR [FORTRAN_COMPILER]
#                       (EMULATOR: words joined by '|', empty on an AArch64 host; without a
#                        Fortran compiler the Fortran program is left out, with a line that says so)
set -euo pipefail
build=$1 source=$2 cc=$3 cxx=$4 fc=${6:-}
IFS='|' read -r -a emulator <<< "${5:-}"

prefix=$(mktemp -d "${TMPDIR:-/tmp}/zintu-install.$$.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix/usr" >/dev/null
include="$prefix/usr/include"

# The headers of include/, no more and no fewer.
want=$(cd "$source/include" && find . -name '*.h' | sort)
got=$(cd "$include" && find . -type f | sort)
if [ "$want" != "$got" ]; then
    echo "installed headers differ from include/:"
    diff <(echo "$want") <(echo "$got") || true
    exit 1
fi

# Each on its own, and all of them through zintu.h, which includes every one; what they leave
# defined is their include guards and the ZINTU_API helpers of zintu/api.h.
for header in $got; do
    echo "#include \"${header#./}\"" | "$cxx" -std=c++20 -fsyntax-only -Wall -Werror -I"$include" -x c++ -
done
# Below C++20 a C++ header stops the unit with one message that names the requirement, and nothing
# of it is compiled further; the headers written for C as well (those that compile as C) compile
# as C++17 too.
for header in $got; do
    line="#include \"${header#./}\""
    report=$(echo "$line" | "$cxx" -std=c++17 -fsyntax-only -I"$include" -x c++ - 2>&1 || true)
    errors=$(grep -c 'error:' <<< "$report" || true)
    if echo "$line" | "$cc" -std=c11 -fsyntax-only -I"$include" -x c - 2>/dev/null; then
        [ "$errors" = 0 ] && continue
    elif [ "$errors" = 1 ] && grep -q 'error: #error .*C++20' <<< "$report"; then
        continue
    fi
    echo "${header#./} in C++17:"; echo "$report"
    exit 1
done
umbrella=$(echo '#include "zintu.h"' | "$cxx" -std=c++20 -fsyntax-only -H -I"$include" -x c++ - 2>&1 |
           sed -n "s|^\.* $include/|./|p" | sort -u)
missing=$(comm -23 <(echo "$got" | grep -v '^\./zintu\.h$') <(echo "$umbrella"))
if [ -n "$missing" ]; then
    echo "zintu.h does not include:" $missing
    exit 1
fi
leftover=$(echo '#include "zintu.h"' | "$cxx" -std=c++20 -E -dM -I"$include" -x c++ - |
           sed -n 's/^#define \(ZINTU_[A-Za-z0-9_]*\).*/\1/p' |
           grep -Ev '^ZINTU_([A-Z0-9_]+_H|API|EXTERN_C_BEGIN|EXTERN_C_END|NOEXCEPT)$' || true)
if [ -n "$leftover" ]; then
    echo "macros the installed headers leave defined:" $leftover
    exit 1
fi

# Only the installed zintu.pc is seen; no sysroot is prepended (the prefix is a host path).
export PKG_CONFIG_LIBDIR="$prefix/usr/lib/pkgconfig" PKG_CONFIG_PATH="" PKG_CONFIG_SYSROOT_DIR=""
read -r -a cflags <<< "$(pkg-config --cflags zintu)"
read -r -a static_libs <<< "$(pkg-config --static --libs zintu)"
read -r -a shared_libs <<< "$(pkg-config --libs zintu)"

# link_and_run COMPILER SOURCE [COMPILER_FLAG...]: the program linked statically and on the shared
# library, and each run.
link_and_run() {
    local compiler=$1 program=$2 name
    name=$(basename "$program")
    name=${name//./_}
    shift 2
    "$compiler" "$@" "${cflags[@]}" -o "$prefix/static_$name" "$program" -static "${static_libs[@]}"
    "$compiler" "$@" "${cflags[@]}" -o "$prefix/shared_$name" "$program" "${shared_libs[@]}"
    echo "$name, static link (${static_libs[*]}):"
    "${emulator[@]}" "$prefix/static_$name"
    echo "$name, shared link (${shared_libs[*]}):"
    LD_LIBRARY_PATH="$prefix/usr/lib" "${emulator[@]}" "$prefix/shared_$name"
}
link_and_run "$cc" "$source/tests/public/installed_program.c" -std=c11 -O1 -Wall -Werror
if [ -n "$fc" ]; then
    link_and_run "$fc" "$source/tests/public/installed_program.f90" -O1 -Wall -Werror
else
    echo "no Fortran compiler given: installed_program.f90 is not built"
fi
