#!/usr/bin/env bash
# Writes the pictures of docs/screenshots/ and prints the path of each one written. A program with
# a plain first window is installed on a fresh sample data tree, started offscreen as the launcher
# starts it, and that window saved once its start has run (LV41_SCREENSHOT); messages are answered
# at once (LV41_PROMPT_LOG). The windows that want a set scene (a chosen tab, a dialog, a fixed
# time) come from the picture cases of their form tests. Needs scripts/install.sh.
#   scripts/screenshots.sh [program...]      (default: every program)
# LV41_SKIP_BUILD=1 takes the build as it stands (its programs, tests and lv41-sampletree built).
# Fails, naming it, when a program is unknown or one of its pictures was not written.
set -euo pipefail
cd "$(dirname "$0")/.."
programs=(lv41user lv41tien lv41ztoukei lv41ztenken ztenkenrun lv41websyozou lv41upuser lv41tokei)
wanted=("$@")
[ ${#wanted[@]} -gt 0 ] || wanted=("${programs[@]}")
for program in "${wanted[@]}"; do
  [[ " ${programs[*]} " == *" $program "* ]] || { echo "unknown program: $program" >&2; exit 2; }
done
[ "${LV41_SKIP_BUILD:-0}" = 1 ] || scripts/build.sh
build="${LV41_BUILD_DIR:-build}"
out="$PWD/docs/screenshots"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
# The toolkit wants a private runtime folder; a session without one gets its own for the run.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  mkdir -m 0700 "$work/runtime"
  export XDG_RUNTIME_DIR="$work/runtime"
fi
status=0

# Moves a picture made in the work folder into docs/screenshots/, or says it is missing.
keep() {
  local made="$1" name="$2"
  if [ -s "$made" ]; then
    mv "$made" "$out/$name"
    echo "$out/$name"
  else
    echo "no picture $name" >&2
    status=1
  fi
}

# The program started on a fresh sample tree; its first window saved.
started() {
  local program="$1"
  shift
  local tree="$work/$program"
  local drives
  drives="$("$build/bin/lv41-sampletree" "$tree")"
  cmake --install "$build" --prefix "$tree/d/LV41/Bin" >/dev/null
  (cd "$tree/d/LV41/Bin" && LV41_DRIVES="$drives" LV41_PROMPT_LOG="$tree/prompts.txt" \
    LV41_SCREENSHOT="$tree/shot.png" "./$program" "$@") 2> >(grep -v '^This plugin does not support ' >&2) || true
  keep "$tree/shot.png" "$program.png"
}

# The picture cases of a form test, writing into a private copy of docs/screenshots/ (the cases
# name their pictures from LV41_SOURCE_DIR); each picture named is then kept.
fromTest() {
  local test="$1" filter="$2"
  shift 2
  local source="$work/source-$test"
  mkdir -p "$source/docs/screenshots"
  LV41_SOURCE_DIR="$source" "$build/tests/$test" --gtest_also_run_disabled_tests \
    --gtest_filter="$filter" >"$work/$test.log" 2>&1 || { cat "$work/$test.log" >&2; status=1; }
  local name
  for name in "$@"; do keep "$source/docs/screenshots/$name" "$name"; done
}

for program in "${wanted[@]}"; do
  case "$program" in
  lv41user)
    started lv41user 33
    # The my-page dialog comes from its form test on the sample tree.
    LV41_SCREENSHOT="$work/mypage.png" "$build/tests/test_patrons_forms" \
      --gtest_filter=MypageDialogTest.ListsASampleFolderAndCreatesAnAccount >"$work/mypage.log" 2>&1 ||
      { cat "$work/mypage.log" >&2; status=1; }
    keep "$work/mypage.png" lv41user-mypage.png
    ;;
  lv41tien)
    # The loan tab, the inspection tab and the settlement dialog, filled from the sample tree.
    LV41_SCREENSHOT="$work/lv41tien.png" "$build/tests/test_lending_forms" \
      --gtest_filter=LendingWindow.Screenshot >"$work/lending.log" 2>&1 || { cat "$work/lending.log" >&2; status=1; }
    for name in lv41tien lv41tien-inspection lv41tien-settlement; do keep "$work/$name.png" "$name.png"; done
    ;;
  lv41ztoukei) started lv41ztoukei 22 ;;
  lv41websyozou) started lv41websyozou 55 ;;
  ztenkenrun) started ztenkenrun ;;
  # The management window after a survey and its dialogs, on the sample media of drives E:, F:, G:.
  lv41ztenken)
    fromTest test_stocktaking_forms '*Screenshot*' lv41ztenken.png lv41ztenken-details.png lv41ztenken-results.png
    ;;
  # The class update after a single check of a pupil; the clock's shaped face at a fixed time.
  lv41upuser) fromTest test_classupdate_forms '*Screenshot*' lv41upuser.png ;;
  lv41tokei) fromTest test_clock_forms '*Screenshot*' lv41tokei.png ;;
  esac
done
exit $status
