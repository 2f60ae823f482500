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
# The toolkit wants a private runtime folder; a session without one gets one in the build folder.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="$(realpath -m "$build")/runtime"
  export XDG_RUNTIME_DIR
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 0700 "$XDG_RUNTIME_DIR"
fi
ctest --test-dir "$build" --output-on-failure --parallel "${LV41_JOBS:-$(nproc)}" --timeout 300 "$@"
