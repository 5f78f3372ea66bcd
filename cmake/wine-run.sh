#!/usr/bin/env bash
# Runs one cross-built Windows program under Wine, headless, in the given
# prefix (created on first use), and returns the program's exit code.
# Usage: wine-run.sh PREFIX PROGRAM.exe [ARGS...]
# A program that does not finish within KZCSS_WINE_TIMEOUT seconds (default
# 600) is stopped and counts as failed.
set -euo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: $0 PREFIX PROGRAM.exe [ARGS...]" >&2
  exit 2
fi
prefix=$1
shift

export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEARCH=win32
# No display: keep Wine from looking for one and from offering to install
# Mono or Gecko into the new prefix.
unset DISPLAY WAYLAND_DISPLAY
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A fixed locale, so the ANSI code page is Windows-1252.
export LANG=en_US.UTF-8 LC_ALL=

wine=$(command -v wine || true)
if [[ -z $wine ]]; then
  echo "wine-run.sh: wine is not installed" >&2
  exit 127
fi
timeout_s=${KZCSS_WINE_TIMEOUT:-600}

if [[ ! -f $WINEPREFIX/system.reg ]]; then
  mkdir -p "$WINEPREFIX"
  # Several test programs may start at once; one of them creates the prefix.
  (
    flock 9
    if [[ ! -f $WINEPREFIX/system.reg ]]; then
      timeout --kill-after=10 300 "$wine" wineboot -i >/dev/null 2>&1 || true
      timeout --kill-after=10 120 wineserver -w 2>/dev/null || true
    fi
  ) 9>"$WINEPREFIX.lock"
fi

status=0
timeout --kill-after=10 "$timeout_s" "$wine" "$@" || status=$?
exit "$status"
