#!/usr/bin/env bash
# Builds the release configuration and starts the game; arguments go to the game, e.g.
#   ./scripts/play.sh --headless --play my.play --data-dir /tmp/kitchen
# Paths in the arguments are taken from the folder you run this from. Build messages go to
# stderr, so the game's own output stays apart.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

(
  cd "$root"
  scripts/setup.sh
  cmake --preset release
  cmake --build --preset release --parallel "$(nproc)"
) >&2

exec "$root/build/release/sprinkles" "$@"
