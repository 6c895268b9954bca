#!/usr/bin/env bash
# The code window and the script debugger as a user meets them: the real program on an X server
# of its own with a window manager (openbox), a sample opened through the file dialog, Ctrl+E to
# the code, a Pascal script typed in, F5 for a breakpoint, F7 to step into the report (the
# script stops at its first line with the designer in front and taking the keys, not the
# report's empty preview window), F9 to run on to the breakpoint, F7 to step, F9 to finish, the
# preview window closed; no window is switched by hand on the way. Screenshots are checked for
# the colours of the script's comment and number, the breakpoint's red mark, the highlighted line
# the script waits at, and the preview window in front of the designer once the run is over.
#
#   xvfb_VyDesigner_code.sh <VyDesigner executable> <samples folder>
#
# Exit 77 (skipped) when a tool is missing. KEEP_SCREENSHOTS=<folder> keeps the screenshots.
set -uo pipefail
program="$1"
samples="$2"
sample="$samples/invoice.qv3"
fail_log_lines=30
extra_tools="openbox xprop"
# Sourced without starting: the window manager comes up before the program.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh" ""
xvfb_start 391 440
wm_start

# The code window with its gutter on the screen, as the program places it once the code is
# shown (at most 780 by 520 pixels from its corner).
CODE_AREA=""

# The number of pixels of the code window near one colour (R,G,B) in the screenshot $1: smoothed
# text is mixed with the paper at its edges.
count_colour() {
  "$CONVERT" "$1" -crop "$CODE_AREA" +repage -fuzz 10% -fill black +opaque "rgb($2)" -fill white -opaque "rgb($2)" \
    -colorspace Gray -format '%[fx:int(mean*w*h+0.5)]' info: 2>/dev/null
}

# The number of pixels of the code window that differ between two screenshots.
count_changed() {
  "$CONVERT" "$1" "$2" -crop "$CODE_AREA" +repage -compose difference -composite -colorspace Gray -threshold 1% \
    -format '%[fx:int(mean*w*h+0.5)]' info: 2>/dev/null
}

at_least() {
  python3 -c "import sys; sys.exit(0 if int('${1:-0}') >= int('$2') else 1)"
}

# The program's window other than the main one that has a title: the preview window.
preview_window() {
  local id title
  for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    title="$(xdotool getwindowname "$id" 2>/dev/null)"
    [ "$id" != "$window" ] && [ -n "$title" ] && [[ "$title" != *青梧云报表设计器* ]] && { echo "$id"; return 0; }
  done
  return 1
}

has_preview() {
  preview_window >/dev/null
}

