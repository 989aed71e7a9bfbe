#!/usr/bin/env bash
# Checks that hand-written C++ sources follow .clang-format (changes
# nothing). Without an argument it checks the files changed since
# .clang-format last changed (the tree was formatted whole then; work tree
# included) — what CI runs; with a git revision, the files changed since
# it; with --all, every tracked hand-written C++ file. Generated code is
# never tracked (the build writes it under build/); the soapcpp2 interface
# input soap/common/env.h is not C++ for the formatter.
#
#   scripts/format-check.sh              # changed since the last format
#   scripts/format-check.sh origin/main
#   scripts/format-check.sh --all
set -euo pipefail
cd "$(git rev-parse --show-toplevel)"

CLANG_FORMAT=${CLANG_FORMAT:-}
if [ -z "$CLANG_FORMAT" ]; then
  for c in clang-format-14 clang-format; do
    if command -v "$c" >/dev/null; then CLANG_FORMAT=$c; break; fi
  done
fi
if [ -z "$CLANG_FORMAT" ]; then
  echo "format-check: clang-format not found (Debian package clang-format-14)" >&2
  exit 2
fi

patterns=('*.cpp' '*.h' '*.hpp' '*.cc')
if [ "${1:-}" = --all ]; then
  shift
elif [ $# -eq 0 ]; then
  base=$(git log -1 --format=%H -- .clang-format)
  [ -n "$base" ] && set -- "$base"
fi
if [ $# -gt 0 ]; then
  git rev-parse --verify --quiet "$1^{commit}" >/dev/null || { echo "format-check: no revision $1" >&2; exit 2; }
  list() { git diff -z --name-only --diff-filter=ACMR "$1" -- "${patterns[@]}"; }
else
  list() { git ls-files -z -- "${patterns[@]}"; }
fi

files=()
while IFS= read -r -d '' f; do
  case "$f" in
    build/* | soap/common/env.h) continue ;;
  esac
  files+=("$f")
done < <(list "$@")

if [ ${#files[@]} -eq 0 ]; then
  echo "format-check: no C++ files to check"
  exit 0
fi
if printf '%s\0' "${files[@]}" | xargs -0 "$CLANG_FORMAT" --dry-run -Werror --style=file; then
  echo "format-check: ${#files[@]} files follow .clang-format"
else
  echo "format-check: the files above differ from .clang-format (clang-format -i --style=file FILE fixes one)" >&2
  exit 1
fi
