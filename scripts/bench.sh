#!/usr/bin/env bash
# Builds a Release tree with the benchmarks (into build-bench/, or $LV41_BENCH_DIR) and runs each
# benchmark of bench/; arguments go to every benchmark (e.g. --benchmark_filter=Merge).
# Only the benchmarks and what they link are built: the tests are left out of this tree.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh
build="${LV41_BENCH_DIR:-build-bench}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DLV41_BUILD_BENCH=ON -DLV41_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "${LV41_JOBS:-$(nproc)}" --target benchmarks
for bench in "$build"/bench/bench_*; do
  [ -f "$bench" ] && [ -x "$bench" ] || continue # not the build's own folders
  echo "== $(basename "$bench")"
  "$bench" "$@"
done
