#!/usr/bin/env bash
# Formats every C++ source of the tree with the pinned formatter, or with --check only reports
# the files that differ (exit 1 when any does).
set -euo pipefail
cd "$(dirname "$0")/.."
formatter="${CLANG_FORMAT:-clang-format-14}"
command -v "$formatter" >/dev/null || { echo "$formatter is missing: run scripts/install.sh" >&2; exit 2; }
mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || exit 0
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
if [ "${1:-}" = "--check" ]; then
  # Files in batches on every core; a batch that differs is read again file by file to name them.
  mapfile -t bad < <(printf '%s\0' "${existing[@]}" | xargs -0 -n 40 -P "$(nproc)" sh -c '
    "$0" --dry-run -Werror "$@" >/dev/null 2>&1 && exit 0
    for f in "$@"; do "$0" --dry-run -Werror "$f" >/dev/null 2>&1 || echo "$f"; done' "$formatter")
  if [ ${#bad[@]} -gt 0 ]; then
    printf 'not formatted: %s\n' "${bad[@]}" >&2
    exit 1
  fi
  exit 0
fi
"$formatter" -i "${existing[@]}"
