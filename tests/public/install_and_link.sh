#!/usr/bin/env bash
# Installs the build into a temporary prefix of its own, then builds a C program against the
# installed copy through pkg-config, once statically and once on the shared library, and runs both.
#   install_and_link.sh BUILD_DIR SOURCE_DIR C_COMPILER EMULATOR   (EMULATOR: words joined by '|',
#                                                                    empty on an AArch64 host)
set -euo pipefail
build=$1 source=$2 cc=$3
IFS='|' read -r -a emulator <<< "${4:-}"

prefix=$(mktemp -d "${TMPDIR:-/tmp}/zintu-install.$$.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix/usr" >/dev/null

# Only the installed zintu.pc is seen; no sysroot is prepended (the prefix is a host path).
export PKG_CONFIG_LIBDIR="$prefix/usr/lib/pkgconfig" PKG_CONFIG_PATH="" PKG_CONFIG_SYSROOT_DIR=""
read -r -a cflags <<< "$(pkg-config --cflags zintu)"
read -r -a static_libs <<< "$(pkg-config --static --libs zintu)"
read -r -a shared_libs <<< "$(pkg-config --libs zintu)"
program="$source/tests/public/installed_program.c"

"$cc" -std=c11 -O1 -Wall -Werror "${cflags[@]}" -o "$prefix/static_program" "$program" \
      -static "${static_libs[@]}"
"$cc" -std=c11 -O1 -Wall -Werror "${cflags[@]}" -o "$prefix/shared_program" "$program" \
      "${shared_libs[@]}"

echo "static link (${static_libs[*]}):"
"${emulator[@]}" "$prefix/static_program"
echo "shared link (${shared_libs[*]}):"
LD_LIBRARY_PATH="$prefix/usr/lib" "${emulator[@]}" "$prefix/shared_program"
