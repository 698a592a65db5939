#!/usr/bin/env bash
# Installs what the build needs on a Debian machine: the aarch64 cross toolchain, qemu-user,
# cmake, GoogleTest sources and the arm64 OpenBLAS / reference BLAS / LAPACK archives.
# Idempotent and silent when everything is already present.
set -euo pipefail

host_pkgs=(cmake make python3 g++ binutils)
# ---- install test (begin): pkg-config reads the installed zintu.pc ----
host_pkgs+=(pkgconf)
# ---- install test (end) ----
arch=$(dpkg --print-architecture 2>/dev/null || echo unknown)
if [ "$arch" = arm64 ]; then
    host_pkgs+=(g++ gfortran googletest libopenblas-serial-dev libblas-dev liblapack-dev)
else
    host_pkgs+=(g++-aarch64-linux-gnu gfortran-aarch64-linux-gnu binutils-aarch64-linux-gnu
                qemu-user qemu-user-static googletest
                libopenblas-serial-dev:arm64 libblas-dev:arm64 liblapack-dev:arm64)
fi

missing=()
for p in "${host_pkgs[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "installing: ${missing[*]}" >&2
if [ "$arch" != arm64 ] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $SUDO dpkg --add-architecture arm64
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq >/dev/null
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
