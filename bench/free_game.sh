#!/usr/bin/env bash
# The whole Free-mode donut game script replayed headless: how many times faster than real time
# it plays (game seconds over wall-clock seconds) and the runner's peak resident memory, once as
# written and once with its screenshot lines left out (drawing pictures is the renderer's memory).
# Usage: bench/free_game.sh [sprinkles] [script] [runs]   (default: the release build, 5 runs)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="${1:-$here/build/release/sprinkles}"
script="${2:-$here/tests/scripts/donut_free_whole_game.play}"
runs="${3:-5}"
python3 - "$bin" "$script" "$runs" <<'PY'
import math, os, resource, shutil, subprocess, sys, tempfile, time
bin_, full_script, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])

def run(script, extra=()):
    data, shots = tempfile.mkdtemp(), tempfile.mkdtemp()
    try:
        return subprocess.run([bin_, "--headless", "--play", script, "--data-dir", data, "--screenshots", shots,
                               *extra], capture_output=True, text=True)
    finally:
        shutil.rmtree(data); shutil.rmtree(shots)

def game_seconds(script):
    # The game time the script plays, to a frame: the shortest --max-seconds it still passes with.
    lo, hi = 0, 60 * 3600  # frames
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if run(script, ("--max-seconds", f"{mid / 60:.6f}")).returncode == 0: hi = mid
        else: lo = mid
    return hi / 60

def peak_of_one_run(script, cold=False):
    # A child process per measurement, so each figure is that run's own high-water mark. A cold
    # run starts with an empty sprite cache, as the very first launch on a device does.
    code = ("import resource, subprocess, sys; subprocess.run(sys.argv[1:], capture_output=True); "
            "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")
    data, shots, cache = tempfile.mkdtemp(), tempfile.mkdtemp(), tempfile.mkdtemp()
    env = dict(os.environ, SPRINKLES_SPRITE_CACHE=cache) if cold else None
    try:
        out = subprocess.run([sys.executable, "-c", code, bin_, "--headless", "--play", script, "--data-dir", data,
                              "--screenshots", shots], capture_output=True, text=True, env=env)
        return int(out.stdout.strip()) / 1024
    finally:
        shutil.rmtree(data); shutil.rmtree(shots); shutil.rmtree(cache)

def measure(label, script):
    best = math.inf
    for _ in range(runs):
        t0 = time.perf_counter()
        out = run(script)
        wall = time.perf_counter() - t0
        if out.returncode != 0:
            print(out.stdout[-2000:], out.stderr[-2000:]); sys.exit(out.returncode)
        best = min(best, wall)
    played = game_seconds(script)
    print(f"{label}: {out.stdout.strip().splitlines()[-1]}")
    print(f"  game time played: {played:.2f} s; wall clock (best of {runs}): {best:.3f} s")
    print(f"  speed: {played / best:.0f}x real time (goal: at least 200x)")
    print(f"  peak resident memory: {peak_of_one_run(script):.1f} MB (goal: under 50 MB); "
          f"first run on an empty sprite cache: {peak_of_one_run(script, cold=True):.1f} MB")

measure("as written, with its screenshots", full_script)
with tempfile.NamedTemporaryFile("w", suffix=".play", delete=False) as f:
    for line in open(full_script):
        if not line.lstrip().startswith("screenshot "): f.write(line)
try:
    measure("without the screenshot lines", f.name)
finally:
    os.unlink(f.name)
PY