# Whether the window manager has made the window $1 the active one.
active_is() {
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# The screen (a screenshot named $1) once the program has handled the last key, and the code
# window's stopped line highlighted anew: at least $3 of its pixels differ from the screenshot $2.
changed_shot() {
  local changed
  for _ in $(seq 20); do
    shot "$1"
    changed="$(count_changed "$work/$2.png" "$work/$1.png")"
    at_least "$changed" "$3" && return 0
    sleep 0.5
  done
  return 1
}

cd "$work" || fail "no work folder"
QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app_pid=$!

open_template "$sample" built
focus_window "$window"

# The code: Ctrl+E, everything selected and typed over. A new line takes the indentation of the
# line above, so the lines are typed without their own.
keys ctrl+e
read -r cx cy cw ch <<<"$(widget_rect CodeWindow)"
[ -n "$ch" ] || fail "Ctrl+E showed no code window"
CODE_AREA="$(( cw < 780 ? cw : 780 ))x$(( ch < 520 ? ch : 520 ))+$cx+$cy"
xdotool key ctrl+a
for line in "var n: Integer;" "begin" "n := 41; { the answer }" "n := n + 1;" "n := n * 2;" "end."; do
  xdotool type --delay 10 "$line"
  xdotool key Return
done
shot code-typed
# The comment in navy, the numbers in green (the editor's default colours).
at_least "$(count_colour "$work/code-typed.png" 0,0,128)" 40 || fail "the comment is not coloured"
at_least "$(count_colour "$work/code-typed.png" 0,128,0)" 20 || fail "the numbers are not coloured"

# F5 on line 4 (the caret goes there from the top): a red breakpoint mark in the gutter.
xdotool key ctrl+Home Down Down Down
keys F5
shot code-breakpoint
red_before="$(count_colour "$work/code-typed.png" 255,0,0)"
red_after="$(count_colour "$work/code-breakpoint.png" 255,0,0)"
at_least "$red_after" $(( ${red_before:-0} + 40 )) || fail "F5 drew no breakpoint ($red_before -> $red_after red pixels)"

# F7 steps into the report: its preview window comes up empty, the script stops at its first
# line, and the designer comes to the front with the keys, the window the author works in while
# the script waits: the screen shows the code with the stopped line, not the preview.
xdotool key F7
wait_until 60 "F7 showed no preview window" has_preview
wait_until 30 "the designer did not come to the front when the script stopped at its first line" active_is "$window"
changed_shot code-first-stop code-breakpoint 3000 \
  || fail "the screen shows no stopped line in the code: the designer is not in front of the preview window"
# The rest of the code is on the screen as it was: only the stopped line's highlight is new.
changed="$(count_changed "$work/code-breakpoint.png" "$work/code-first-stop.png")"
python3 -c "import sys; sys.exit(0 if int('${changed:-999999}') < 30000 else 1)" \
  || fail "the code is not on the screen at the first stop ($changed of its pixels changed: the preview window covers it)"
[ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] || fail "the designer does not have the keys at the first stop"

# F9, with no window switched, runs on to the breakpoint: the highlight moves there.
xdotool key F9
changed_shot code-stopped code-first-stop 3000 || fail "F9 at the first stop did not run on to the breakpoint (did the key reach the designer?)"
active_is "$window" || fail "the designer is not in front at the breakpoint"

# F7 steps to the next line: the highlight moves down by one line.
xdotool key F7
changed_shot code-stepped code-stopped 3000 || fail "F7 did not move the active line"

# F9 finishes the report into the preview window.
xdotool key F9
preview=""
for _ in $(seq 50); do
  preview="$(preview_window)" && break
  sleep 0.2
done
[ -n "$preview" ] || fail "F9 showed no preview window"
echo "preview window: $(xdotool getwindowname "$preview")"
# Once the report is built its window is in front again: the screen shows there what the window
# itself shows.
wait_until 30 "the finished preview window did not come to the front" active_is "$preview"
shot preview
read -r X Y WIDTH HEIGHT <<<"$(window_rect "$preview")"
colours="$("$CONVERT" "$work/preview.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -format '%k' info: 2>/dev/null)"
at_least "$colours" 16 || fail "the preview window is blank"
import -window "$preview" "$work/preview_own.png" || fail "no screenshot of the preview window"
hidden="$("$CONVERT" "$work/preview.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/preview_own.png" \
  -compose difference -composite -colorspace Gray -threshold 5% -format '%[fx:int(mean*w*h+0.5)]' info: 2>/dev/null)"
python3 -c "import sys; sys.exit(0 if int('${hidden:-999999}') * 50 < ${WIDTH} * ${HEIGHT} else 1)" \
  || fail "the finished preview window is not in front ($hidden of its pixels covered)"

# Closed as the author closes it (Escape), the designer is back as before the run: the
# breakpoint stays, no line is active, and nothing of the window is greyed out any more.
focus_window "$preview"
xdotool key Escape
for _ in $(seq 50); do
  xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -qx "$preview" || break
  sleep 0.2
done
xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -qx "$preview" && fail "Escape did not close the preview window"
wait_until 30 "the designer did not come back to the front after the preview window closed" active_is "$window"
shot code-after
changed="$(count_changed "$work/code-breakpoint.png" "$work/code-after.png")"
python3 -c "import sys; sys.exit(0 if int('${changed:-999999}') < 1500 else 1)" \
  || fail "the code window after the run is not as before it ($changed pixels changed)"
read -r X Y WIDTH HEIGHT <<<"$(window_rect "$window")"
whole="$("$CONVERT" "$work/code-breakpoint.png" "$work/code-after.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
  -compose difference -composite -colorspace Gray -threshold 1% -format '%[fx:int(mean*w*h+0.5)]' info: 2>/dev/null)"
python3 -c "import sys; sys.exit(0 if int('${whole:-999999}') < 3000 else 1)" \
  || fail "the designer after the run does not look as before it ($whole pixels changed: greyed out?)"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended"

echo "PASS: typed, coloured, stepped in with the designer in front, stopped at the breakpoint, stepped and finished the report"
exit 0
