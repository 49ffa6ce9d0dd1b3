#!/usr/bin/env bash
# Source checks run by the test command:
#   lint.sh format            every C++ file matches .clang-format
#   lint.sh tidy BUILD_DIR [JOBS]
#                             clang-tidy (.clang-tidy) is clean on every compiled file, JOBS files
#                             at a time (the build's job count; CMAKE_BUILD_PARALLEL_LEVEL or 6 when
#                             not given, as the machine is shared)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

folders=(engine platform game app tests bench tools)
case "${1:-}" in
  format)
    mapfile -t files < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.hpp' \) | sort)
    clang-format --dry-run --Werror "${files[@]}"
    echo "lint: ${#files[@]} files formatted"
    ;;
  tidy)
    build="${2:?usage: lint.sh tidy BUILD_DIR [JOBS]}"
    jobs="${3:-${CMAKE_BUILD_PARALLEL_LEVEL:-6}}"
    # Only our sources; -quiet keeps the log to the findings.
    run-clang-tidy -p "$build" -j "$jobs" -quiet "$(pwd)/($(IFS='|'; echo "${folders[*]}"))/" \
      > "$build/clang-tidy.log" 2>&1 || {
        grep -E 'error:|warning:' "$build/clang-tidy.log" | grep -v 'warnings generated' | head -50
        echo "lint: clang-tidy found problems (full log: $build/clang-tidy.log)" >&2
        exit 1
      }
    echo "lint: clang-tidy clean"
    ;;
  *)
    echo "usage: lint.sh format | tidy BUILD_DIR [JOBS]" >&2
    exit 2
    ;;
esac
