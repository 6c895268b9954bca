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

open_template "$sample" built
focus_window "$window"
hold_runs
xdotool key ctrl+p
preview="$(wait_window '^预览$' 60)" || fail "Ctrl+P opened no preview window"
wait_running 180
finish_run 600
focus_window "$preview"
page_before="$(widget_text "qvxPreviewForm/ToolBar/Sep4/PageE")" || fail "no page box in the preview window"
rect_before="$(window_rect "$preview")"
shot preview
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
# Whether the preview window is in the window manager's full-screen state over the whole screen.
full_now() {
  [[ "$(wm_state "$preview")" == *_NET_WM_STATE_FULLSCREEN* ]] && [ "$(window_rect "$preview")" = "0 0 1280 900" ]
}

# Whether the preview window is back in the state and at the place it had before.
back_now() {
  [ "$(wm_state "$preview")" = "$state_before" ] && [ "$(window_rect "$preview")" = "$rect_before" ]
}

check_full() {
  preview="$(wait_window '^预览$' 10)" || fail "full screen ($1) closed the preview window"
  wait_until 20 "full screen ($1): no _NET_WM_STATE_FULLSCREEN over the screen's 1280x900 within 20 seconds" full_now
  widget_rect "qvxPreviewForm/ToolBar" >/dev/null && fail "the tool bar shows in full screen ($1)"
  shot "${2%.png}"
  not_blank "$work/$2" 16 || fail "the full-screen window is blank ($1)"
}

# Back from full screen ($1 says how it was left): as it was before, a screenshot $2.
check_back() {
  preview="$(wait_window '^预览$' 10)" || fail "leaving full screen ($1) closed the preview window"
  wait_until 20 "after full screen ($1) the window did not come back to [$state_before] at $rect_before within 20 seconds" back_now
  widget_rect "qvxPreviewForm/ToolBar" >/dev/null || fail "the tool bar did not come back ($1)"
  [ "$(widget_text "qvxPreviewForm/ToolBar/Sep4/PageE")" = "$page_before" ] || fail "the page changed with full screen ($1)"
  shot "${2%.png}"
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
  wait_until 20 "the right button on the edit-page button opened no hidden menu" widget_rect "HiddenMenu"
  widget_rect "RightMenu" >/dev/null && fail "the window's own menu opened over the hidden menu"
  [ "$round" = 1 ] && shot hiddenmenu
  keys Escape
  widget_rect "HiddenMenu" >/dev/null && fail "Escape left the hidden menu open"
  click_widget "qvxPreviewForm/ToolBar/FullScreenBtn"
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
wait_idle
xdotool keydown ctrl click 5 click 5 click 5 keyup ctrl
zoom="$(widget_text "qvxPreviewForm/ToolBar/Sep3/ZoomCB")"
[ "$zoom" = "70%" ] || fail "Ctrl with three wheel notches gave $zoom, not 70%"
shot zoomed
python3 - "$work/back.png" "$work/zoomed.png" <<'EOF' || fail "the pages look the same after the zoom"
import sys
a, b = (open(p, 'rb').read() for p in sys.argv[1:3])
sys.exit(0 if a != b else 1)
EOF

# The outline and its splitter, dragged 150 pixels to the right.
click_widget "qvxPreviewForm/ToolBar/OutlineB"
read -r tx ty tw th <<<"$(widget_rect "qvxPreviewForm/Preview/OutlineTree")" || fail "the outline did not show"
read -r sx sy sw sh <<<"$(widget_rect "qvxPreviewForm/Preview/Splitter")" || fail "no splitter beside the outline"
shot outline
drag $(( sx + sw / 2 )) $(( sy + sh / 2 )) $(( sx + sw / 2 + 150 )) $(( sy + sh / 2 ))
read -r _ _ tw2 _ <<<"$(widget_rect "qvxPreviewForm/Preview/OutlineTree")" || fail "the outline went with the drag"
[ "$tw2" -eq $(( tw + 150 )) ] || fail "the dragged outline is $tw2 wide, not $(( tw + 150 ))"
read -r wx _ _ _ <<<"$(widget_rect "qvxPreviewForm/Preview/Workspace")"
[ "$wx" -eq $(( tx + tw2 + sw )) ] || fail "the pages do not start beside the wider pane ($wx)"
shot dragged
focus_window "$preview"
xdotool key Escape
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^预览$' >/dev/null 2>&1 || break
  sleep 0.2
done
xdotool search --onlyvisible --name '^预览$' >/dev/null 2>&1 && fail "Escape did not close the preview window"
echo "PASS: the preview window went full screen in the window manager's state and back six times, its page box and hidden menu held, it zoomed with Ctrl and the wheel, and its outline splitter moved"
exit 0
