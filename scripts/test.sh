#!/usr/bin/env bash
# Builds the debug configuration and runs every test. Extra arguments go to ctest (e.g. -R prefs).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/setup.sh
cmake --preset debug
cmake --build --preset debug --parallel "$(nproc)"
ctest --preset debug "$@"
