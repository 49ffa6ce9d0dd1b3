#!/bin/sh
# The decoration scene's figures on the release build: drawing time per frame with toppings on the
# donut, and simulated frames per second with candies on it.
#   bench/decoration_bench.sh script SHOWERS CANDIES FILE   writes the play script that places them
#   bench/decoration_bench.sh                               the figures (draw and step)
# The play script chooses no face item, then taps the donut SHOWERS times with the sprinkles (the
# game keeps at most 100 showers) and places CANDIES candies spread over the donut.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=${BENCH_BIN:-$here/../build/release/bench/decoration_bench}

script() {
    showers=$1 candies=$2 out=$3
    {
        echo "scene 7_Donut_Making"
        echo "wait 1.2"
        echo "click Grid_3_Btn_3"
        echo "click Next_Btn_After_Face_Item"
        echo "wait 1.6"
        if [ "$showers" -gt 0 ]; then
            echo "click Sprinkle_Btn"
            echo "wait 1.1"
            i=0
            while [ $i -lt "$showers" ]; do
                [ $((i % 25)) -eq 0 ] && echo "click Grid_1_Btn_$((i / 25 % 8 + 1))"
                echo "tap 7_Donut_Making"
                i=$((i + 1))
            done
        fi
        if [ "$candies" -gt 0 ]; then
            echo "click Candy_Btn"
            echo "wait 1.1"
            # Candies on rings round the donut's middle, eight kinds in turn.
            awk -v n="$candies" 'BEGIN {
                for (i = 0; i < n; i++) {
                    if (i % 50 == 0) printf "click Grid_2_Btn_%d\n", int(i / 50) % 8 + 1
                    a = i * 2.39996; r = 0.55 + 0.95 * ((i * 7) % 23) / 22
                    printf "tap Donut_Main+(%.3f,%.3f)\n", r * cos(a), r * sin(a)
                }
            }'
        fi
        echo "frames 2"
        echo "expect field Donut_Making_7_Main.Candy_List.length $candies"
    } >"$out"
}

if [ "${1:-}" = script ]; then
    script "$2" "$3" "$4"
    exit 0
fi

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for setup in "100 100" "100 900"; do
    set -- $setup
    script "$1" "$2" "$dir/s.play"
    printf '%s showers, %s candies: ' "$1" "$2"
    "$bin" "$dir/s.play" draw 200
done
for candies in 100 1000 10000; do
    script 0 "$candies" "$dir/c.play"
    printf '%s candies: ' "$candies"
    "$bin" "$dir/c.play" step 20000
done
