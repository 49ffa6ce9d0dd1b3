#!/usr/bin/env bash
# Runs one play script with a fresh, empty data folder and screenshot folder.
# usage: run_play.sh SPRINKLES SCRIPT WORKDIR
set -u
bin=$1 script=$2 work=$3
rm -rf "$work"
mkdir -p "$work/data" "$work/shots"
exec "$bin" --headless --play "$script" --data-dir "$work/data" --screenshots "$work/shots"
