#!/usr/bin/env bash
# Peak resident memory of the headless runner playing a script (default: the splash into the menu,
# a loading-scene pass, a few scene changes and a screenshot of every scene). Usage: bench/peak_memory.sh [sprinkles] [script]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$here/build/release/sprinkles}"
script="${2:-$here/bench/tour.play}"
data="$(mktemp -d)"
shots="$(mktemp -d)"
trap 'rm -rf "$data" "$shots"' EXIT
python3 - "$bin" "$script" "$data" "$shots" <<'PY'
import resource, subprocess, sys
bin_, script, data, shots = sys.argv[1:5]
out = subprocess.run([bin_, "--headless", "--play", script, "--data-dir", data, "--screenshots", shots], capture_output=True, text=True)
peak_kb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
print(out.stdout.strip().splitlines()[-1] if out.stdout.strip() else "(no output)")
print(f"peak resident memory: {peak_kb / 1024:.1f} MB")
sys.exit(out.returncode)
PY
