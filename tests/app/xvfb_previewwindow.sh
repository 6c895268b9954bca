#!/usr/bin/env bash
# The designer's preview window while a drill-down click rebuilds its report, and minimised, in
# the real program on an X server of its own with a window manager (openbox). The template is the
# grouped list sample with its products grown to many rows and its group header a drill-down
# group; the header's OnBeforePrint waits while the file hold.ini says hold=1, so the script
# holds a rebuild as long as it needs, whatever the machine's pace (and the builds through the
# test build's hook, hold_runs and finish_run of xvfb_common.sh).
#   1. Ctrl+P, a click on a group header, and during the rebuild 关闭: the close ends the rebuild
#      (which its script still holds) and the window closes; the program keeps running.
#   2. Ctrl+P again, a header, and during the rebuild every command of the tool bar (保存 among
#      them) and its keys (Ctrl+S among them): none opens a dialog, the window stays; afterwards
#      it shows its pages and Esc closes it.
#   3. The modal preview minimised, by the title bar's button and by the window manager, in
#      turns: each time every window of the program leaves the screen, and the main window
#      brought back from the task bar brings the preview back in front.
# Screenshots of every step are kept for looking at (KEEP_SCREENSHOTS=<folder>).
#
#   xvfb_previewwindow.sh <VyDesigner executable> <samples folder> [rows] [minimise rounds]
#
# Exit 77 (skipped) when a tool is missing or the design tab has no designer yet.
set -uo pipefail

program="$1"
samples="$2"
rows="${3:-3000}"
rounds="${4:-10}"
fail_log_lines=30
extra_tools="openbox xprop xwininfo"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh" ""
xvfb_start 921 960
wm_start

hold_file="$work/hold.ini"
hold() {
  printf '[run]\nhold=%s\n' "$1" >"$hold_file"
}
hold 0

grown_sample "$samples/grouped_list.qv3" "$work/grown.qv3" "$rows" || fail "no grown template"
python3 - "$work/grown.qv3" "$work/drill.qv3" "$hold_file" <<'EOF' || fail "no drill-down template"
import re, sys
text = open(sys.argv[1], encoding='utf-8', newline='').read()
header = '<TqvxGroupHeader Name="GroupHeader1"'
assert header in text
text = text.replace(header, header + ' DrillDown="True" ExpandDrillDown="True" OnBeforePrint="GroupHeader1OnBeforePrint"')
script = '\r\n'.join([
    'var',
    '  Hold: TIniFile;',
    '',
    'procedure GroupHeader1OnBeforePrint(Sender: TqvxComponent);',
    'begin',
    "  while Hold.ReadString('run', 'hold', '0') = '1' do",
    '    Application.ProcessMessages;',
    'end;',
    '',
    'begin',
    "  Hold := TIniFile.Create('" + sys.argv[3] + "');",
    'end.'])
script = script.replace('&', '&amp;').replace('"', '&quot;').replace('\r\n', '&#13;&#10;')
text, n = re.subn(r'ScriptText\.Text="[^"]*"', 'ScriptText.Text="' + script + '"', text, count=1)
assert n == 1
open(sys.argv[2], 'w', encoding='utf-8', newline='').write(text)
EOF

cd "$work" || fail "no work folder"
QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app_pid=$!

alive() {
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended $1"
}

# The titles of the program's windows on the screen, one a line, sorted.
shown_titles() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    xdotool getwindowname "$id" 2>/dev/null
    echo
  done | sed '/^$/d' | sort
}

none_shown() {
  [ -z "$(shown_titles)" ]
}

# Whether the preview window is shown and active.
preview_in_front() {
  xdotool search --onlyvisible --name '^预览$' >/dev/null 2>&1 && [ "$(xdotool getactivewindow 2>/dev/null)" = "$preview" ]
}

# Ctrl+P in the main window: the preview window, once its report is built, in $preview.
open_preview() {
  focus_window "$window"
  hold_runs
  xdotool key ctrl+p
  preview="$(wait_window '^预览$' 60)" || fail "Ctrl+P opened no preview window"
  wait_running 180
  finish_run 600
  focus_window "$preview"
}

