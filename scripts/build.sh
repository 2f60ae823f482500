#!/usr/bin/env bash
# Configures and builds the suite with all cores (or $LV41_JOBS) into build/ (or $LV41_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${LV41_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${LV41_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$build" --parallel "${LV41_JOBS:-$(nproc)}"
