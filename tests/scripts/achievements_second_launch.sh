#!/usr/bin/env bash
# Achievement progress, unlocks and claims are saved: a second launch with the same data folder
# shows the claimed reward claimed, pays nothing again, and keeps adding to the saved progress.
# usage: achievements_second_launch.sh SPRINKLES WORKDIR
set -u
bin=$1 work=$2
rm -rf "$work"
mkdir -p "$work/data"
cat > "$work/first.play" <<'PLAY'
click AcceptButton
until scene 0_0_Main_Scene 12
wait 0.1
repeat 5
call AchievementUpdater.ReportFreeGame
wait 7
end
expect pref BronzeFree 50
expect pref BronzeFreeunlock 1
until active "Achievements Button" true 3
click "Achievements Button"
click AchievementRow1_ClaimButton
expect pref TotalCoin 50
PLAY
cat > "$work/second.play" <<'PLAY'
until scene 0_0_Main_Scene 12
wait 0.1
expect pref BronzeFree 50
expect pref SilverFree 50
expect pref "isLittle Baker" 1
expect field NotificationCounter.notificationCount 0
until active "Achievements Button" true 3
expect active AchievementsCircle false
click "Achievements Button"
expect active AchievementRow1_Claimed true
expect active AchievementRow1_ClaimButton false
expect text AchievementRow2_Progress "50"
call AchievementUpdater.ReportFreeGame
expect pref BronzeFree 60
expect pref SilverFree 60
expect pref TotalCoin 50
PLAY

"$bin" --headless --play "$work/first.play" --data-dir "$work/data" || { echo "the first launch failed"; exit 1; }
"$bin" --headless --play "$work/second.play" --data-dir "$work/data" || { echo "the second launch lost achievements"; exit 1; }
exit 0