# A click on the first group header of the first page: the page's left edge is the first white
# pixel of a row of the pages; the header stands below the top margin (10 mm) and the report
# title (37.8 pixels), at 100 %.
click_header() {
  local wx wy ww wh left
  read -r wx wy ww wh <<<"$(widget_rect "qvxPreviewForm/Preview/Workspace")" || fail "no pages in the preview window"
  import -window root "$work/probe.png" || fail "no screenshot of the pages"
  left="$("$CONVERT" "$work/probe.png" -crop "${ww}x1+${wx}+$(( wy + 40 ))" +repage txt:- |
    awk '/#FFFFFF/ { split($1, at, ","); print at[1]; exit }')"
  [ -n "$left" ] || fail "no page in the preview window"
  xdotool mousemove $(( wx + left + 70 )) $(( wy + 10 + 38 + 38 + 11 )) click 1
  wait_idle
}

open_template "$work/drill.qv3" built
hidden_titles="$(shown_titles)"

# 1. The steps that once freed the window under the rebuild.
open_preview
shot 1-built
hold 1
click_header
shot 1-rebuilding
click_widget "qvxPreviewForm/ToolBar/qvTBPanel1/CancelB"
# The rebuild is still held by its script when 关闭 ends it: the window goes once the stopped
# rebuild has returned, and only then.
wait_window_gone '^预览$' 60 "关闭 during the rebuild did not end it and close the window"
hold 0
wait_idle
alive "after the window closed during a rebuild"
shot 1-after
[ "$(shown_titles)" = "$hidden_titles" ] || fail "the windows are [$(shown_titles | tr '\n' ' ')] after the close"

# 2. Every command of the window during a rebuild.
open_preview
hold 1
click_header
wait_running 60
for button in PrintB OpenB SaveB FindB PageSettingsB DesignerB; do
  click_widget "qvxPreviewForm/ToolBar/$button"
done
focus_window "$preview"
for key in ctrl+p ctrl+s ctrl+f ctrl+o F3 Home End Next; do
  keys "$key"
done
shot 2-commands-during-rebuild
[ "$(shown_titles | grep -c .)" -eq "$(( $(echo "$hidden_titles" | grep -c .) + 1 ))" ] ||
  fail "a command opened a window during the rebuild: [$(shown_titles | tr '\n' ' ')]"
hold 0
finish_run 600
alive "after the rebuild with commands"
wait_window '^预览$' 1 >/dev/null || fail "the window went with the rebuild"
shot 2-after-rebuild
not_blank "$work/2-after-rebuild.png" 16 || fail "the rebuilt window shows nothing"
focus_window "$preview"
xdotool key Escape
wait_window_gone '^预览$' 30 "Esc did not close the window after the rebuild"

# 3. The modal preview minimised, in turns by the title bar's button and by the window manager.
open_preview
for round in $(seq "$rounds"); do
  if [ $(( round % 2 )) = 1 ]; then
    how="the title bar's button"
    ax="$(xwininfo -id "$preview" | awk '/Absolute upper-left X/ { print $NF }')"
    ay="$(xwininfo -id "$preview" | awk '/Absolute upper-left Y/ { print $NF }')"
    aw="$(xwininfo -id "$preview" | awk '/Width:/ { print $NF }')"
    read -r _ right top _ <<<"$(xprop -id "$preview" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
    # openbox's iconify button stands 43 pixels from the frame's right edge, in the title bar.
    xdotool mousemove $(( ax + aw + right - 43 )) $(( ay - top / 2 )) click 1
  else
    how="the window manager"
    xdotool windowminimize "$preview"
  fi
  wait_until 60 "round $round, minimised by $how: windows of the program still on the screen" none_shown
  [ "$round" -le 2 ] && shot "3-minimised-$round"
  none_shown || fail "round $round, minimised by $how: [$(shown_titles | tr '\n' ' ')] came back on the screen"
  # The main window from the task bar.
  xdotool windowactivate "$window" >/dev/null 2>&1
  wait_until 60 "round $round: the preview did not come back in front with the main window" preview_in_front
  # What the program does as it comes back (its windows shown and raised again) is over before
  # the next round minimises it; a minimise amid it would be undone by it.
  wait_idle
  [ "$round" -le 2 ] && shot "3-back-$round"
done
alive "after minimising"
focus_window "$preview"
xdotool key Escape
wait_window_gone '^预览$' 30 "Esc did not close the preview window"
alive "at the end"
echo "PASS: a close during a rebuild closed the window after it, the commands during a rebuild opened nothing, and the modal preview left and came back with the program $rounds times"
exit 0
