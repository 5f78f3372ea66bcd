#!/usr/bin/env bash
# Builds and runs the benchmarks, with the peer parsers installed first.
# Usage: scripts/bench.sh [CORPUS_DIR] [google benchmark flags...]
# CORPUS_DIR defaults to tests/data/corpus (with all.css made from its
# sheets). Each figure is the median of 7.
set -euo pipefail
cd "$(dirname "$0")/.."
corpus=${1:-tests/data/corpus}
shift || true

scripts/install-deps.sh
for p in liblitehtml-dev libmodest-dev; do
  if ! dpkg -s "$p" >/dev/null 2>&1; then
    if [[ $(id -u) -eq 0 ]]; then
      apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$p" >/dev/null
    else
      echo "kzcss_bench: $p is not installed; its figures are left out" >&2
    fi
  fi
done
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKZCSS_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" --target kzcss_bench
# The repetitions of all benchmarks run in random order, so that a slow
# spell of a shared machine spreads over them instead of falling on one,
# which would skew the ratios between them.
build-bench/kzcss_bench --corpus="$corpus" --benchmark_repetitions=7 \
  --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true "$@"
