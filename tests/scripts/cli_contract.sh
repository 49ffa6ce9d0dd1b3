#!/usr/bin/env bash
# The binary's command line and exit status: passed 0, failed 1, error 2, usage 2.
# usage: cli_contract.sh SPRINKLES WORKDIR
set -u
bin=$1 work=$2
rm -rf "$work"
mkdir -p "$work/data"
problems=0
check() {  # check WHAT EXPECTED_STATUS EXPECTED_OUTPUT_PART -- ARGS...
  local what=$1 want=$2 part=$3
  shift 4
  local out status
  out=$("$bin" "$@" 2>&1)
  status=$?
  if [[ $status -ne $want ]]; then
    echo "$what: exit status $status, expected $want; output:"; echo "$out"; problems=$((problems + 1))
  elif [[ $out != *"$part"* ]]; then
    echo "$what: output lacks '$part'; output:"; echo "$out"; problems=$((problems + 1))
  fi
}
printf 'echo hello\nexpect not scene "No Such Scene"\n' > "$work/pass.play"
printf 'expect scene "No Such Scene"\necho never\n' > "$work/fail.play"
printf 'echo hello\nwiat 1\n' > "$work/bad.play"
run=(--headless --data-dir "$work/data")

check "passing script" 0 $'hello\n1 passed, 0 failed' -- "${run[@]}" --play "$work/pass.play" --seed 3
check "failing script" 1 "FAIL line 1: expect scene \"No Such Scene\": " -- "${run[@]}" --play "$work/fail.play"
check "unparsable script" 2 "ERROR line 2: wiat 1: " -- "${run[@]}" --play "$work/bad.play"
check "missing script" 2 "ERROR" -- "${run[@]}" --play "$work/none.play"
check "unknown argument" 2 "usage:" -- --headless --play "$work/pass.play" --fast
check "bad seed" 2 "usage:" -- --headless --play "$work/pass.play" --seed many
check "no play file" 2 "usage:" -- --headless
# Without a display the windowed game says so in one line and points to the headless runner.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin")
out=$(timeout 20 "${no_display[@]}" --data-dir "$work/data" 2>&1)
status=$?
if [[ $status -ne 3 || $out != *"--headless --play FILE"* ]]; then
  echo "no display: exit status $status, expected 3 and a pointer to the headless runner; output:"; echo "$out"
  problems=$((problems + 1))
fi

out=$("$bin" "${run[@]}" --play "$work/fail.play" 2>&1)
[[ $out == *"never"* ]] && { echo "the script went on after a failure"; problems=$((problems + 1)); }
[[ $(tail -n 1 <<<"$out") == "0 passed, 1 failed" ]] || { echo "last line is not the summary: $out"; problems=$((problems + 1)); }
exit $((problems > 0))
