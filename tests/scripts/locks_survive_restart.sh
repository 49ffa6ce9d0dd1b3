#!/usr/bin/env bash
# Locks keep their state in the saved settings: the video book counts its videos across launches,
# opens with the third and stays open; a book bought with coins stays bought with the change kept.
# usage: locks_survive_restart.sh SPRINKLES WORKDIR
set -u
bin=$1 work=$2
rm -rf "$work"
mkdir -p "$work/data"
cat > "$work/first.play" <<'PLAY'
set pref PrivacyPolicy int 1
set pref TotalCoin int 130
scene Book_Selection_Donut
expect pref TotalCoin 130
expect text Book_8_PopUp_Main "Watch 3"
tap Book_8
expect active Book_8_PopUp true
expect enabled ItemLocker collider true
call Book_8 LockedItem.VideoWatched
expect text Book_8_PopUp_Main "Watch 2"
expect pref Book_8totalVideo 2
click Book_8_PopUp_Close
expect active Book_8_PopUp false
expect enabled ItemLocker collider false
call Book_Lock_7 LevelLock.OpenPopUp_Book
wait 0.2
expect text UnLevelWithCoin_Text "Unlock Item With 100"
click UnLevelWithCoin_Ok
expect pref Book_Lock_7 1
expect pref TotalCoin 30
expect exists Book_Lock_7 false
PLAY
cat > "$work/second.play" <<'PLAY'
scene Book_Selection_Donut
expect pref TotalCoin 30
expect text CoinText "30"
expect exists Book_Lock_7 false
expect active Book_8_Lock true
expect text Book_8_PopUp_Main "Watch 2"
call Book_8 LockedItem.VideoWatched
call Book_8 LockedItem.VideoWatched
expect log "Item Unlock: Book_8"
expect active Book_8_Lock false
expect pref Book_8 1
call Book_8 LockedItem.VideoWatched
expect pref Book_8totalVideo 0
PLAY
cat > "$work/third.play" <<'PLAY'
scene Book_Selection_Donut
expect active Book_8_Lock false
tap Book_8
expect scene 1_Glaze_Donut
PLAY

"$bin" --headless --play "$work/first.play" --data-dir "$work/data" || { echo "the first launch failed"; exit 1; }
"$bin" --headless --play "$work/second.play" --data-dir "$work/data" || { echo "the second launch lost a lock's state"; exit 1; }
"$bin" --headless --play "$work/third.play" --data-dir "$work/data" || { echo "the opened book locked again"; exit 1; }
exit 0
