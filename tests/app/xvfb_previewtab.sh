#!/usr/bin/env bash
# What the author does while the preview tab builds a report, in the real program on an X server
# of its own with a window manager (openbox): a template is opened, the main tab 预览 clicked, and
# while the report is built
#   1. 文件 › 新页面 is chosen;
#   2. back in 设计, an object is clicked in the report tree and Delete pressed.
# Each time, after the run, the design tab shows the template as it was (the same page tabs, the
# same picture of the surface), and at the end 文件 › 退出 ends the program without a question
# to save: nothing was half done or left as an empty undo step. The same click and Delete after
# the run do delete, and the question to save comes then. Screenshots of every step are kept for
# looking at (KEEP_SCREENSHOTS=<folder>).
#
# The script decides how long each run lasts, whatever the machine's speed: the test build's
# program holds its runs while it is asked to (hold_runs, finish_run in xvfb_common.sh).
#
#   xvfb_previewtab.sh <VyDesigner executable> <samples folder> [rows]
#
# Exit 77 (skipped) when a tool is missing or the design tab has no designer yet.
set -uo pipefail

program="$1"
samples="$2"
rows="${3:-400}"
fail_log_lines=30
extra_tools="openbox xprop"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh" ""
xvfb_start 791 840
wm_start

# The grouped list sample with its product table grown to $rows rows.
grown_sample "$samples/grouped_list.qv3" "$work/slow.qv3" "$rows" || fail "no slow template"

cd "$work" || fail "no work folder"
QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app_pid=$!

# The captions of the designer's page tabs, one a line.
page_tabs() {
  ask_widget_map || fail "the program drew no map of its widgets"
  awk -F'\t' '$1 ~ /\/TabPanel\/Tabs\/#[0-9]+$/ { print $7 }' "$QVX_WIDGET_MAP"
}

# A picture of the design surface only (the page as drawn).
surface_picture() {
  local x y w h
  read -r x y w h <<<"$(widget_rect Workspace)" || fail "no design surface on the screen"
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$work/$1.png" || fail "no picture of the surface"
}

window="$(wait_window '青梧云报表设计器' 90)" || fail "the main window did not appear"
xdotool windowactivate --sync "$window" >/dev/null 2>&1
focus_window "$window"
xdotool key ctrl+o
if ! wait_window '打开打印模板' 30 >/dev/null; then
  echo "SKIP: Ctrl+O opened no dialog: the design tab has no designer yet"
  exit $SKIP
fi
# Opening runs the report into the preview once.
hold_runs
answer_file_dialog '打开打印模板' "$work/slow.qv3" "Ctrl+O"
wait_running 180
finish_run 600
wait_window "slow.qv3" 180 >/dev/null || fail "the caption does not name the opened template"
focus_window "$window"
click_widget "PageControl1/#0"
tabs_before="$(page_tabs)"
[ -n "$tabs_before" ] || fail "no page tabs in the design tab"
surface_picture surface-before
shot 0-opened

# 1. File › New Page while the preview tab builds.
hold_runs
click_widget "PageControl1/#1"
wait_running 180
click_widget "MainMenu1/File1"
shot 1-file-menu-while-running
click_widget "File1/NewPageMI"
keys Escape
shot 1-after-new-page-while-running
[ -e "$QVX_RUN_HOLD/running" ] || fail "the run was over before New Page was tried"
finish_run 600
click_widget "PageControl1/#0"
[ "$(page_tabs)" = "$tabs_before" ] || fail "the page tabs changed: [$(page_tabs | tr '\n' ' ')], before [$(tr '\n' ' ' <<<"$tabs_before")]"
shot 1-design-after-run

# 2. Back in the design tab during the run: an object of the report tree, Delete.
read -r tx ty tw th <<<"$(widget_rect qvxReportTreeForm)" || fail "no report tree on the screen"
# The object rows stand below the report, its data page and the page: the middle of the tree.
tree_x=$(( tx + tw / 3 ))
tree_y=$(( ty + th / 2 ))
hold_runs
click_widget "PageControl1/#1"
wait_running 180
click_widget "PageControl1/#0"
xdotool mousemove "$tree_x" "$tree_y" click 1
wait_idle
keys Delete
shot 2-tree-delete-while-running
[ -e "$QVX_RUN_HOLD/running" ] || fail "the run was over before the tree was tried"
finish_run 600
wait_idle
shot 2-design-after-run
surface_picture surface-after
[ "$("$CONVERT" "$work/surface-before.png" "$work/surface-after.png" -metric AE -compare -format '%[distortion]' info: 2>/dev/null)" = 0 ] \
  || fail "the surface differs from before the runs"
[ "$(page_tabs)" = "$tabs_before" ] || fail "the page tabs changed after the tree's Delete"

# Nothing changed: Exit asks nothing.
menu_item File1 ExitMI
for _ in $(seq 50); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.2
done
if kill -0 "$app_pid" 2>/dev/null; then
  shot 3-exit
  fail "Exit did not end the program: something was changed (a question to save is shown)"
fi
app_pid=""

# The same click and Delete without a run do delete: the question to save comes at Exit.
QT_QPA_PLATFORM=xcb "$program" >>"$work/app.log" 2>&1 &
app_pid=$!
window="$(wait_window '青梧云报表设计器' 90)" || fail "the main window did not appear again"
xdotool windowactivate --sync "$window" >/dev/null 2>&1
focus_window "$window"
xdotool key ctrl+o
hold_runs
answer_file_dialog '打开打印模板' "$work/slow.qv3" "Ctrl+O"
wait_running 180
finish_run 600
wait_window "slow.qv3" 180 >/dev/null || fail "the caption does not name the template opened again"
read -r tx ty tw th <<<"$(widget_rect qvxReportTreeForm)" || fail "no report tree on the screen"
xdotool mousemove "$(( tx + tw / 3 ))" "$(( ty + th / 2 ))" click 1
wait_idle
keys Delete
shot 4-tree-delete-without-run
surface_picture surface-deleted
[ "$("$CONVERT" "$work/surface-before.png" "$work/surface-deleted.png" -metric AE -compare -format '%[distortion]' info: 2>/dev/null)" != 0 ] \
  || fail "the click and Delete in the report tree deleted nothing without a run either"
# No: the template stays as the file holds it.
exit_answering_no "Exit after a delete asked nothing"
echo "1 passed, 0 failed"
