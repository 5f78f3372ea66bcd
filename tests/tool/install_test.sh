#!/bin/sh
# Installs the build into a temporary prefix, then builds and runs a small
# host against the installed files: once with find_package(kzcss), once with
# pkg-config. Also runs the installed tool, which must find its library.
# Arguments: build-dir cmake-command c-compiler host-source-dir [extra-flags]
set -eu
build=$1 cmake=$2 cc=$3 host_src=$4 flags=${5:-}

work=$(mktemp -d "${TMPDIR:-/tmp}/kzcss-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

for f in include/kzcss/kzcss.h include/kzcss/style_list.h bin/kzcss; do
  [ -e "$prefix/$f" ] || { echo "not installed: $f" >&2; exit 1; }
done
ls "$prefix"/lib*/libkzcss.so* >/dev/null 2>&1 || { echo "not installed: libkzcss.so" >&2; exit 1; }

# The installed tool, away from the build tree.
"$prefix/bin/kzcss" info | grep -q "highest style list version: 1500" ||
  { echo "installed tool does not run" >&2; exit 1; }

# 1. CMake package.
"$cmake" -S "$host_src" -B "$work/cmake-host" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_C_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
"$cmake" --build "$work/cmake-host" >/dev/null
"$work/cmake-host/host"

# 2. pkg-config, with the installed tree found only through its .pc file.
pcdir=$(dirname "$(ls "$prefix"/lib*/pkgconfig/kzcss.pc | head -n 1)")
cflags=$(PKG_CONFIG_PATH=$pcdir pkg-config --cflags kzcss)
libs=$(PKG_CONFIG_PATH=$pcdir pkg-config --libs kzcss)
libdir=$(PKG_CONFIG_PATH=$pcdir pkg-config --variable=libdir kzcss)
# As strict C99: the installed headers must compile without extensions or
# warnings in a plain C host.
# shellcheck disable=SC2086
"$cc" -std=c99 -pedantic-errors -Wall -Wextra -Werror $flags $cflags \
  -o "$work/pc-host" "$host_src/host.c" $libs -Wl,-rpath,"$libdir"
"$work/pc-host"
