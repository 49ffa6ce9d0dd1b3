#!/usr/bin/env bash
# Takes a screenshot of every scene that exists and checks each picture.
# usage: scene_screenshots.sh SPRINKLES PNG_CHECK WORKDIR
set -u
bin=$1 check=$2 work=$3
rm -rf "$work"
mkdir -p "$work/data" "$work/shots"
scenes=(SplashPopup SplashScene 0_0_Main_Scene 0_0_0_LoadingScene 0_Order_Mode_Simple_Mode 01_Selection_Donut_Glaze_Donut
  Book_Selection_Donut 02_01_Order_Genr_Donut_Telephone Order_Generate_Glaze_Donut_Tele 2_Donut_Making
  3_Donut_Making 4_Donut_Making 4_Donut_Making_1 6_Donut_Making 7_Donut_Making 1_Glaze_Donut 2_Glaze_Donut
  3_Glaze_Donut 4_Glaze_Donut 5_Glaze_Donut Decoration_Scene_QV Judge_Scene_Donut_Glaze_Donut Machine_Selection_Shake
  1_Shake_Making)
script="$work/tour.play"
{
  echo "# every scene, a second in (the splash also at its end, the menu with its panel open)"
  echo "set pref PrivacyPolicy int 1"
  for s in "${scenes[@]}"; do
    echo "scene $s"
    echo "expect scene $s"
    echo "wait 1"
    echo "screenshot $s.png"
  done
  echo "scene SplashScene"
  echo "wait 2.6"
  echo "screenshot SplashScene-end.png"
  echo "scene 0_0_Main_Scene"
  echo "tap PlayButton"
  echo "wait 2"
  echo "screenshot 0_0_Main_Scene-panel.png"
} > "$script"
"$bin" --headless --play "$script" --data-dir "$work/data" --screenshots "$work/shots" || exit 1
shots=("$work"/shots/*.png)
[[ ${#shots[@]} -eq $((${#scenes[@]} + 2)) ]] || { echo "expected $((${#scenes[@]} + 2)) pictures, found ${#shots[@]}"; exit 1; }
exec "$check" 1280 720 "${shots[@]}"
