#!/usr/bin/env bash
# A share from the judges' table leaves its picture in the data folder: one PNG in "shared",
# named from the date and time, 1280 x 720 and not one flat colour; nothing else is written there.
# usage: share_picture_file.sh SPRINKLES PNG_CHECK SCRIPT WORKDIR
set -u
bin=$1 check=$2 script=$3 work=$4
rm -rf "$work"
mkdir -p "$work/data" "$work/shots"
"$bin" --headless --play "$script" --data-dir "$work/data" --screenshots "$work/shots" || exit 1
shopt -s nullglob
files=("$work"/data/shared/*)
[[ ${#files[@]} -ge 1 ]] || { echo "no picture in $work/data/shared"; exit 1; }
for f in "${files[@]}"; do
  [[ $(basename "$f") =~ ^[0-9]{8}_[0-9]{6}\.png$ ]] || { echo "unexpected file in shared: $(basename "$f")"; exit 1; }
done
# The two shares of the script may fall in one second (the second replaces the first) or two.
[[ ${#files[@]} -le 2 ]] || { echo "expected at most 2 pictures, found ${#files[@]}"; exit 1; }
exec "$check" 1280 720 "${files[@]}"
