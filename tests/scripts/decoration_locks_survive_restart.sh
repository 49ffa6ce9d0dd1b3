#!/usr/bin/env bash
# The decoration table's locked looks: a horn bought with coins can be picked at once and stays
# bought on the next launch; a wing counts its videos across launches. Short of coins, a lock
# keeps its popup and the balance.
# usage: decoration_locks_survive_restart.sh SPRINKLES WORKDIR
set -u
bin=$1 work=$2
rm -rf "$work"
mkdir -p "$work/data" "$work/shots"
cat > "$work/first.play" <<'PLAY'
set pref PrivacyPolicy int 1
set pref TotalCoin int 99
scene 7_Donut_Making
call Donut_Making_7_Main.Grid_btn 6
wait 1.2
expect active Donut_Horn_7_Lock_Icon true
click Grid_6_Btn_7
expect active Donut_Horn_7_Lock_PopUp true
expect text Donut_Horn_7_Lock_PopUp_Main "Unlock With 100"
expect text Donut_Horn_7_Lock_PopUp_Second "Coins"
expect enabled ItemLocker collider true
expect active horn_7 false
wait 1.2
screenshot decoration_lock_popup.png
click Donut_Horn_7_Lock_Pay_Btn
expect log "Not Enough Coin"
expect pref TotalCoin 99
expect pref Donut_Horn_7_Lock 0
expect active Donut_Horn_7_Lock_PopUp true
click Donut_Horn_7_Lock_PopUp_Close
expect active Donut_Horn_7_Lock_PopUp false
expect enabled ItemLocker collider false
set pref TotalCoin int 130
click Grid_6_Btn_7
click Donut_Horn_7_Lock_Pay_Btn
expect pref Donut_Horn_7_Lock 1
expect pref TotalCoin 30
expect text CoinText "30"
expect active Donut_Horn_7_Lock_PopUp false
expect enabled ItemLocker collider false
expect active Donut_Horn_7_Lock_Icon false
click Grid_6_Btn_7
expect active horn_7 true
expect active Grid_6_Btn_7_Tick true
call Donut_Making_7_Main.Grid_btn 7
wait 1.2
expect text Donut_Wing_7_Lock_PopUp_Main "Watch 3"
click Grid_7_Btn_7
expect active Donut_Wing_7_Lock_PopUp true
call Donut_Wing_7_Lock LockedItem.VideoWatched
expect text Donut_Wing_7_Lock_PopUp_Main "Watch 2"
expect pref Donut_Wing_7_LocktotalVideo 2
expect active wing_7 false
PLAY
cat > "$work/second.play" <<'PLAY'
scene 7_Donut_Making
expect pref TotalCoin 30
expect text CoinText "30"
call Donut_Making_7_Main.Grid_btn 6
wait 1.2
expect active Donut_Horn_7_Lock_Icon false
click Grid_6_Btn_7
expect active Donut_Horn_7_Lock_PopUp false
expect active horn_7 true
call Donut_Making_7_Main.Grid_btn 7
wait 1.2
expect text Donut_Wing_7_Lock_PopUp_Main "Watch 2"
click Grid_7_Btn_7
call Donut_Wing_7_Lock LockedItem.VideoWatched
call Donut_Wing_7_Lock LockedItem.VideoWatched
expect log "Item Unlock: Donut_Wing_7_Lock"
expect active Donut_Wing_7_Lock_PopUp false
click Grid_7_Btn_7
expect active wing_7 true
PLAY
cat > "$work/third.play" <<'PLAY'
scene 7_Donut_Making
call Donut_Making_7_Main.Grid_btn 7
wait 1.2
expect active Donut_Wing_7_Lock_Icon false
click Grid_7_Btn_7
expect active wing_7 true
PLAY

"$bin" --headless --play "$work/first.play" --data-dir "$work/data" --screenshots "$work/shots" || { echo "the first launch failed"; exit 1; }
"$bin" --headless --play "$work/second.play" --data-dir "$work/data" || { echo "the second launch lost a lock's state"; exit 1; }
"$bin" --headless --play "$work/third.play" --data-dir "$work/data" || { echo "the opened wing locked again"; exit 1; }
exit 0
