#!/usr/bin/env bash
# The windowed game on a virtual display with the software renderer: how long until its first frame
# is on screen, and its peak resident memory over a run of some seconds (the splash into the menu).
# One start warms a sprite cache of its own, then each of RUNS starts is measured.
# Needs Xvfb (Debian: xvfb). Usage: bench/window_peak_memory.sh [sprinkles] [seconds] [runs]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$here/build/release/sprinkles}"
seconds="${2:-8}"
runs="${3:-5}"
command -v xvfb-run >/dev/null || { echo "needs xvfb-run (apt-get install xvfb)"; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SPRINKLES_SPRITE_CACHE="$work/sprites"
xvfb-run -a -s "-screen 0 1280x720x24" python3 - "$bin" "$seconds" "$runs" "$work" <<'PY'
import re, signal, statistics, subprocess, sys, tempfile, time
bin_, seconds, runs, work = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), sys.argv[4]

def start():
    with tempfile.TemporaryDirectory(dir=work) as data:
        p = subprocess.Popen([bin_, "--software", "--verbose", "--data-dir", data], stderr=subprocess.PIPE, text=True)
        time.sleep(seconds)
        with open(f"/proc/{p.pid}/status") as status:  # the run's own peak, before it quits
            peak = int(next(l for l in status if l.startswith("VmHWM")).split()[1])
        p.send_signal(signal.SIGINT)  # SDL turns it into a quit
        try:
            _, err = p.communicate(timeout=10)
        except subprocess.TimeoutExpired:
            p.kill()
            _, err = p.communicate()
        m = re.search(r"First frame on screen (\d+) ms", err)
        sound = [l for l in err.splitlines() if "sound device" in l.lower()]
        return (int(m.group(1)) if m else None), peak, sound

start()  # warms the sprite cache
firsts, peaks = [], []
for _ in range(runs):
    ms, peak, sound = start()
    firsts.append(ms)
    peaks.append(peak)
print("\n".join(sound))
print("first frame on screen (ms):", " ".join(str(f) for f in firsts),
      f"- median {statistics.median([f for f in firsts if f is not None]):.0f} ms")
print(f"peak resident memory (largest run): {max(peaks) / 1024:.1f} MB")
PY
