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
  out=$(timeout 30 "$bin" "$@" 2>&1)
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
check "unknown argument" 2 "unknown option --fast" -- --headless --play "$work/pass.play" --fast
check "bad seed" 2 '--seed takes a whole number from 0 to 18446744073709551615, not "many"' -- --headless --play "$work/pass.play" --seed many
check "no play file" 2 "usage:" -- --headless
check "directory as a script" 2 "ERROR: " -- "${run[@]}" --play "$work"
head -c 3000 /dev/urandom > "$work/binary.play"; printf '\0' >> "$work/binary.play"
check "binary script" 2 "ERROR: " -- "${run[@]}" --play "$work/binary.play"
yes '# a comment line that goes on' | head -c 5000000 > "$work/huge.play"
check "oversized script" 2 "ERROR: " -- "${run[@]}" --play "$work/huge.play"
check "endless script" 2 "ERROR: " -- "${run[@]}" --play /dev/zero
printf 'frames 1\nrepeat 1000000000\nframes 1\nend\n' > "$work/endless.play"
check "game time cap" 2 "ERROR line 3: frames 1: " -- "${run[@]}" --play "$work/endless.play" --max-seconds 2
# Passes of a repeat count as lines run, so a body of nothing ends with the 10 million lines.
printf 'repeat 1000000000\nrepeat 1000000000\nend\nend\n' > "$work/empty_body.play"
printf 'repeat 1000000000\nrepeat 1000000000\n# only a comment\nend\nend\n' > "$work/comment_body.play"
check "empty repeat body" 2 "ERROR line 2: repeat 1000000000: the run has gone past 10000000 lines" -- "${run[@]}" --play "$work/empty_body.play"
check "comment-only repeat body" 2 "the run has gone past 10000000 lines" -- "${run[@]}" --play "$work/comment_body.play" --max-seconds 1
check "bad time cap" 2 '--max-seconds takes' -- "${run[@]}" --play "$work/pass.play" --max-seconds 1e400
check "bad screen size" 2 '--screen takes a width and a height in pixels' -- "${run[@]}" --play "$work/pass.play" --screen 12x9
# A pipe is no script: refused at once, not waited on for a writer that never comes.
mkfifo "$work/pipe.play"
check "FIFO as a script" 2 "not a regular file" -- "${run[@]}" --play "$work/pipe.play"
# Links inside the screenshots folder lead nowhere: the screenshot is an ERROR and nothing
# appears outside the folder.
mkdir -p "$work/shots" "$work/outside"
ln -s "$work/outside" "$work/shots/out"
ln -s "$work/outside/made.png" "$work/shots/dangling.png"
printf 'screenshot out/a.png\n' > "$work/link_folder.play"
printf 'screenshot dangling.png\n' > "$work/link_file.play"
printf 'screenshot deeper/in/b.png\n' > "$work/subfolder.play"
check "screenshot through a linked folder" 2 "ERROR line 1" -- "${run[@]}" --play "$work/link_folder.play" --screenshots "$work/shots"
check "screenshot onto a dangling link" 2 "ERROR line 1" -- "${run[@]}" --play "$work/link_file.play" --screenshots "$work/shots"
check "screenshot in a new subfolder" 0 "0 passed, 0 failed" -- "${run[@]}" --play "$work/subfolder.play" --screenshots "$work/shots"
check "screenshot in a new folder" 0 "0 passed, 0 failed" -- "${run[@]}" --play "$work/subfolder.play" --screenshots "$work/new/shots"
if [[ -n $(ls -A "$work/outside") || ! -f $work/shots/deeper/in/b.png || ! -f $work/new/shots/deeper/in/b.png ]]; then
  echo "screenshots went outside their folder, or not into it: $(ls -R "$work/outside" "$work/shots")"
  problems=$((problems + 1))
fi

# Help and version go to standard output with exit status 0; usage errors to standard error.
out=$("$bin" --help 2>/dev/null); status=$?
if [[ $status -ne 0 || $out != *"usage: sprinkles"*"--play FILE"* ]]; then
  echo "--help: exit status $status, output: $out"; problems=$((problems + 1))
fi
out=$("$bin" --version 2>/dev/null); status=$?
if [[ $status -ne 0 || ! $out =~ ^sprinkles\ [0-9]+\.[0-9]+ ]]; then
  echo "--version: exit status $status, output: $out"; problems=$((problems + 1))
fi
out=$("$bin" --headless --fast 2>/dev/null)
[[ -z $out ]] || { echo "a usage error wrote to standard output: $out"; problems=$((problems + 1)); }
help=$("$bin" --help 2>&1)
out=$("$bin" -h 2>&1); status=$?
[[ $status -eq 0 && $out == "$help" ]] || { echo "-h: exit status $status, not the help: $out"; problems=$((problems + 1)); }
# Without a display the windowed game says so in one line and points to the headless runner by a
# command that runs (this binary's real path), and leaves no settings file behind.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$bin")
out=$(timeout 20 "${no_display[@]}" --data-dir "$work/no-display-data" 2>&1)
status=$?
if [[ $status -ne 3 || $out != *"\`$(readlink -f "$bin") --headless --play FILE\`"* ]]; then
  echo "no display: exit status $status, expected 3 and a command that runs the headless runner; output:"; echo "$out"
  problems=$((problems + 1))
fi
if [[ -e $work/no-display-data/settings.db ]]; then
  echo "no display: the settings file was made all the same"; problems=$((problems + 1))
fi

out=$("$bin" "${run[@]}" --play "$work/fail.play" 2>&1)
[[ $out == *"never"* ]] && { echo "the script went on after a failure"; problems=$((problems + 1)); }
[[ $(tail -n 1 <<<"$out") == "0 passed, 1 failed" ]] || { echo "last line is not the summary: $out"; problems=$((problems + 1)); }
exit $((problems > 0))
