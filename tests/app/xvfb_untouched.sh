#!/usr/bin/env bash
# The template changes only when the author changes it, in the real program on an X server of
# its own:
# - the invoice sample opened, its title double-clicked so that the text editor opens, Esc; then
#   a heading clicked once and the mouse moved over the page with no button held: the heading
#   does not follow the pointer (the page in the screenshots before and after the moves is the
#   same), and neither does a rubber band after a click on an empty spot;
# - a copy of the sample holding an object of a class the program does not know opened (the
#   load says what it could not read), a heading dragged, Ctrl+S: the question names the class,
#   and Cancel leaves the file on disk as it was.
#
#   xvfb_untouched.sh <VyDesigner executable> <samples folder>
#
# Exit 77 (skipped) when a tool is missing. KEEP_SCREENSHOTS=<folder> keeps the screenshots.
set -uo pipefail

program="$1"
samples="$2"
sample="$samples/invoice.qv3"
# Xvfb on a display of 611 to 660, the program started in a work folder of its own; a failure
# shows the end of the program's log.
fail_log_lines=20
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh" --start 611 660

# The sample with an object of a class no program knows in its title band.
template_with "$sample" "$work/unknown.qv3" '<TqvxMemoView Name="NoMemo"' \
  $'<TqvxGaugeView Name="Gauge1" Left="400" Top="0" Width="100" Height="30"/>\r\n      ' \
  || fail "no template to start from"

shot() {
  window_shot "$window" "$work/$1.png"
}

# What differs between two screenshots on the page and around it (the tool bars, the rulers'
# markers and the status bar change with the mouse), as "W H X Y", or nothing.
changed_box() {
  "$CONVERT" "$work/$1.png" "$work/$2.png" -compose difference -composite -crop "730x560+$(( px - 20 ))+$(( py - 20 ))" +repage \
    -threshold 8% -format '%@' info: 2>/dev/null \
    | sed 's/[x+]/ /g' | awk '$1 > 0 && $2 > 0 { print $1, $2, $3, $4 }'
}

# Opens the template $1 with Ctrl+O and waits until the caption names it and the report it
# builds on opening is built; the load's message, when $2 is given, is answered with Return and
# kept as the screenshot $2.
open_template() {
  xdotool windowfocus --sync "$window" >/dev/null 2>&1
  xdotool key ctrl+o
  hold_runs
  answer_file_dialog '打开打印模板' "$1" "Ctrl+O"
  if [ -n "${2:-}" ]; then
    message="$(wait_window '^错误$' 30)" || fail "the load of $(basename "$1") said nothing"
    wait_idle
    import -window root "$work/$2.png"
    focus_window "$message"
    xdotool key Return
  fi
  wait_running 180
  finish_run 600
  wait_window "$(basename "$1")" 60 >/dev/null || fail "the caption does not name $(basename "$1")"
  xdotool windowfocus --sync "$window" >/dev/null 2>&1
  wait_idle
}

window="$(wait_window '青梧云报表设计器' 90)" || fail "the main window did not appear"
xdotool windowfocus --sync "$window" >/dev/null 2>&1
wait_idle
open_template "$sample"
read -r px py _ <<<"$(widget_rect Workspace)"
[ -n "${py:-}" ] || fail "no design surface on the screen"
read -r title_top _ <<<"$(band_rows "$sample" ReportTitle1)"
read -r header_top _ <<<"$(band_rows "$sample" Header1)"
[ -n "$title_top" ] && [ -n "$header_top" ] || fail "no title or header band in the sample"

# The title's text editor by a double click, closed with Esc.
click_page 100 $(( title_top + 15 )) 2
editor="$(wait_window '备忘' 20)" || fail "the double click opened no text editor"
focus_window "$editor"
import -window root "$work/editor.png"
xdotool key Escape
wait_window_gone '备忘' 10 "Esc did not close the text editor"
wait_idle

# One click on the second heading, then the mouse over the page with no button held: each move
# handled before the next.
click_page 350 $(( header_top + 10 ))
shot clicked
for point in "600 420" "200 480" "650 100" "50 300"; do
  at="$(page_point $point)" || fail "no design surface on the screen"
  xdotool mousemove $at
  wait_idle
done
shot moved
box="$(changed_box clicked moved)"
[ -z "$box" ] || fail "the clicked heading followed the mouse (the page changed in $box)"

# One click on an empty spot below the report, then the mouse over the headings and a click:
# no rubber band follows, and nothing is selected but the page.
click_page 300 500
shot empty
for point in "20 $(( header_top - 10 ))" "700 $(( header_top + 40 ))"; do
  at="$(page_point $point)" || fail "no design surface on the screen"
  xdotool mousemove $at
  wait_idle
done
shot swept
box="$(changed_box empty swept)"
[ -z "$box" ] || fail "a rubber band followed the mouse (the page changed in $box)"
click_page 600 520
shot after
box="$(changed_box empty after)"
[ -z "$box" ] || fail "a click after the sweep selected something (the page changed in $box)"

# The template with the unknown object: the load says what it could not read, a heading is
# dragged 20 pixels to the right, and Ctrl+S asks first, naming the class.
before="$(md5sum <"$work/unknown.qv3")"
open_template "$work/unknown.qv3" load-message
drag_page 350 $(( header_top + 10 )) 370 $(( header_top + 10 ))
shot dragged
xdotool windowfocus --sync "$window" >/dev/null 2>&1
xdotool key ctrl+s
question="$(wait_window '^确认$' 20)" || fail "Ctrl+S saved without asking"
wait_idle
import -window root "$work/question.png"
ask_widget_map || fail "no widget map"
grep -q 'TqvxGaugeView' "$QVX_WIDGET_MAP" || fail "the question does not name the unknown class"
click_widget DropOnSaveForm/CancelB
wait_window_gone '^确认$' 10 "Cancel did not close the question"
[ "$(md5sum <"$work/unknown.qv3")" = "$before" ] || fail "the file changed although the save was cancelled"
wait_window "unknown.qv3" 5 >/dev/null || fail "the window no longer names the template"
echo "PASS: nothing follows the mouse after an editor; a partly read template is saved only when the author says so"
exit 0
