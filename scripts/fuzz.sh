#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for the given number of
# seconds (default 60), both at once. Findings are left in build-fuzz/findings.
# Usage: scripts/fuzz.sh [seconds-per-fuzzer]
# With KZCSS_FUZZ_DOUBLE_BYTE=1 every import input runs on the double-byte
# test platform; otherwise those whose first byte has its top bit set do.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKZCSS_FUZZ=ON -DKZCSS_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target import_fuzzer export_fuzzer

mkdir -p build-fuzz/corpus/import build-fuzz/corpus/export build-fuzz/findings
cp fuzz/corpus/import/* build-fuzz/corpus/import/
cp fuzz/corpus/export/* build-fuzz/corpus/export/

pids=()
for name in import export; do
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
    build-fuzz/${name}_fuzzer -max_total_time="$seconds" -max_len=65536 \
      -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix=build-fuzz/findings/${name}- \
      build-fuzz/corpus/${name} >build-fuzz/${name}_fuzzer.log 2>&1 &
  pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || status=1
done
for name in import export; do
  echo "== ${name}_fuzzer: $(grep -E '^stat::number_of_executed_units' build-fuzz/${name}_fuzzer.log || true)" \
       "corpus $(ls build-fuzz/corpus/${name} | wc -l) inputs"
done
if [[ $status -ne 0 ]]; then
  for name in import export; do tail -40 build-fuzz/${name}_fuzzer.log; done
  echo "fuzzing found a problem; see build-fuzz/findings" >&2
fi
exit $status
