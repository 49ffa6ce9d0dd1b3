#!/usr/bin/env bash
# The privacy acceptance is saved at once: a second launch with the same data folder goes on to
# the main menu without showing the policy panel.
# usage: privacy_second_launch.sh SPRINKLES WORKDIR
set -u
bin=$1 work=$2
rm -rf "$work"
mkdir -p "$work/data"
printf 'expect active PolicyPanel true\nclick AcceptButton\nexpect pref "PrivacyPolicy" 1\n' > "$work/first.play"
cat > "$work/second.play" <<'PLAY'
expect scene SplashPopup
expect active PolicyPanel false
expect active PrivacyLoadingPanel true
until scene 0_0_Main_Scene 12
PLAY

"$bin" --headless --play "$work/first.play" --data-dir "$work/data" || { echo "the first launch failed"; exit 1; }
"$bin" --headless --play "$work/second.play" --data-dir "$work/data" || { echo "the second launch asked again"; exit 1; }
exit 0
