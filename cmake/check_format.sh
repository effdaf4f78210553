#!/usr/bin/env bash
# Checks every tracked C++ source against the repository's .clang-format and names the files that
# differ (format them with clang-format -i).
#   check_format.sh SOURCE_DIR
set -uo pipefail
cd "$1" || exit 1
command -v clang-format >/dev/null || { echo "clang-format is missing (scripts/setup installs it)"; exit 1; }
if out=$(git ls-files -z '*.cpp' '*.h' | xargs -0 -r -n 25 -P 2 clang-format --dry-run --Werror 2>&1); then
  exit 0
fi
bad=$(printf '%s\n' "$out" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  echo "not formatted with clang-format (run clang-format -i on them):"
  printf '  %s\n' $bad
else
  printf '%s\n' "$out"
fi
exit 1
