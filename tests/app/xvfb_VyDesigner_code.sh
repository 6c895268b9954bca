#!/usr/bin/env bash
# The code window and the script debugger as a user meets them: the real program on an X server
# of its own, a sample opened through the file dialog, Ctrl+E to the code, a Pascal script typed
# in, F5 for a breakpoint, F9 to run the report up to it, F7 to step, F9 to finish, the preview
# window closed. Screenshots are checked for the colours of the script's comment and number, the
# breakpoint's red mark, the highlighted line the script waits at, and the preview window in
# front of the designer once the run is over.
#
#   xvfb_VyDesigner_code.sh <VyDesigner executable> <samples folder>
#
# Exit 77 (skipped) when a tool is missing. KEEP_SCREENSHOTS=<folder> keeps the screenshots.
set -uo pipefail
program="$1"
samples="$2"
sample="$samples/invoice.qv3"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"
xvfb_start 391 440

# The code window with its gutter, as the program places it once the code is shown (at most
# 780 by 520 pixels from its corner).
CODE_AREA=""

# The number of pixels of the code window near one colour (R,G,B): smoothed text is mixed with
# the paper at its edges.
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

cd "$work" || fail "no work folder"
QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app_pid=$!

window="$(wait_window '青梧云报表设计器' 60)" || { cat "$work/app.log"; fail "the main window did not appear"; }
xdotool windowactivate --sync "$window" >/dev/null 2>&1
xdotool windowfocus --sync "$window" >/dev/null 2>&1
sleep 1

xdotool key ctrl+o
answer_file_dialog '打开打印模板' "$sample" "Ctrl+O"
wait_window "invoice.qv3" 60 >/dev/null || fail "the caption does not name the opened sample"
sleep 1
# Without a window manager the focus does not come back by itself from the closed dialog.
xdotool windowactivate --sync "$window" >/dev/null 2>&1
xdotool windowfocus --sync "$window" >/dev/null 2>&1
sleep 0.5

# The code: Ctrl+E, everything selected and typed over. A new line takes the indentation of the
# line above, so the lines are typed without their own.
xdotool key ctrl+e
sleep 1
read -r cx cy cw ch <<<"$(widget_rect CodeWindow)"
[ -n "$ch" ] || fail "Ctrl+E showed no code window"
CODE_AREA="$(( cw < 780 ? cw : 780 ))x$(( ch < 520 ? ch : 520 ))+$cx+$cy"
xdotool key ctrl+a
for line in "var n: Integer;" "begin" "n := 41; { the answer }" "n := n + 1;" "n := n * 2;" "end."; do
  xdotool type --delay 10 "$line"
  xdotool key Return
done
sleep 1
import -window "$window" "$work/code-typed.png" || fail "no screenshot of the code"
# The comment in navy, the numbers in green (the editor's default colours).
at_least "$(count_colour "$work/code-typed.png" 0,0,128)" 40 || fail "the comment is not coloured"
at_least "$(count_colour "$work/code-typed.png" 0,128,0)" 20 || fail "the numbers are not coloured"

# F5 on line 4 (the caret goes there from the top): a red breakpoint mark in the gutter.
xdotool key ctrl+Home Down Down Down
xdotool key F5
sleep 0.5
import -window "$window" "$work/code-breakpoint.png" || fail "no screenshot of the breakpoint"
red_before="$(count_colour "$work/code-typed.png" 255,0,0)"
red_after="$(count_colour "$work/code-breakpoint.png" 255,0,0)"
at_least "$red_after" $(( ${red_before:-0} + 40 )) || fail "F5 drew no breakpoint ($red_before -> $red_after red pixels)"

# F9 runs the report; the script stops at the breakpoint with its line highlighted.
xdotool key F9
sleep 3
import -window "$window" "$work/code-stopped.png" || fail "no screenshot of the stop"
changed="$(count_changed "$work/code-breakpoint.png" "$work/code-stopped.png")"
at_least "$changed" 3000 || fail "the stop shows no active line ($changed pixels changed)"

# F7 steps to the next line: the highlight moves down by one line.
xdotool windowactivate --sync "$window" >/dev/null 2>&1
xdotool key F7
sleep 1.5
import -window "$window" "$work/code-stepped.png" || fail "no screenshot of the step"
changed="$(count_changed "$work/code-stopped.png" "$work/code-stepped.png")"
at_least "$changed" 3000 || fail "F7 did not move the active line ($changed pixels changed)"

# F9 finishes the report into the preview window.
xdotool windowactivate --sync "$window" >/dev/null 2>&1
xdotool key F9
preview=""
for _ in $(seq 50); do
  # The preview window: titled by the report's name, or "预览" when it has none.
  for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    title="$(xdotool getwindowname "$id" 2>/dev/null)"
    [ "$id" != "$window" ] && [ -n "$title" ] && [[ "$title" != *青梧云报表设计器* ]] && { preview="$id"; break; }
  done
  [ -n "$preview" ] && break
  sleep 0.2
done
[ -n "$preview" ] || fail "F9 showed no preview window"
echo "preview window: $(xdotool getwindowname "$preview")"
sleep 2
# The screen, where the preview window lies over the designer.
eval "$(xdotool getwindowgeometry --shell "$preview")"
import -window root "$work/preview.png" || fail "no screenshot of the preview"
colours="$("$CONVERT" "$work/preview.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage -format '%k' info: 2>/dev/null)"
at_least "$colours" 16 || fail "the preview window is blank"
# The run stopped in the designer, which came to the front then; once the report is built its
# window is in front again: the screen shows there what the window itself shows.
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
sleep 1.5
import -window "$window" "$work/code-after.png" || fail "no screenshot after the run"
changed="$(count_changed "$work/code-breakpoint.png" "$work/code-after.png")"
python3 -c "import sys; sys.exit(0 if int('${changed:-999999}') < 1500 else 1)" \
  || fail "the code window after the run is not as before it ($changed pixels changed)"
whole="$("$CONVERT" "$work/code-breakpoint.png" "$work/code-after.png" -compose difference -composite -colorspace Gray \
  -threshold 1% -format '%[fx:int(mean*w*h+0.5)]' info: 2>/dev/null)"
python3 -c "import sys; sys.exit(0 if int('${whole:-999999}') < 3000 else 1)" \
  || fail "the designer after the run does not look as before it ($whole pixels changed: greyed out?)"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended"

echo "PASS: typed, coloured, stopped at the breakpoint, stepped and finished the report"
exit 0
