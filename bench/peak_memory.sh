#!/usr/bin/env bash
# Peak resident memory of the headless runner playing a script (default: the splash into the menu,
# a loading-scene pass and a few scene changes). Usage: bench/peak_memory.sh [sprinkles] [script]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$here/build/release/sprinkles}"
script="${2:-$here/bench/tour.play}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
python3 - "$bin" "$script" "$data" <<'PY'
import resource, subprocess, sys
bin_, script, data = sys.argv[1:4]
out = subprocess.run([bin_, "--headless", "--play", script, "--data-dir", data], capture_output=True, text=True)
peak_kb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
print(out.stdout.strip().splitlines()[-1] if out.stdout.strip() else "(no output)")
print(f"peak resident memory: {peak_kb / 1024:.1f} MB")
sys.exit(out.returncode)
PY
