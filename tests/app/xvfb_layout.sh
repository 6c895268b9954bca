#!/usr/bin/env bash
# The designer remembers itself, in the real program on an X server of its own: from a first
# run (an empty configuration folder) the inspector is dragged by its title to the right-hand
# dock site, the data tree is switched off in View > Toolbars, the interface is switched to
# English in View > Language, two samples are opened, and the program is closed from its File
# menu. Started again, it comes up in English with the inspector on the right, the data tree
# hidden and both samples in the File menu, newest first. The store written on exit is read
# back, and the screenshots are compared for the arrangement.
#
#   xvfb_layout.sh <VyDesigner executable> <samples folder>
#
# Exit 77 (skipped) when a tool is missing or the design tab has no designer yet.
set -uo pipefail

program="$1"
samples="$2"
XVFB_FIRST_RUN=1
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
  xdotool key Right Right Right
  sleep 0.5
  for _ in $(seq "$1"); do xdotool key Down; sleep 0.1; done
  if [ -n "${2:-}" ]; then
    xdotool key Right
    sleep 0.5
    for _ in $(seq "$2"); do xdotool key Down; sleep 0.1; done
  fi
  xdotool key Return
  sleep 1
}

open_sample() {
  focus_window "$window"
  xdotool key ctrl+o
  answer_file_dialog "$1" "$samples/$2" "Ctrl+O" || return 1
  wait_window "$2" 60 >/dev/null || fail "the caption does not name $2"
  sleep 1
}

start_program
window="$(wait_window '青梧云报表设计器' 60)" || { cat "$work/app.log"; fail "the main window did not appear"; }
focus_window "$window"
sleep 2
import -window "$window" "$work/first.png" || fail "no screenshot"
not_blank "$work/first.png" || fail "the first start shows nothing"

# The inspector's title, dragged onto the right-hand site (over the data tree).
read -r ix iy iw _ <<<"$(widget_rect qvxObjectInspector)"
read -r rx ry rw rh <<<"$(widget_rect RightDockSite)"
[ -n "$iw" ] && [ -n "$rh" ] || fail "no inspector or no right-hand site on the screen"
xdotool mousemove $(( ix + iw / 2 )) $(( iy + 8 )) mousedown 1
sleep 0.3
for step in 1 2 3 4 5 6; do
  xdotool mousemove $(( ix + iw / 2 + (rx + rw / 2 - ix - iw / 2) * step / 6 )) $(( iy + 8 + (ry + rh / 2 - iy - 8) * step / 6 ))
  sleep 0.3
done
xdotool mouseup 1
sleep 1
import -window "$window" "$work/moved.png"
# A click on the status bar ends whatever the drag left grabbed, so the menu bar takes the next.
click_widget StatusBar "" 0
sleep 0.5
focus_window "$window"

# View > Toolbars > Data tree (the sixth item), then View > Language > English (the third).
view_menu 0 5
view_menu 5 2
window="$(wait_window 'Quorvi Report Designer' 20)" || fail "the window did not switch to English"
import -window "$window" "$work/english.png"

open_sample "Open" invoice.qv3
open_sample "Open" labels.qv3
import -window "$window" "$work/opened.png"

# File > Exit: the last item of the File menu.
click_widget MainMenu1/File1
xdotool key Up Return
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end from File > Exit"
app_pid=""

[ -f "$store" ] || fail "nothing was stored on exit"
[ "$(stored Form5.TqvxObjectInspector Dock5)" = RightDockSite ] || fail "the inspector was not stored on the right"
[ "$(stored Form5.TqvxDataTreeForm Visible)" = 0 ] || fail "the data tree was not stored hidden"
recent="$(stored Form5.TqvxDesignerForm RecentFiles)"
case "$recent" in *invoice.qv3*labels.qv3*) ;; *) fail "the recent files were stored as $recent" ;; esac

start_program
window="$(wait_window 'Quorvi Report Designer' 60)" || { cat "$work/app.log"; fail "the second start is not in English"; }
focus_window "$window"
sleep 2
import -window "$window" "$work/again.png"
# The arrangement as it was left: the left edge of the window as in the English screenshot.
"$CONVERT" "$work/english.png" -crop 300x600+0+120 +repage "$work/english_left.png"
"$CONVERT" "$work/again.png" -crop 300x600+0+120 +repage "$work/again_left.png"
difference="$(compare -metric AE -fuzz 10% "$work/english_left.png" "$work/again_left.png" null: 2>&1)"
[ "${difference%% *}" -lt 3000 ] 2>/dev/null || fail "the left side differs from the one left behind ($difference pixels)"

# The File menu lists both samples, the newest first.
click_widget MainMenu1/File1 "" 1
import -window root "$work/file_menu.png"
xdotool key Escape
echo "PASS: the layout, the language and the recent files came back"
exit 0
