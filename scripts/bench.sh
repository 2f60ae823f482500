#!/usr/bin/env bash
# Builds a Release tree with the benchmarks (into build-bench/, or $LV41_BENCH_DIR) and runs each
# benchmark of bench/; arguments go to every benchmark (e.g. --benchmark_filter=Merge).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh
build="${LV41_BENCH_DIR:-build-bench}"
LV41_BUILD_DIR="$build" LV41_BUILD_TYPE=Release scripts/build.sh -DLV41_BUILD_BENCH=ON
for bench in "$build"/bench/bench_*; do
  [ -f "$bench" ] && [ -x "$bench" ] || continue # not the build's own folders
  echo "== $(basename "$bench")"
  "$bench" "$@"
done
