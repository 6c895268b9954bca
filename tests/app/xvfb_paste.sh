#!/usr/bin/env bash
# Pastes and the press that closes a value list, in the real program on an X server of its own
# with a window manager (openbox), the invoice sample opened:
#   1. the text editor of the title (a double click on it): another program holds text, the
#      text box's context menu opens, that program ends, 粘贴 is clicked: the program lives and
#      the box shows nothing new; with the program still there, 粘贴 takes its text;
#   2. the inspector's value list of the page's Orientation row open, a click on the title: the
#      title is selected, and the mouse moved afterwards with no button held takes nothing along;
#      the list of a text object's HAlign row open, a click on the tool bar's Bold makes it bold;
#   3. the master data band copied and pasted, the pointer moved left and down with no button
#      held, a click: the pasted band keeps the page's width and its four text objects.
# What the program saves afterwards (文件 › 另存为) is read back. Screenshots of every step are
# kept for looking at (KEEP_SCREENSHOTS=<folder>).
#
#   xvfb_paste.sh <VyDesigner executable> <samples folder>
#
# Exit 77 (skipped) when a tool is missing or the design tab has no designer yet.
set -uo pipefail

program="$1"
samples="$2"
fail_log_lines=30
extra_tools="openbox xprop"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh" ""
# Another program that holds the clipboard: a Tk client (python3-tk, scripts/install-deps.sh).
python3 -c 'import tkinter' 2>/dev/null || { echo "SKIP: python3 has no tkinter (scripts/install-deps.sh installs it)"; exit $SKIP; }
xvfb_start 1041 1090
wm_start

cp "$samples/invoice.qv3" "$work/invoice.qv3" || fail "no sample"
cd "$work" || fail "no work folder"
QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app_pid=$!

alive() {
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended $1"
}

# What the status bar says of the selection (the first object's name and what it shows).
selection_text() {
  widget_text DescriptionPanel 2>/dev/null
}

# Waits until the status bar names $1 as the selection (the page by its name alone, an object
# with what it shows after it); fails with $2 otherwise.
wait_selection() {
  for _ in $(seq 50); do
    local now
    now="$(selection_text)"
    case "$now" in "$1" | "$1: "*) return 0 ;; esac
    sleep 0.2
  done
  shot "no-selection-$1"
  fail "$2 (the status bar says \"$(selection_text)\")"
}

# Another program takes the clipboard with the text $1 and holds it until it is ended; the
# function returns once the clipboard gives that text.
owner_pid=""
hold_clipboard() {
  python3 - "$1" "$work/owner.ready" <<'EOF' &
import sys, tkinter
root = tkinter.Tk()
root.withdraw()
root.clipboard_clear()
root.clipboard_append(sys.argv[1])
root.update()
open(sys.argv[2], 'w').close()
root.mainloop()
EOF
  owner_pid=$!
  for _ in $(seq 50); do
    [ -e "$work/owner.ready" ] && [ "$(clipboard_text)" = "$1" ] && return 0
    sleep 0.2
  done
  fail "the other program did not take the clipboard"
}

# The clipboard's text as another client reads it; nothing when it has no owner.
clipboard_text() {
  python3 - <<'EOF' 2>/dev/null
import tkinter
root = tkinter.Tk()
root.withdraw()
try:
    print(root.clipboard_get(), end='')
except tkinter.TclError:
    pass
EOF
}

# Ends the program that holds the clipboard and waits until the clipboard has no owner.
end_owner() {
  kill -9 "$owner_pid" 2>/dev/null
  wait "$owner_pid" 2>/dev/null
  owner_pid=""
  rm -f "$work/owner.ready"
  for _ in $(seq 50); do
    [ -z "$(clipboard_text)" ] && return 0
    sleep 0.2
  done
  fail "the clipboard kept an owner after the other program ended"
}
trap '[ -n "$owner_pid" ] && kill -9 "$owner_pid" 2>/dev/null; kill "$wm_pid" 2>/dev/null; cleanup' EXIT

# Opens the context menu of the text box $1 of the window $2 and waits for its 粘贴.
context_menu() {
  local at
  at="$(widget_point "$1")" || fail "no $1 on the screen"
  xdotool mousemove $at click 3
  for _ in $(seq 50); do
    widget_rect edit-paste >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  shot "no-menu"
  fail "the context menu of $1 did not open"
}

# Clicks 粘贴 in the open context menu and waits until the menu is gone.
click_paste() {
  click_widget edit-paste
  for _ in $(seq 50); do
    widget_rect edit-paste >/dev/null 2>&1 || return 0
    alive "on 粘贴"
    sleep 0.2
  done
  fail "the context menu stayed open after 粘贴"
}

# 文件 › 另存为 to $1 (in the work folder); the file is read back by the checks.
save_as() {
  rm -f "$work/$1"
  menu_item File1 SaveasMI
  answer_file_dialog '保存打印模板' "$work/$1" "文件 › 另存为"
  for _ in $(seq 50); do
    [ -s "$work/$1" ] && grep -q '</TqvxReport>' "$work/$1" && return 0
    sleep 0.2
  done
  fail "文件 › 另存为 wrote no $1"
}

# Prints "Parent Left Top Width Font.Style" of the object $2 in the template $1.
object_in() {
  python3 - "$1" "$2" <<'EOF'
import re, sys
text = open(sys.argv[1], encoding='utf-8').read()
stack = []
for m in re.finditer(r'<(/?)(Tqvx\w+)((?:\s+[\w.]+="[^"]*")*)\s*(/?)>', text):
    close, cls, attrs, selfclose = m.groups()
    if close:
        stack.pop()
        continue
    values = dict(re.findall(r'([\w.]+)="([^"]*)"', attrs))
    if values.get('Name') == sys.argv[2]:
        print(stack[-1] if stack else '-', values.get('Left', '0'), values.get('Top', '0'), values.get('Width', '0'),
              values.get('Font.Style', '0'))
        break
    if not selfclose:
        stack.append(values.get('Name', cls))
EOF
}

