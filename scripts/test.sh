#!/usr/bin/env bash
# Builds the debug configuration and the browser build (the web preset), then runs every test,
# the browser tests in headless Chromium among them. Extra arguments go to ctest (e.g. -R prefs).
# A missing emcc or Chromium fails the run: scripts/setup.sh installs them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/setup.sh
# One job count for the builds and for clang-tidy (SPRINKLES_JOBS overrides the core count).
jobs="${SPRINKLES_JOBS:-$(nproc)}"
cmake --preset debug -DSPRINKLES_JOBS="$jobs"
cmake --build --preset debug --parallel "$jobs"
command -v emcc >/dev/null || { echo "test.sh: emcc is missing (the emscripten package; scripts/setup.sh installs it)" >&2; exit 1; }
cmake --preset web
cmake --build --preset web --parallel "$jobs"
# The browser tests' npm packages (npm ci from the lock file, once).
bash tests/web/run.sh --install
ctest --preset debug "$@"
