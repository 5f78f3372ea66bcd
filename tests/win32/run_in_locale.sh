#!/usr/bin/env bash
# Runs one cross-built Windows program under Wine with the given Unix locale,
# from which Wine takes the system's ANSI code page (ja_JP.UTF-8 gives 932).
# Usage: run_in_locale.sh LOCALE PREFIX PROGRAM.exe [ARGS...]
#
# cmake/wine-run.sh, which runs the other programs, fixes the locale to one
# with code page 1252; this runs like it otherwise: headless, with
# KZCSS_WINE_TIMEOUT (default 600 s), in a prefix that wine-run.sh creates.
# The program itself must check the code page it got: a locale that Wine does
# not know leaves it at its default.
set -euo pipefail
if [[ $# -lt 3 ]]; then
  echo "usage: $0 LOCALE PREFIX PROGRAM.exe [ARGS...]" >&2
  exit 2
fi
locale=$1
prefix=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)

if ! locale -a 2>/dev/null | grep -qix "$(sed -E 's/\.UTF-8$/.utf8/I' <<<"$locale")"; then
  echo "run_in_locale.sh: the locale $locale is not installed" \
       "(scripts/test-win32.sh generates it when run as root)" >&2
  exit 1
fi
wine=$(command -v wine || true)
if [[ -z $wine ]]; then
  echo "run_in_locale.sh: wine is not installed" >&2
  exit 127
fi

# Creates the prefix when it is missing, as for every other test program.
"$here/../../cmake/wine-run.sh" "$prefix" cmd /c exit 0 >/dev/null 2>&1 || true

export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEARCH=win32
unset DISPLAY WAYLAND_DISPLAY
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LANG=$locale LC_ALL=$locale
status=0
timeout --kill-after=10 "${KZCSS_WINE_TIMEOUT:-600}" "$wine" "$@" || status=$?
exit "$status"
