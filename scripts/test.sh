#!/usr/bin/env bash
# Runs every test on a fresh machine: installs what is missing, then builds
# and runs the suite twice (a normal build, and one under AddressSanitizer
# with UndefinedBehaviorSanitizer halting on the first report), then a
# concurrency run under ThreadSanitizer, the fuzzers, and the Windows suite
# under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/install-deps.sh

echo "== normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKZCSS_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"

echo "== ThreadSanitizer build: concurrent conversions"
cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKZCSS_TSAN=ON \
  -DKZCSS_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan -j"$jobs" --target kzcss_hardening_tests
TSAN_OPTIONS=halt_on_error=1 build-tsan/tests/kzcss_hardening_tests \
  --gtest_filter='Concurrency.*'

echo "== fuzzers, short run"
scripts/fuzz.sh 60

if [[ -x scripts/test-win32.sh ]]; then
  echo "== Windows DLL under Wine"
  scripts/test-win32.sh
fi
