#!/usr/bin/env bash
# Builds kzcss.dll and the Windows test programs with the mingw-w64 cross
# compiler, checks the DLL's export and import tables, and runs the Windows
# suite under Wine, headless.
#
# Installs the cross compiler and Wine when they are missing (as root only;
# otherwise it names what is missing and fails). Every Wine run has a time
# limit, so a hanging program fails the run instead of stopping it.
#
# Four tests run the DLL with an East Asian locale, where Wine's ANSI code
# page is a double-byte one (ja_JP 932, zh_CN 936, ko_KR 949, zh_TW 950); the
# script generates those locales when they are missing.
#   KZCSS_WIN32_BUILD  build directory (default: build-win32)
#   KZCSS_JOBS         parallel build and test jobs (default: the cores, at most 8)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KZCSS_WIN32_BUILD:-build-win32}
jobs=${KZCSS_JOBS:-$(nproc)}
(( jobs > 8 )) && jobs=8

# --- What the Windows suite needs.
packages=(g++-mingw-w64-i686 wine wine32:i386 googletest binutils-mingw-w64-i686)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [[ ${#missing[@]} -gt 0 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "test-win32: missing packages: ${missing[*]}" >&2
    echo "test-win32: run as root to install them (needs the i386 architecture)" >&2
    exit 1
  fi
  echo "== installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# --- The locales of the double-byte code page tests. Without one Wine falls
# back to its default locale and that test fails, so make them here.
double_byte_locales=(ja_JP zh_CN ko_KR zh_TW)
missing_locales=()
for l in "${double_byte_locales[@]}"; do
  locale -a 2>/dev/null | grep -qix "$l\.utf-\?8" || missing_locales+=("$l.UTF-8")
done
if [[ ${#missing_locales[@]} -gt 0 ]]; then
  if [[ $(id -u) -ne 0 ]]; then
    echo "test-win32: the locales ${missing_locales[*]} are missing; run as root to generate them" >&2
    exit 1
  fi
  echo "== generating the locales ${missing_locales[*]}"
  if ! dpkg -s locales >/dev/null 2>&1; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends locales >/dev/null
  fi
  touch /etc/locale.gen
  for l in "${missing_locales[@]}"; do
    if grep -qE "^#? *${l//./\\.} UTF-8" /etc/locale.gen; then
      sed -i -E "s/^# *(${l//./\\.} UTF-8)/\1/" /etc/locale.gen
    else
      echo "$l UTF-8" >> /etc/locale.gen
    fi
  done
  locale-gen >/dev/null
fi

# --- Build.
echo "== Windows cross build in $build"
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$jobs"

# --- The DLL's tables, as a host's loader will see them.
i686-w64-mingw32-objdump -p "$build/kzcss.dll" |
  grep -E "^\s+\[ *[0-9]+\] [A-Za-z_]|DLL Name:|Ordinal Base" || true

# --- Run under Wine. The prefix lives in the build directory; it is made
# once (wineboot) before the tests start so that parallel runs share it.
case "$build" in
  /*) export WINEPREFIX="$build/wineprefix" ;;
  *) export WINEPREFIX="$PWD/$build/wineprefix" ;;
esac
export KZCSS_WINE_TIMEOUT=${KZCSS_WINE_TIMEOUT:-600}
echo "== preparing the Wine prefix"
cmake/wine-run.sh "$WINEPREFIX" cmd /c exit 0 >/dev/null 2>&1 || true

echo "== Windows suite under Wine"
status=0
ctest --test-dir "$build" -L win32 --output-on-failure -j"$jobs" \
      --timeout "$KZCSS_WINE_TIMEOUT" || status=$?

# Stop this prefix's Wine server, so nothing of the run stays behind.
WINEPREFIX="$WINEPREFIX" timeout 30 wineserver -k >/dev/null 2>&1 || true
exit "$status"
