#!/usr/bin/env bash
# The designer's preview window as a user meets it: the real program on an X server of its own
# with a window manager (openbox), as on a user's desktop, the invoice sample opened, Ctrl+P.
# The page box shows its count beside the page number from the first show. Full screen is the
# window manager's: entered and left three times with F11, then three times entered with the
# tool-bar button (after a right click on the edit-page button, which opens its hidden menu
# alone) and left with a double click on the pages; each time the window's _NET_WM_STATE holds
# _NET_WM_STATE_FULLSCREEN, the window covers the screen without the tool bar, and it comes
# back as it was (state, place and size, tool bar, page). Ctrl with the wheel over the pages
# zooms out three notches; the outline is shown and its splitter dragged. Screenshots of each
# step are read back.
#
#   xvfb_preview.sh <VyDesigner executable> <samples folder>
#
# Exit 77 (skipped) when a tool is missing or the design tab has no designer yet.
set -uo pipefail

program="$1"
samples="$2"
sample="$samples/invoice.qv3"
fail_log_lines=30
extra_tools="openbox xprop"
# Sourced without starting: the window manager comes up before the program.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh" ""
xvfb_start 691 740
wm_start
cd "$work" || fail "no work folder"
QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app_pid=$!

# The window manager's state of the X window $1: its _NET_WM_STATE atoms.
wm_state() {
  xprop -id "$1" _NET_WM_STATE 2>/dev/null | sed -n 's/^_NET_WM_STATE([A-Z]*) = //p'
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

# The page box: the count stands beside the page number, not over it.
read -r px py pw ph <<<"$(widget_rect "qvxPreviewForm/ToolBar/Sep4/PageE")" || fail "no page number box"
read -r ox _ ow _ <<<"$(widget_rect "qvxPreviewForm/ToolBar/Sep4/OfNL")" || fail "no page count beside the page box"
[ "$ox" -ge $(( px + pw )) ] || fail "the page count (x $ox) is drawn inside the page number (x $px, $pw wide)"
"$CONVERT" "$work/preview.png" -crop "$(( ox + ow - px + 8 ))x$(( ph + 8 ))+$(( px - 4 ))+$(( py - 4 ))" +repage \
  "$work/pagebox.png" || fail "no picture of the page box"
state_before="$(wm_state "$preview")"

# In full screen ($1 says how it was entered): the window manager's full-screen state, the
# whole screen, no tool bar; a screenshot $2.
check_full() {
  local state width height x y
  sleep 1.5
  preview="$(wait_window '^预览$' 10)" || fail "full screen ($1) closed the preview window"
  state="$(wm_state "$preview")"
  [[ "$state" == *_NET_WM_STATE_FULLSCREEN* ]] || fail "full screen ($1): _NET_WM_STATE is [$state], without _NET_WM_STATE_FULLSCREEN"
  read -r x y width height <<<"$(window_rect "$preview")"
  [ "$x $y $width $height" = "0 0 1280 900" ] || fail "full screen ($1) is ${width}x${height} at $x,$y, not the screen's 1280x900"
  widget_rect "qvxPreviewForm/ToolBar" >/dev/null && fail "the tool bar shows in full screen ($1)"
  import -window root "$work/$2" || fail "no screenshot in full screen ($1)"
  not_blank "$work/$2" 16 || fail "the full-screen window is blank ($1)"
}

# Back from full screen ($1 says how it was left): as it was before, a screenshot $2.
check_back() {
  sleep 1.5
  preview="$(wait_window '^预览$' 10)" || fail "leaving full screen ($1) closed the preview window"
  [ "$(wm_state "$preview")" = "$state_before" ] || fail "after full screen ($1) _NET_WM_STATE is [$(wm_state "$preview")], not [$state_before]"
  [ "$(window_rect "$preview")" = "$rect_before" ] || fail "the window came back at $(window_rect "$preview"), not $rect_before ($1)"
  widget_rect "qvxPreviewForm/ToolBar" >/dev/null || fail "the tool bar did not come back ($1)"
  [ "$(widget_text "qvxPreviewForm/ToolBar/Sep4/PageE")" = "$page_before" ] || fail "the page changed with full screen ($1)"
  import -window root "$work/$2" || fail "no screenshot after full screen ($1)"
}

for round in 1 2 3; do
  focus_window "$preview"
  xdotool key F11
  check_full "F11, round $round" "fullscreen-f11-$round.png"
  focus_window "$preview"
  xdotool key F11
  check_back "F11, round $round" "back-f11-$round.png"
done

for round in 1 2 3; do
  focus_window "$preview"
  # The right button on the edit-page button opens its hidden menu, and only that one; Escape
  # closes it and the next click reaches the button it is meant for.
  at="$(widget_point "qvxPreviewForm/ToolBar/DesignerB")" || fail "no edit-page button"
  xdotool mousemove $at click 3
  sleep 0.7
  widget_rect "HiddenMenu" >/dev/null || fail "the right button on the edit-page button opened no hidden menu"
  widget_rect "RightMenu" >/dev/null && fail "the window's own menu opened over the hidden menu"
  [ "$round" = 1 ] && { import -window root "$work/hiddenmenu.png" || fail "no screenshot of the hidden menu"; }
  xdotool key Escape
  sleep 0.5
  widget_rect "HiddenMenu" >/dev/null && fail "Escape left the hidden menu open"
  click_widget "qvxPreviewForm/ToolBar/FullScreenBtn" "" 0.1
  check_full "the button, round $round" "fullscreen-button-$round.png"
  # A double click on the pages leaves it.
  xdotool mousemove 640 450 click --repeat 2 --delay 80 1
  check_back "a double click, round $round" "back-dblclick-$round.png"
done
cp "$work/back-dblclick-3.png" "$work/back.png"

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
echo "PASS: the preview window went full screen in the window manager's state and back six times, its page box and hidden menu held, it zoomed with Ctrl and the wheel, and its outline splitter moved"
exit 0
