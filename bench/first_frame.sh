#!/usr/bin/env bash
# How long the windowed game (software renderer) takes to put its first frame on screen, beside a
# bare SDL2 program that opens the same window and presents once (bench/sdl_floor.cpp, the floor),
# launched in turn A B A B on a virtual display: with the machine's own sound (none on a server:
# SDL probes its drivers and finds nothing), with SDL's dummy and disk drivers, and with a driver
# that does not exist; each with a warm sprite cache and on a first launch with an empty one.
# A launch counts from the moment it is started to its "First frame on screen" line; the game is
# then killed, the floor ends by itself. Prints medians and the median of the pairwise ratios.
#
# Needs Xvfb (Debian: xvfb) and a build with the benchmarks (the floor is build/<preset>/bench/sdl_floor).
# Usage: bench/first_frame.sh [sprinkles] [sdl_floor] [runs]    (default: the release build, 7 runs)
#        bench/first_frame.sh --once PROGRAM [ARG ...]  one launch up to its first frame (for timing
#                                                       the whole process from outside; needs DISPLAY)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
if [ "${1:-}" = "--once" ]; then
  shift
  exec python3 - "$@" <<'PY'
import os, signal, subprocess, sys
p = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
for line in p.stderr:
    if "First frame on screen" in line:
        break
else:
    sys.exit("no first frame")
p.kill() if p.poll() is None else None
p.wait()
PY
fi
bin="$(realpath "${1:-$here/build/release/sprinkles}")"
floor="$(realpath "${2:-$(dirname "$bin")/bench/sdl_floor}")"
runs="${3:-7}"
command -v xvfb-run >/dev/null || { echo "needs xvfb-run (apt-get install xvfb)"; exit 2; }
[ -x "$floor" ] || { echo "no floor program at $floor (build the benchmarks)"; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
xvfb-run -a -s "-screen 0 1280x720x24" python3 - "$bin" "$floor" "$runs" "$work" <<'PY'
import os, re, shutil, statistics, subprocess, sys, tempfile, time
bin_, floor, runs, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
warm_cache = os.path.join(work, "sprites")

def launch(cmd, env):
    """Milliseconds from the start to the first frame (measured here, and as the program says)."""
    t0 = time.perf_counter()
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env, cwd=work)
    said = None
    for line in p.stderr:
        m = re.search(r"First frame on screen (\d+) ms", line)
        if m:
            said = int(m.group(1))
            break
    seen = (time.perf_counter() - t0) * 1000
    if p.poll() is None:
        p.kill()
    p.wait()
    if said is None:
        sys.exit(f"{cmd[0]}: no first frame")
    return seen, said

def game(audio, cold):
    env = dict(os.environ)
    env.pop("SDL_AUDIODRIVER", None)
    if audio:
        env["SDL_AUDIODRIVER"] = audio
    env["SDL_DISKAUDIOFILE"] = os.path.join(work, "disk.raw")
    with tempfile.TemporaryDirectory(dir=work) as data, tempfile.TemporaryDirectory(dir=work) as cache:
        env["SPRINKLES_SPRITE_CACHE"] = cache if cold else warm_cache
        return launch([bin_, "--software", "--verbose", "--data-dir", data], env)

def floor_run():
    return launch([floor], dict(os.environ))

game(None, False)  # fills the warm sprite cache
floor_run()
print(f"{'sound':<22} {'sprite cache':<13} {'game ms':>8} {'(says)':>7} {'floor ms':>9} {'ratio':>6}   (medians of {runs})")
for audio, label in ((None, "the machine's (none)"), ("dummy", "dummy"), ("disk", "disk"),
                     ("none", "no such driver")):
    for cold in (False, True):
        g, s, f, r = [], [], [], []
        for _ in range(runs):
            seen, said = game(audio, cold)
            fseen, _ = floor_run()
            g.append(seen); s.append(said); f.append(fseen); r.append(seen / fseen)
        print(f"{label:<22} {'empty' if cold else 'warm':<13} {statistics.median(g):8.0f} {statistics.median(s):7.0f} "
              f"{statistics.median(f):9.0f} {statistics.median(r):6.2f}   (ratio {min(r):.2f}..{max(r):.2f})")
PY
