#!/usr/bin/env bash
# Sets up the machine, builds and runs every test. Fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh
scripts/format.sh --check
# Warnings in the suite's own code fail the test build (the demo and benchmark builds leave them warnings).
scripts/build.sh -DLV41_WERROR=ON
build="${LV41_BUILD_DIR:-build}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "${LV41_JOBS:-$(nproc)}" --timeout 300 "$@"