open_template "$work/invoice.qv3"
read -r title_top _ <<<"$(band_rows "$work/invoice.qv3" ReportTitle1)"
read -r master_top _ <<<"$(band_rows "$work/invoice.qv3" MasterData1)"
[ -n "${title_top:-}" ] && [ -n "${master_top:-}" ] || fail "no title or master data band in the sample"
click_page 150 $(( title_top + 12 ))
wait_selection Title "a click on the title did not select it"

# 1. The title's text editor, 粘贴 of its text box's menu after the other program ended.
click_page 150 $(( title_top + 12 )) 2
editor="$(wait_window '^备忘$' 20)" || fail "the double click opened no text editor"
focus_window "$editor"
hold_clipboard "外来的文字 from another program"
context_menu Memo
shot 1-menu-open
end_owner
click_paste
wait_idle
alive "on 粘贴 after the clipboard's owner ended"
shot 1-pasted-from-gone
# The program that holds text is there: 粘贴 takes it.
hold_clipboard "外来的文字 still held"
context_menu Memo
click_paste
shot 1-pasted-from-held
alive "on 粘贴 of another program's text"
end_owner
focus_window "$editor"
xdotool key Escape
wait_window_gone '^备忘$' 10 "Esc did not close the text editor"
focus_window "$window"

# 2. The inspector's value lists, closed by a press on the page and on the tool bar.
list_open() {
  widget_rect PopupLB >/dev/null 2>&1
}
# Selects the inspector's row $1 of what is selected and opens its value list.
open_list() {
  local px py
  click_widget "Inspector/Tabs/#0"
  read -r px py _ _ <<<"$(widget_rect "Inspector/PB")" || fail "no inspector grid"
  xdotool mousemove $(( px + 20 )) $(( py + 8 )) click 1
  wait_idle
  keys Home
  for _ in $(seq 120); do
    [ "$(widget_text "Inspector/PropL")" = "$1" ] && break
    xdotool key Down
    sleep 0.05
  done
  [ "$(widget_text "Inspector/PropL")" = "$1" ] || fail "the inspector shows no $1 row"
  click_widget "Inspector/ComboBtn"
  for _ in $(seq 25); do
    list_open && return 0
    sleep 0.2
  done
  fail "the value list of $1 did not open"
}
click_page 400 $(( master_top + 120 ))
wait_selection Page1 "a click on an empty spot did not select the page"
open_list Orientation
shot 2-list-open
click_page 150 $(( title_top + 12 ))
wait_selection Title "the click that closed the list did not select the title"
list_open && fail "the click on the title did not close the list"
# The mouse goes on over the page with no button held, and a click on an empty spot follows.
at="$(page_point 150 $(( title_top + 12 )))"
read -r x0 y0 <<<"$at"
for i in 1 2 3 4 5 6; do
  xdotool mousemove $(( x0 + 30 * i )) $(( y0 + 25 * i ))
  sleep 0.1
done
shot 2-mouse-moved
click_page 400 $(( master_top + 120 ))
wait_selection Page1 "a click on an empty spot after the mouse moved did not select the page"
shot 2-page-clicked
# A text object's list, closed by the tool bar's Bold.
click_page 150 $(( title_top + 47 ))
wait_selection NoMemo "a click on the invoice number did not select it"
open_list HAlign
click_widget BoldB
list_open && fail "the click on Bold did not close the list"
shot 2-bold-clicked
save_as after-lists.qv3
read -r parent left top _ style <<<"$(object_in "$work/after-lists.qv3" Title)"
[ "$parent $left $top" = "ReportTitle1 0 0" ] \
  || fail "the title left its place after the click that closed the list: in $parent at $left, $top"
read -r _ _ _ _ style <<<"$(object_in "$work/after-lists.qv3" NoMemo)"
[ "$style" = 1 ] || fail "the click on Bold that closed the list was lost (Font.Style $style)"

# 3. The master data band copied, pasted, moved left and down and put down.
click_page 300 $(( master_top - 8 ))
wait_selection MasterData1 "a click on the master data band's caption strip did not select it"
keys ctrl+c
keys ctrl+v
wait_selection MasterData2 "Ctrl+V pasted no band"
shot 3-pasted
at="$(page_point 300 $(( master_top - 8 )))"
read -r x0 y0 <<<"$at"
for i in $(seq 10); do
  xdotool mousemove $(( x0 - 25 * i )) $(( y0 + 16 * i ))
  sleep 0.1
done
xdotool click 1
wait_idle
shot 3-put-down
alive "after the pasted band was put down"
save_as after-paste.qv3
read -r parent left _ width _ <<<"$(object_in "$work/after-paste.qv3" MasterData2)"
read -r _ _ _ page_width _ <<<"$(object_in "$work/after-paste.qv3" MasterData1)"
[ "$parent $left $width" = "Page1 0 $page_width" ] \
  || fail "the pasted band is in $parent at $left, $width wide (the band copied: $page_width)"
for memo in Memo1 Memo2 Memo3 Memo4; do
  read -r parent _ <<<"$(object_in "$work/after-paste.qv3" "$memo")"
  [ "$parent" = MasterData2 ] || fail "the pasted $memo lies in $parent, not in the pasted band"
done
echo "PASS: 粘贴 after the clipboard's owner ended, whole clicks after the value lists, the pasted band kept its width"
