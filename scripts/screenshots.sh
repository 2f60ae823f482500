#!/usr/bin/env bash
# Writes the pictures of docs/screenshots/: each program is installed on a fresh sample data tree,
# started offscreen as the launcher starts it, and its first window saved once its start has run
# (LV41_SCREENSHOT); messages are answered at once (LV41_PROMPT_LOG). Needs scripts/install.sh.
#   scripts/screenshots.sh [program...]      (default: every program listed below)
# LV41_SKIP_BUILD=1 takes the build as it stands (its programs and lv41-sampletree built already).
set -euo pipefail
cd "$(dirname "$0")/.."
[ "${LV41_SKIP_BUILD:-0}" = 1 ] || scripts/build.sh
build="${LV41_BUILD_DIR:-build}"
out="$PWD/docs/screenshots"
mkdir -p "$out"

# One line per program: its name and the arguments it is started with.
shots=(
  "lv41user 33"
  "lv41ztoukei 22"
  "lv41websyozou 55"
  "ztenkenrun"
)

wanted=("$@")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for line in "${shots[@]}"; do
  read -r program arguments <<<"$line"
  if [ ${#wanted[@]} -gt 0 ] && [[ ! " ${wanted[*]} " == *" $program "* ]]; then continue; fi
  tree="$work/$program"
  drives="$("$build/bin/lv41-sampletree" "$tree")"
  cmake --install "$build" --prefix "$tree/d/LV41/Bin" >/dev/null
  # shellcheck disable=SC2086 # the arguments are words
  (cd "$tree/d/LV41/Bin" && LV41_DRIVES="$drives" QT_QPA_PLATFORM=offscreen \
    LV41_PROMPT_LOG="$tree/prompts.txt" LV41_SCREENSHOT="$tree/shot.png" "./$program" $arguments) || true
  if [ -f "$tree/shot.png" ]; then
    mv "$tree/shot.png" "$out/$program.png"
    echo "$out/$program.png"
  else
    echo "no picture of $program" >&2
    status=1
  fi
done
# The management window of stocktaking and its dialogs come from the disabled screenshot cases of
# their form tests, on the sample media of drives E:, F: and G:.
if [ ${#wanted[@]} -eq 0 ] || [[ " ${wanted[*]} " == *" lv41ztenken "* ]]; then
  QT_QPA_PLATFORM=offscreen LV41_SOURCE_DIR="$PWD" "$build/tests/test_stocktaking_forms" \
    --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*' >/dev/null || status=1
fi
# The my-page dialog of patron management comes from its form test on the sample tree.
if [ ${#wanted[@]} -eq 0 ] || [[ " ${wanted[*]} " == *" lv41user "* ]]; then
  if LV41_SCREENSHOT="$out/lv41user-mypage.png" QT_QPA_PLATFORM=offscreen \
    "$build/tests/test_patrons_forms" --gtest_filter=MypageDialogTest.ListsASampleFolderAndCreatesAnAccount >/dev/null; then
    echo "$out/lv41user-mypage.png"
  else
    echo "no picture of the my-page dialog" >&2
    status=1
  fi
fi
exit $status
