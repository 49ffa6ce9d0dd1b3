#!/usr/bin/env bash
# The windowed game on a virtual display with the software renderer: how long until its first frame
# is on screen, and its peak resident memory over a run of some seconds (the splash into the menu).
# Needs Xvfb (Debian: xvfb). Usage: bench/window_peak_memory.sh [sprinkles] [seconds]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$here/build/release/sprinkles}"
seconds="${2:-12}"
command -v xvfb-run >/dev/null || { echo "needs xvfb-run (apt-get install xvfb)"; exit 2; }
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
xvfb-run -a -s "-screen 0 1280x720x24" python3 - "$bin" "$seconds" "$data" <<'PY'
import resource, signal, subprocess, sys, time
bin_, seconds, data = sys.argv[1], float(sys.argv[2]), sys.argv[3]
p = subprocess.Popen([bin_, "--software", "--verbose", "--data-dir", data], stderr=subprocess.PIPE, text=True)
time.sleep(seconds)
p.send_signal(signal.SIGINT)  # SDL turns it into a quit
try:
    _, err = p.communicate(timeout=10)
except subprocess.TimeoutExpired:
    p.kill()
    _, err = p.communicate()
peak_kb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
for line in err.splitlines():
    if "First frame" in line or "sound" in line.lower():
        print(line)
print(f"peak resident memory: {peak_kb / 1024:.1f} MB")
PY
