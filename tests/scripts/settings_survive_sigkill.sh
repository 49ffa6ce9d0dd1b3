#!/usr/bin/env bash
# A saved setting survives the process being killed right after the write: the run sets a
# value, says so, and idles; it is killed with SIGKILL and a second run expects the value.
# usage: settings_survive_sigkill.sh SPRINKLES WORKDIR
set -u
bin=$1 work=$2
rm -rf "$work"
mkdir -p "$work/data"
# the long idle is many waits, so that the run cannot end by itself before the kill
printf 'set pref "TotalCoin" int 7\necho written\nrepeat 1000\nwait 600\nend\n' > "$work/write.play"
printf 'expect pref "TotalCoin" 7\n' > "$work/read.play"

"$bin" --headless --play "$work/write.play" --data-dir "$work/data" > "$work/out.txt" 2>&1 &
pid=$!
for _ in $(seq 1 600); do
  grep -qx written "$work/out.txt" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
if ! grep -qx written "$work/out.txt"; then
  kill -KILL "$pid" 2>/dev/null
  echo "the run never said written:"; cat "$work/out.txt"; exit 1
fi
kill -KILL "$pid"
wait "$pid"
status=$?
[[ $status -eq 137 ]] || { echo "the run was not killed (status $status)"; exit 1; }

"$bin" --headless --play "$work/read.play" --data-dir "$work/data" || { echo "the value was lost"; exit 1; }
exit 0
