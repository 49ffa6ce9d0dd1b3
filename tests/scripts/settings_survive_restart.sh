#!/usr/bin/env bash
# Saved settings written in one run are there in the next run with the same data folder, as
# they are when the app is closed and opened again.
# usage: settings_survive_restart.sh SPRINKLES WORKDIR
set -u
bin=$1 work=$2
rm -rf "$work"
mkdir -p "$work/data" "$work/other"
printf 'set pref "TotalCoin" int 7\nexpect pref "TotalCoin" 7\n' > "$work/write.play"
printf 'expect haspref "TotalCoin" true\nexpect pref "TotalCoin" 7\n' > "$work/read.play"

"$bin" --headless --play "$work/write.play" --data-dir "$work/data" || { echo "run A failed"; exit 1; }
"$bin" --headless --play "$work/read.play" --data-dir "$work/data" || { echo "run B did not find the value"; exit 1; }
# the same check against another, empty folder must fail: the value came from the folder
if "$bin" --headless --play "$work/read.play" --data-dir "$work/other" >/dev/null; then
  echo "an empty data folder already had the value"; exit 1
fi
exit 0
