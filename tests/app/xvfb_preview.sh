#!/usr/bin/env bash
# The designer's preview window as a user meets it: the real program on an X server of its own,
# the invoice sample opened, Ctrl+P. The window, shown modally, goes full screen with F11 and
# back with F11; Ctrl with the wheel over the pages zooms out three notches; the outline is
# shown and its splitter dragged. Screenshots of each step are read back: full screen covers the
# screen without the tool bar, the window comes back as it was with the same page, the zoom box
# says 70 % and the pages are drawn anew, and the dragged pane is wider with the pages beside it.
#
#   xvfb_preview.sh <VyDesigner executable> <samples folder>
#
# Exit 77 (skipped) when a tool is missing or the design tab has no designer yet.
set -uo pipefail

program="$1"
samples="$2"
sample="$samples/invoice.qv3"
fail_log_lines=30
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh" --start 641 690

# The text field of the first widget whose path is $1 or ends in "/$1".
widget_text() {
  ask_widget_map || return 1
  awk -F'\t' -v name="$1" '
    $1 == name || substr($1, length($1) - length(name)) == "/" name { print $7; found = 1; exit }
    END { exit !found }' "$QVX_WIDGET_MAP"
}

# "X Y WIDTH HEIGHT" of the X window $1.
window_rect() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}

window="$(wait_window '青梧云报表设计器' 60)" || fail "the main window did not appear"
xdotool windowactivate --sync "$window" >/dev/null 2>&1
focus_window "$window"
sleep 1

xdotool key ctrl+o
if ! wait_window '打开打印模板' 30 >/dev/null; then
  echo "SKIP: Ctrl+O opened no dialog: the design tab has no designer yet"
  exit $SKIP
fi
answer_file_dialog '打开打印模板' "$sample" "Ctrl+O"
wait_window "invoice.qv3" 60 >/dev/null || fail "the caption does not name the opened sample"
sleep 1
focus_window "$window"
xdotool key ctrl+p
preview="$(wait_window '^预览$' 60)" || fail "Ctrl+P opened no preview window"
sleep 3
focus_window "$preview"
page_before="$(widget_text "qvxPreviewForm/ToolBar/Sep4/PageE")" || fail "no page box in the preview window"
rect_before="$(window_rect "$preview")"
import -window root "$work/preview.png" || fail "no screenshot of the preview window"
widget_rect "qvxPreviewForm/ToolBar" >/dev/null || fail "the preview window shows no tool bar"

# Full screen: the whole screen, no tool bar, the same page.
xdotool key F11
sleep 2
preview="$(wait_window '^预览$' 10)" || fail "full screen closed the preview window"
read -r _ _ width height <<<"$(window_rect "$preview")"
[ "$width" = 1280 ] && [ "$height" = 900 ] || fail "full screen is ${width}x${height}, not the screen's 1280x900"
import -window root "$work/fullscreen.png" || fail "no screenshot in full screen"
widget_rect "qvxPreviewForm/ToolBar" >/dev/null && fail "the tool bar shows in full screen"
not_blank "$work/fullscreen.png" 16 || fail "the full-screen window is blank"

# And back: where it was, with its tool bar and the same page.
focus_window "$preview"
xdotool key F11
sleep 2
preview="$(wait_window '^预览$' 10)" || fail "leaving full screen closed the preview window"
[ "$(window_rect "$preview")" = "$rect_before" ] || fail "the window came back at $(window_rect "$preview"), not $rect_before"
widget_rect "qvxPreviewForm/ToolBar" >/dev/null || fail "the tool bar did not come back"
[ "$(widget_text "qvxPreviewForm/ToolBar/Sep4/PageE")" = "$page_before" ] || fail "the page changed with full screen"
import -window root "$work/back.png" || fail "no screenshot after full screen"

# Ctrl with the wheel over the pages: three notches out, 70 %.
[ "$(widget_text "qvxPreviewForm/ToolBar/Sep3/ZoomCB")" = "100%" ] || fail "the preview does not start at 100 %"
at="$(widget_point "qvxPreviewForm/Preview/Workspace")" || fail "no pages in the preview window"
xdotool mousemove $at
sleep 0.3
xdotool keydown ctrl click 5 click 5 click 5 keyup ctrl
sleep 1
zoom="$(widget_text "qvxPreviewForm/ToolBar/Sep3/ZoomCB")"
[ "$zoom" = "70%" ] || fail "Ctrl with three wheel notches gave $zoom, not 70%"
import -window root "$work/zoomed.png" || fail "no screenshot after the zoom"
python3 - "$work/back.png" "$work/zoomed.png" <<'EOF' || fail "the pages look the same after the zoom"
import sys
a, b = (open(p, 'rb').read() for p in sys.argv[1:3])
sys.exit(0 if a != b else 1)
EOF

# The outline and its splitter, dragged 150 pixels to the right.
click_widget "qvxPreviewForm/ToolBar/OutlineB" "" 1
read -r tx ty tw th <<<"$(widget_rect "qvxPreviewForm/Preview/OutlineTree")" || fail "the outline did not show"
read -r sx sy sw sh <<<"$(widget_rect "qvxPreviewForm/Preview/Splitter")" || fail "no splitter beside the outline"
import -window root "$work/outline.png" || fail "no screenshot of the outline"
drag $(( sx + sw / 2 )) $(( sy + sh / 2 )) $(( sx + sw / 2 + 150 )) $(( sy + sh / 2 ))
read -r _ _ tw2 _ <<<"$(widget_rect "qvxPreviewForm/Preview/OutlineTree")" || fail "the outline went with the drag"
[ "$tw2" -eq $(( tw + 150 )) ] || fail "the dragged outline is $tw2 wide, not $(( tw + 150 ))"
read -r wx _ _ _ <<<"$(widget_rect "qvxPreviewForm/Preview/Workspace")"
[ "$wx" -eq $(( tx + tw2 + sw )) ] || fail "the pages do not start beside the wider pane ($wx)"
import -window root "$work/dragged.png" || fail "no screenshot after the drag"
focus_window "$preview"
xdotool key Escape
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^预览$' >/dev/null 2>&1 || break
  sleep 0.2
done
xdotool search --onlyvisible --name '^预览$' >/dev/null 2>&1 && fail "Escape did not close the preview window"
echo "PASS: the preview window went full screen and back, zoomed with Ctrl and the wheel, and its outline splitter moved"
exit 0
