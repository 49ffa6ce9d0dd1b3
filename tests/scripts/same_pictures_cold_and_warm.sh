#!/usr/bin/env bash
# The same script, seed and settings give the same pictures whatever the sprite cache holds: one
# screenshot script runs with an empty cache, then again (fresh settings) with the cache the
# first run left, and every screenshot is byte for byte the same. Everything the runs write is
# inside their data folders: the user's cache folder stays empty.
# usage: same_pictures_cold_and_warm.sh SPRINKLES SCRIPT WORKDIR
set -u
bin=$1 script=$2 work=$3
rm -rf "$work"
mkdir -p "$work/home/.cache" "$work/xdg"
problems=0
run() {  # run NAME: plays the script with data folder NAME and screenshots in NAME-shots
  env -u SPRINKLES_SPRITE_CACHE HOME="$work/home" XDG_CACHE_HOME="$work/xdg" \
    "$bin" --headless --play "$script" --data-dir "$work/$1" --screenshots "$work/$1-shots" > "$work/$1.out" 2>&1 \
    || { echo "the $1 run failed:"; tail -5 "$work/$1.out"; problems=$((problems + 1)); }
}
run cold
if [[ -d $work/cold/cache ]]; then
  mkdir -p "$work/warm"
  cp -a "$work/cold/cache" "$work/warm/cache"
fi
run warm
shots=0
while IFS= read -r -d '' shot; do
  shots=$((shots + 1))
  name=${shot#"$work/cold-shots/"}
  cmp -s "$shot" "$work/warm-shots/$name" || { echo "$name differs between a cold and a warm cache"; problems=$((problems + 1)); }
done < <(find "$work/cold-shots" -name '*.png' -print0)
[[ $shots -gt 0 ]] || { echo "the script took no screenshots"; problems=$((problems + 1)); }
outside=$(find "$work/home" "$work/xdg" -mindepth 1 -not -path "$work/home/.cache" | head -5)
[[ -z $outside ]] || { echo "files written outside the data folder: $outside"; problems=$((problems + 1)); }
exit $((problems > 0))
