#!/usr/bin/env bash
# Sets up, builds the programs and the tools without the tests (into build-demo/, or
# $LV41_DEMO_BUILD_DIR), writes a sample data tree for today into demo-tree/ (or $LV41_DEMO_TREE),
# installs the programs into its \LV41\Bin and starts one there, as the launcher menu does:
#   scripts/demo.sh [program] [arguments...]      (default: lv41user 33)
# Without a display the program is started offscreen: its window is saved as a picture in the tree
# (LV41_SCREENSHOT), messages are answered at once (LV41_PROMPT_LOG), and the demo ends.
set -euo pipefail
cd "$(dirname "$0")/.."
programs=(lv41user lv41tien lv41ztoukei lv41ztenken ztenkenrun lv41websyozou lv41upuser lv41tokei)
program="${1:-lv41user}"
shift || true
[[ " ${programs[*]} " == *" $program "* ]] || { echo "unknown program: $program" >&2; exit 2; }
# The program number the launcher gives each program; ztenkenrun and lv41tokei take none.
[ $# -gt 0 ] || case "$program" in
  lv41user) set -- 33 ;; lv41tien) set -- 31 ;; lv41ztoukei) set -- 22 ;;
  lv41ztenken) set -- 27 ;; lv41websyozou) set -- 55 ;; lv41upuser) set -- 65 ;;
esac

build="${LV41_DEMO_BUILD_DIR:-build-demo}"
mkdir -p "$build"
log="$(realpath "$build")/demo-build.log"
echo "setting up and building the programs and tools, without the tests, into $build/ (log: $log)"
if ! { scripts/install.sh && LV41_BUILD_DIR="$build" scripts/build.sh -DLV41_BUILD_TESTS=OFF; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "the build failed (log: $log)" >&2
  exit 1
fi

tree="$(realpath -m "${LV41_DEMO_TREE:-demo-tree}")"
drives="$("$build/bin/lv41-sampletree" "$tree" --today "$(date +%F)")"
cmake --install "$build" --prefix "$tree/d/LV41/Bin" >/dev/null
export LV41_DRIVES="$drives"
echo "data tree: $tree   LV41_DRIVES=$LV41_DRIVES"
# The toolkit wants a private runtime folder; a session without one gets its own for the run.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR="$(mktemp -d)" # mode 0700
  export XDG_RUNTIME_DIR
  trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi
cd "$tree/d/LV41/Bin"
if [ "${QT_QPA_PLATFORM:-}" = offscreen ] ||
  { [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; }; then
  picture="$tree/$program.png"
  prompts="$tree/$program-messages.txt"
  rm -f "$picture" "$prompts"
  # The offscreen platform's notes on what it cannot place (size hints, window masks) say nothing here.
  QT_QPA_PLATFORM=offscreen LV41_SCREENSHOT="$picture" LV41_PROMPT_LOG="$prompts" "./$program" "$@" \
    2> >(grep -v '^This plugin does not support ' >&2) || true
  [ ! -s "$prompts" ] || echo "messages answered at start: $prompts"
  if [ ! -f "$picture" ]; then
    echo "no display, and $program saved no picture of its window" >&2
    exit 1
  fi
  echo "no display: picture of the window: $picture"
  exit 0
fi
"./$program" "$@"
