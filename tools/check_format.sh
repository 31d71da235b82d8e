#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as .clang-format says
# (clang-format 14, Debian 12's). Prints the files that differ and fails
# when there is one; `tools/check_format.sh --fix` rewrites them instead.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
kelton_install clang-format
cd "$KELTON_ROOT"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# Fifty files to a clang-format run, as many runs at once as there are jobs;
# a file out of shape is named in a run's diagnostics.
status=0
report="$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 50 -P "$(kelton_jobs)" clang-format --dry-run --Werror 2>&1 >/dev/null)" || status=$?
mapfile -t bad < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report" | sort -u)
if ((${#bad[@]})); then
  printf 'Not formatted (tools/check_format.sh --fix): %s\n' "${bad[@]}"
  exit 1
fi
if ((status)); then
  printf '%s\n' "$report"
  echo "clang-format failed (exit $status)"
  exit 1
fi
echo "Format: ${#files[@]} files as .clang-format lays them out"
