#!/usr/bin/env bash
# The cross-promotion card with a real download: a small server on this machine serves the
# descriptor and two icons, and the game is launched twice with --promo-url on one data folder.
# The first launch shows a game once the download is done; the second shows one at once from the
# cache, before any download of its own. Only the cache folder appears in the data folder.
# usage: promo_panel_from_server.sh SPRINKLES SERVER PNG_CHECK WORKDIR
set -u
bin=$1 server=$2 png_check=$3 work=$4
rm -rf "$work"
mkdir -p "$work/data" "$work/site" "$work/shots"
fail() { echo "FAIL: $*"; [[ -n "${pid:-}" ]] && kill "$pid" 2>/dev/null; exit 1; }

# The descriptor names this game too (left out) and two others; "@PORT@" is the server's port.
cat > "$work/site/SelfCrossPromo.json" <<'JSON'
{"Version": 3, "AppsList-Android": [
  {"AppTitle": "Sprinkles", "IconUrl": "http://127.0.0.1:@PORT@/own.png", "Id": "com.sprinkles.kitchen"},
  {"AppTitle": "Pancake Party", "IconUrl": "http://127.0.0.1:@PORT@/pancakes.png", "Id": "com.sprinkles.pancakes"},
  {"AppTitle": "Pizza Chef", "IconUrl": "http://127.0.0.1:@PORT@/pizza.png", "Id": "com.sprinkles.pizza"}]}
JSON
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cp "$here/promo/pancakes.png" "$work/site/pancakes.png"
cp "$here/promo/pizza.png" "$work/site/pizza.png"

"$server" "$work/site" "$work/port" 90 20 > "$work/server.log" 2>&1 &
pid=$!
for _ in $(seq 100); do [[ -f "$work/port" ]] && break; sleep 0.05; done
[[ -f "$work/port" ]] || fail "the server never said its port"
url="http://127.0.0.1:$(cat "$work/port")/SelfCrossPromo.json"

# Past the privacy screen to the menu, with the cross-promotion switched on.
cat > "$work/first.play" <<'PLAY'
set pref showAds int 1
set pref PrivacyPolicy int 1
scene 0_0_Main_Scene
expect active PromoWindow false
until log "SelfCrossPromo: First time file load" 20
until active PromoWindow true 20
expect active PromoImage true
expect log "SelfCrossPromo: showing com.sprinkles."
wait 2.5
screenshot promo_card_first.png
PLAY
cat > "$work/second.play" <<'PLAY'
scene 0_0_Main_Scene
expect active PromoWindow true
expect active PromoImage true
expect not log "SelfCrossPromo: downloaded"
until log "SelfCrossPromo: Downloaded version is not new." 20
expect active PromoWindow true
wait 2.5
screenshot promo_card_second.png
PLAY

"$bin" --headless --play "$work/first.play" --data-dir "$work/data" --screenshots "$work/shots" \
  --promo-url "$url" > "$work/first.out" 2>&1 || { cat "$work/first.out"; fail "the first launch"; }
ls "$work/data/promo" > "$work/cache.txt"
printf 'SelfCrossPromo.json\nSelfCrossPromo_0.png\nSelfCrossPromo_1.png\n' | diff - "$work/cache.txt" ||
  fail "the cache holds other files than the descriptor and two icons"
cmp -s "$work/data/promo/SelfCrossPromo_0.png" "$work/site/pancakes.png" || fail "icon 0 is not the first game's"
cmp -s "$work/data/promo/SelfCrossPromo_1.png" "$work/site/pizza.png" || fail "icon 1 is not the second game's"
"$bin" --headless --play "$work/second.play" --data-dir "$work/data" --screenshots "$work/shots" \
  --promo-url "$url" > "$work/second.out" 2>&1 || { cat "$work/second.out"; fail "the second launch"; }
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
grep -q "/own.png" "$work/server.log" && fail "the game's own icon was asked for"
for shot in promo_card_first promo_card_second; do
  "$png_check" 1280 720 "$work/shots/$shot.png" || fail "$shot.png is not a picture of the game"
done
# Nothing but the settings, the sprite cache and the promo cache in the data folder.
(cd "$work/data" && ls -A | grep -v -x -e promo -e cache -e 'settings.db.*' -e settings.db) && fail "other files in the data folder"
exit 0
