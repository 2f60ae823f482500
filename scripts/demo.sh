#!/usr/bin/env bash
# Sets up, builds, writes a sample data tree into demo-tree/ (or $LV41_DEMO_TREE), installs the
# programs into its \LV41\Bin and starts one there, as the launcher menu does:
#   scripts/demo.sh [program] [arguments...]      (default: lv41user 33)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install.sh
scripts/build.sh
build="${LV41_BUILD_DIR:-build}"
tree="$(realpath -m "${LV41_DEMO_TREE:-demo-tree}")"
drives="$("$build/bin/lv41-sampletree" "$tree")"
cmake --install "$build" --prefix "$tree/d/LV41/Bin" >/dev/null
program="${1:-lv41user}"
shift || true
# The program number the launcher gives each program; ztenkenrun and lv41tokei take none.
[ $# -gt 0 ] || case "$program" in
  lv41user) set -- 33 ;; lv41tien) set -- 31 ;; lv41ztoukei) set -- 22 ;;
  lv41ztenken) set -- 27 ;; lv41websyozou) set -- 55 ;; lv41upuser) set -- 65 ;;
  ztenkenrun | lv41tokei) ;;
  *) echo "unknown program: $program" >&2; exit 2 ;;
esac
export LV41_DRIVES="$drives"
cd "$tree/d/LV41/Bin"
echo "data tree: $tree   LV41_DRIVES=$LV41_DRIVES"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "no display: running under Xvfb"
  exec xvfb-run -a "./$program" "$@"
fi
exec "./$program" "$@"
