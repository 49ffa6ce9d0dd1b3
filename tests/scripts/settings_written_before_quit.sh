#!/usr/bin/env bash
# No saved setting is lost when the game quits while another launch holds the settings file:
#  - a change refused because the file stays busy longer than one write waits (5 s) is written
#    before the run ends (it waits up to 5 s more), and the run passes;
#  - one that still cannot be written is named as lost and the run exits 1;
#  - twelve launches writing one folder at once, 3,000 settings each, lose none of them.
# usage: settings_written_before_quit.sh SPRINKLES WORKDIR [quit|many]  (quit: the first two cases,
# many: the twelve launches; both without the word)
set -u
bin=$1 work=$2 part=${3:-all}
rm -rf "$work"
mkdir -p "$work/data"
problems=0
db="$work/data/settings.db"

saved() {  # saved KEY: the int saved under KEY, or nothing
  python3 -c 'import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
r = c.execute("SELECT ival FROM settings WHERE key = ?", (sys.argv[2],)).fetchone()
print("" if r is None else r[0])' "$db" "$1"
}

# Holds the file's write lock, as a launch in the middle of a write does, until the file UNTIL
# says "written" (or 60 s pass); returns once the lock is held.
hold() {
  rm -f "$work/held"
  python3 -c 'import os, sqlite3, sys, time
c = sqlite3.connect(sys.argv[1], isolation_level=None)
c.execute("BEGIN IMMEDIATE")
open(sys.argv[3], "w").close()
end = time.time() + 60
while time.time() < end:
    if os.path.exists(sys.argv[2]) and "written" in open(sys.argv[2]).read():
        break
    time.sleep(0.02)
c.execute("COMMIT")' "$db" "$1" "$work/held" &
  holder=$!
  for _ in $(seq 1 600); do [[ -e $work/held ]] && return 0; sleep 0.05; done
  echo "the lock was never taken"; exit 1
}

printf 'set pref First int 1\n' > "$work/first.play"
"$bin" --headless --play "$work/first.play" --data-dir "$work/data" > /dev/null 2>&1 || { echo "first launch failed"; exit 1; }

# The file stays busy past the write's own wait and is let go once the script has moved on: the
# last try before quitting gets the change in.
if [[ $part != many ]]; then
printf 'set pref Late int 7\necho written\n' > "$work/late.play"
hold "$work/late.out"
"$bin" --headless --play "$work/late.play" --data-dir "$work/data" > "$work/late.out" 2> "$work/late.err"
status=$?
wait "$holder"
if [[ $status -ne 0 || $(saved Late) != 7 ]]; then
  echo "a change refused by a busy file was lost at quit (exit $status, saved '$(saved Late)'):"
  cat "$work/late.out" "$work/late.err"; problems=$((problems + 1))
fi

# Busy until the run has ended: the run says which setting was lost and fails.
printf 'set pref Lost int 8\n' > "$work/lost.play"
hold "$work/lost.done"
"$bin" --headless --play "$work/lost.play" --data-dir "$work/data" > "$work/lost.out" 2> "$work/lost.err"
status=$?
echo written > "$work/lost.done"
wait "$holder"
if [[ $status -ne 1 ]] || ! grep -q 'saved setting "Lost" was lost' "$work/lost.err"; then
  echo "a setting lost at quit went unreported (exit $status):"; cat "$work/lost.out" "$work/lost.err"
  problems=$((problems + 1))
fi

fi

if [[ $part != quit ]]; then
# Twelve launches at once on one folder, each writing 3,000 settings of its own.
launches=12 writes=3000
for l in $(seq 1 $launches); do
  for w in $(seq 1 $writes); do printf 'set pref L%d_%d int %d\n' "$l" "$w" "$w"; done > "$work/many$l.play"
done
pids=()
for l in $(seq 1 $launches); do
  "$bin" --headless --play "$work/many$l.play" --data-dir "$work/data" > "$work/many$l.out" 2>&1 &
  pids+=($!)
done
for l in $(seq 1 $launches); do
  wait "${pids[$((l - 1))]}" || { echo "launch $l exited $?:"; tail -5 "$work/many$l.out"; problems=$((problems + 1)); }
done
found=$(python3 -c 'import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
n = 0
for key, v in c.execute("SELECT key, ival FROM settings WHERE key GLOB ?", ("L[0-9]*_[0-9]*",)):
    l, w = key[1:].split("_")
    n += int(w) == v
print(n)' "$db")
if [[ $found -ne $((launches * writes)) ]]; then
  echo "$found of $((launches * writes)) settings written by $launches launches at once were found"
  problems=$((problems + 1))
fi
fi
exit $((problems > 0))
