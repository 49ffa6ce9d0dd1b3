#!/usr/bin/env bash
# Runs one of the browser tests with node: installs the npm packages first when they are missing
# (npm ci from package-lock.json; offline from npm's cache once they were fetched), and fails,
# never skips, when node, npm or Chromium is not there (scripts/setup.sh installs them).
# usage: run.sh --install | run.sh NODE_ARGS...
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for tool in node npm; do
  command -v "$tool" >/dev/null || { echo "run.sh: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
chromium="${SPRINKLES_CHROMIUM:-/usr/bin/chromium}"
[[ -x "$chromium" ]] || { echo "run.sh: no Chromium at $chromium (scripts/setup.sh installs it)" >&2; exit 1; }

if [[ "${1:-}" == "--install" ]]; then
  # One installer at a time (ctest runs tests side by side); the lock file's hash marks it done.
  exec 9>"$here/.npm-install.lock"
  flock 9
  stamp="$here/node_modules/.sprinkles-lock-sha"
  want="$(sha256sum "$here/package-lock.json" | cut -d' ' -f1)"
  if [[ ! -f "$stamp" || "$(cat "$stamp")" != "$want" ]]; then
    (cd "$here" && npm ci --prefer-offline --no-audit --no-fund)
    echo "$want" > "$stamp"
  fi
  exit 0
fi
[[ -d "$here/node_modules/puppeteer-core" ]] || { echo "run.sh: node_modules is missing: run.sh --install" >&2; exit 1; }
cd "$here"
exec node "$@"
