#!/usr/bin/env bash
# Configures and builds the suite with all cores (or $LV41_JOBS) into build/ (or $LV41_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${LV41_BUILD_DIR:-build}"
# Optimised without debug information by default: smaller objects, a faster build for CI.
type="${LV41_BUILD_TYPE:-Release}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" "$@" >/dev/null
cmake --build "$build" --parallel "${LV41_JOBS:-$(nproc)}"
