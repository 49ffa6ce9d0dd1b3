#!/usr/bin/env bash
# The browser build's figures: page size (raw and gzip, with and without sounds), time to the first
# frame in headless Chromium, simulated frames per second against the desktop release binary, and
# the page's memory. Builds the web and release presets first.
# usage: bench/web_figures.sh [RUNS]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cmake --preset web >/dev/null
cmake --build --preset web --parallel 6
cmake --preset release >/dev/null
cmake --build --preset release --parallel 6 --target sprinkles busy_scene_run
bash tests/web/run.sh --install
node bench/web_figures.js --web build/web --native build/release/sprinkles --runs "${1:-3}"
