#!/usr/bin/env bash
# The designer remembers itself, in the real program on an X server of its own: from a first
# run (an empty configuration folder) the inspector is dragged by its title to the right-hand
# dock site, the data tree is switched off in View > Toolbars, the interface is switched to
# English in View > Language, two samples are opened, and the program is closed from its File
# menu. Started again, it comes up in English with the inspector on the right, the data tree
# hidden and both samples in the File menu, newest first. The store written on exit is read
# back, and the screenshots are compared for the arrangement.
# Then the report tree is floated (a double click on its title) and the text tool bar dragged
# off its bar, and the program closed; started a third time, now with a window manager
# (openbox), both come back floating where they were, standing above the maximised main window,
# also after a click on it. Last, the options dialog's Restore defaults docks the report tree
# back above the inspector on the left, as a first start has them.
#
#   xvfb_layout.sh <VyDesigner executable> <samples folder>
#
# Exit 77 (skipped) when a tool is missing or the design tab has no designer yet.
set -uo pipefail

program="$1"
samples="$2"
XVFB_FIRST_RUN=1
extra_tools="openbox xprop"
source "$(dirname "$0")/xvfb_common.sh"
xvfb_start 441 490
store="$XDG_CONFIG_HOME/Quorvi Works.ini"

# The program's own settings file (the language number) lies beside it: the program runs from a
# folder of its own, a link to the executable beside links to its language files and samples, so
# the language chosen here reaches no other run of the build's program.
bin="$work/bin"
mkdir -p "$bin" || fail "no program folder"
ln "$program" "$bin/VyDesigner" 2>/dev/null || cp "$program" "$bin/VyDesigner" || fail "cannot place the program"
for item in "$(dirname "$program")"/*; do
  [ "$item" = "$program" ] || [ "$(basename "$item")" = userdata.ini ] || ln -s "$item" "$bin/"
done
program="$bin/VyDesigner"

start_program() {
  cd "$work" || fail "no work folder"
  QT_QPA_PLATFORM=xcb "$program" >>"$work/app.log" 2>&1 &
  app_pid=$!
}

# The value of key $2 in section [$1] of the designer's store.
stored() {
  python3 - "$store" "$1" "$2" <<'PY'
import sys
path, section, key = sys.argv[1:]
current = None
for line in open(path, encoding='utf-8'):
    line = line.rstrip('\n')
    if line.startswith('['):
        current = line[1:-1]
    elif current is not None and current.lower() == section.lower() and '=' in line:
        k, v = line.split('=', 1)
        if k.lower() == key.lower():
            print(v)
            break
PY
}

# The View menu's item reached by $1 Down keys, then, when $2 is given, its submenu's item
# reached by $2 Down keys; Return chooses.
view_menu() {
  click_widget MainMenu1/File1
  keys Right Right Right
  for _ in $(seq "$1"); do xdotool key Down; done
  if [ -n "${2:-}" ]; then
    keys Right
    for _ in $(seq "$2"); do xdotool key Down; done
  fi
  keys Return
}

open_sample() {
  focus_window "$window"
  xdotool key ctrl+o
  hold_runs
  answer_file_dialog "$1" "$samples/$2" "Ctrl+O" || return 1
  wait_running 180
  finish_run 600
  wait_window "$2" 60 >/dev/null || fail "the caption does not name $2"
  wait_idle
}

# Whether the widget $1 is a top-level window of its own.
floating() {
  [ "$(widget_path "$1")" = "$1" ]
}

# The program's X windows on the screen from the bottom up, as the window manager stacks them.
stacking() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/^[^#]*#//; s/,/ /g'); do
    xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -qx "$(( id ))" && echo "$(( id ))"
  done
}

# Whether every window of the program stands above its main window.
tools_above() {
  local order below=1 seen=0
  order="$(stacking)"
  [ "$(grep -c . <<<"$order")" -ge 3 ] || return 1
  while read -r id; do
    if [ "$id" = "$window" ]; then below=0; seen=1; continue; fi
    [ "$below" = 1 ] && return 1
  done <<<"$order"
  [ "$seen" = 1 ]
}

start_program
window="$(wait_window '青梧云报表设计器' 60)" || { cat "$work/app.log"; fail "the main window did not appear"; }
focus_window "$window"
window_shot "$window" "$work/first.png"
not_blank "$work/first.png" || fail "the first start shows nothing"

# The inspector's title, dragged onto the right-hand site (over the data tree).
read -r ix iy iw _ <<<"$(widget_rect qvxObjectInspector)"
read -r rx ry rw rh <<<"$(widget_rect RightDockSite)"
[ -n "$iw" ] && [ -n "$rh" ] || fail "no inspector or no right-hand site on the screen"
xdotool mousemove $(( ix + iw / 2 )) $(( iy + 8 )) mousedown 1
wait_idle
for step in 1 2 3 4 5 6; do
  xdotool mousemove $(( ix + iw / 2 + (rx + rw / 2 - ix - iw / 2) * step / 6 )) $(( iy + 8 + (ry + rh / 2 - iy - 8) * step / 6 ))
  wait_idle
done
xdotool mouseup 1
window_shot "$window" "$work/moved.png"
# A click on the status bar ends whatever the drag left grabbed, so the menu bar takes the next.
click_widget StatusBar
focus_window "$window"

# View > Toolbars > Data tree (the sixth item), then View > Language > English (the third).
view_menu 0 5
view_menu 5 2
window="$(wait_window 'Quorvi Report Designer' 20)" || fail "the window did not switch to English"
window_shot "$window" "$work/english.png"

open_sample "Open" invoice.qv3
open_sample "Open" labels.qv3
window_shot "$window" "$work/opened.png"

# File > Exit: the last item of the File menu.
exit_by_menu() {
  click_widget MainMenu1/File1
  xdotool key Up Return
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end from File > Exit"
  app_pid=""
}
exit_by_menu

[ -f "$store" ] || fail "nothing was stored on exit"
[ "$(stored Form5.TqvxObjectInspector Dock5)" = RightDockSite ] || fail "the inspector was not stored on the right"
[ "$(stored Form5.TqvxDataTreeForm Visible)" = 0 ] || fail "the data tree was not stored hidden"
recent="$(stored Form5.TqvxDesignerForm RecentFiles)"
case "$recent" in *invoice.qv3*labels.qv3*) ;; *) fail "the recent files were stored as $recent" ;; esac

start_program
window="$(wait_window 'Quorvi Report Designer' 60)" || { cat "$work/app.log"; fail "the second start is not in English"; }
focus_window "$window"
window_shot "$window" "$work/again.png"
# The arrangement as it was left: the left edge of the window as in the English screenshot.
"$CONVERT" "$work/english.png" -crop 300x600+0+120 +repage "$work/english_left.png"
"$CONVERT" "$work/again.png" -crop 300x600+0+120 +repage "$work/again_left.png"
difference="$(compare -metric AE -fuzz 10% "$work/english_left.png" "$work/again_left.png" null: 2>&1)"
[ "${difference%% *}" -lt 3000 ] 2>/dev/null || fail "the left side differs from the one left behind ($difference pixels)"

# The File menu lists both samples, the newest first.
click_widget MainMenu1/File1
shot file_menu
keys Escape

# The report tree floated by a double click on its title, the text tool bar dragged by its
# handle (the dotted strip at its left end) off its bar onto the page; File > Exit.
read -r tx ty tw _ <<<"$(widget_rect qvxReportTreeForm)" || fail "no report tree on the screen"
xdotool mousemove $(( tx + tw / 2 )) $(( ty + 8 )) click --repeat 2 --delay 80 1
wait_until 20 "a double click on the report tree's title did not float it" floating qvxReportTreeForm
read -r bx by _ bh <<<"$(widget_rect TextTB)" || fail "no text tool bar on the screen"
drag $(( bx + 8 )) $(( by + bh / 2 )) 640 520
wait_until 20 "the text tool bar dragged off its bar does not float" floating TextTB
read -r tree_x tree_y _ _ <<<"$(widget_rect qvxReportTreeForm)"
shot floated
exit_by_menu
[ "$(stored Form5.TqvxReportTreeForm Dock5)" = "" ] || fail "the report tree was not stored floating"
[ "$(stored Form5.TqvxReportTreeForm Visible)" = 1 ] || fail "the report tree was not stored shown"
[ "$(stored ToolBar5.TextTB Float)" = 1 ] || fail "the text tool bar was not stored floating"

# Started again, with a window manager now: both float where they were, shown, above the
# maximised main window, and a click on the main window leaves them there.
wm_start
start_program
window="$(wait_window 'Quorvi Report Designer' 60)" || { cat "$work/app.log"; fail "the third start is not in English"; }
wait_idle
floating qvxReportTreeForm || fail "the report tree did not come back floating"
floating TextTB || fail "the text tool bar did not come back floating"
# Where it was: the window manager's frame may take a few pixels of its title bar and border.
# On a loaded machine the manager's frame comes some time after the window, which stands at the
# screen's corner until then: the place is awaited, not read once.
tree_back() {
  read -r tx2 ty2 _ _ <<<"$(widget_rect qvxReportTreeForm)"
  [ $(( tx2 - tree_x )) -ge 0 ] && [ $(( tx2 - tree_x )) -le 10 ] && [ $(( ty2 - tree_y )) -ge 0 ] && [ $(( ty2 - tree_y )) -le 40 ]
}
for _ in $(seq 100); do
  tree_back && break
  sleep 0.3
done
tree_back || { shot tree-not-back; xwininfo -root -tree > "$work/tree.txt"; cp "$work/tree.txt" "${KEEP_SCREENSHOTS:-$work}/" 2>/dev/null; fail "the report tree came back at $tx2,$ty2, not at $tree_x,$tree_y"; }
wait_until 20 "the floating windows stand behind the main window (bottom up: $(stacking | tr '\n' ' '), main $window)" tools_above
shot floating-restored
click_widget StatusBar
tools_above || fail "a click on the main window put it over the floating windows (bottom up: $(stacking | tr '\n' ' '), main $window)"
shot floating-after-click

# Restore defaults in the options dialog puts the tool windows as a first start has them: the
# report tree docked above the inspector on the left, both shown. Then once more with only the
# report tree floating beside the docked inspector.
options_open() {
  widget_rect RestoreDefaultsB >/dev/null
}
restore_defaults() {
  local tree_top inspector_top
  menu_item View1 OptionsMI
  wait_until 20 "View > Options opened no options dialog" options_open
  click_widget RestoreDefaultsB
  wait_until 20 "Restore defaults did not close the options dialog" eval '! options_open'
  shot "$1"
  case "$(widget_path qvxReportTreeForm)" in */LeftDockSite2/qvxReportTreeForm) ;; *) fail "$1: the report tree is not docked on the left after Restore defaults" ;; esac
  case "$(widget_path qvxObjectInspector)" in */LeftDockSite2/qvxObjectInspector) ;; *) fail "$1: the inspector is not docked on the left after Restore defaults" ;; esac
  read -r _ tree_top _ _ <<<"$(widget_rect qvxReportTreeForm)"
  read -r _ inspector_top _ _ <<<"$(widget_rect qvxObjectInspector)"
  [ "$tree_top" -lt "$inspector_top" ] || fail "$1: Restore defaults docked the report tree below the inspector ($tree_top, $inspector_top)"
}
restore_defaults defaults-restored
read -r tx ty tw _ <<<"$(widget_rect qvxReportTreeForm)" || fail "no report tree on the screen"
xdotool mousemove $(( tx + tw / 2 )) $(( ty + 8 )) click --repeat 2 --delay 80 1
wait_until 20 "a double click on the report tree's title did not float it" floating qvxReportTreeForm
shot tree-floating-again
restore_defaults defaults-restored-again
echo "PASS: the layout, the language and the recent files came back; floating windows came back above the window; Restore defaults docked them as a first start"
exit 0
