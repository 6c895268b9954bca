#!/usr/bin/env bash
# Paths where the program used to end or to lose work, tried in the real program on an X server
# of its own with a window manager (openbox):
#   1. a template that holds an object outside any page is opened (Ctrl+O, the file dialog);
#   2. the text editor of a text object (a double click on it) takes Ctrl+V while the X clipboard
#      is empty, and again while it holds data whose owner has gone;
#   3. a line typed on the code tab is still unsaved work two seconds later: 文件 › 退出 asks
#      whether to save it, Cancel keeps the program, No ends it.
# Screenshots of every step are kept for looking at (KEEP_SCREENSHOTS=<folder>).
#
#   xvfb_unsaved.sh <VyDesigner executable> <samples folder>
#
# Exit 77 (skipped) when a tool is missing or the design tab has no designer yet.
set -uo pipefail

program="$1"
samples="$2"
fail_log_lines=30
extra_tools="openbox xprop"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh" ""
xvfb_start 961 1000
wm_start

# The invoice sample with a shape under the report, outside its pages.
template_with "$samples/invoice.qv3" "$work/outside.qv3" "</TqvxReport>" \
  $'  <TqvxShapeView Name="Outside" Left="10" Top="20" Width="30" Height="40"/>\r\n' || fail "no template"

cd "$work" || fail "no work folder"
QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app_pid=$!

alive() {
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended $1"
}

# 1. The template opens.
open_template "$work/outside.qv3" built
alive "on opening a template with an object outside any page"
focus_window "$window"
shot 1-opened

# 2. The text editor of the invoice number's text object (40 pixels below the top of the title
# band, at 18.9), and Ctrl+V in it.
click_page 100 68 2
editor="$(wait_window '^备忘$' 10)" || { shot 2-no-editor; fail "a double click on the text object opened no text editor"; }
focus_window "$editor"
keys ctrl+v
alive "on Ctrl+V in the text editor with the X clipboard empty"
shot 2-pasted-from-nothing
# A clipboard whose owner has gone: a second client of the server takes it and ends at once.
python3 - <<'EOF' || true
import subprocess, sys
# xdotool cannot own a selection; a Tk client can, when Tk is there: it claims the clipboard
# with a text and quits, leaving its claim behind.
try:
    import tkinter
    root = tkinter.Tk()
    root.withdraw()
    root.clipboard_clear()
    root.clipboard_append("gone")
    root.update()
    root.destroy()
except Exception:
    sys.exit(0)
EOF
focus_window "$editor"
keys ctrl+v
alive "on Ctrl+V in the text editor with a clipboard whose owner has gone"
shot 2-pasted-from-gone
xdotool key Escape
wait_window_gone '^备忘$' 10 "Escape did not close the text editor"

# 3. A line on the code tab, then the designer's timer has run a few times.
focus_window "$window"
keys ctrl+e
xdotool key ctrl+End Return
xdotool type --delay 15 "// typed"
# Time, not input: the designer's one-second timer runs a few times over the typed line.
sleep 2.5
shot 3-code-typed
menu_item File1 ExitMI
question="$(wait_window '^确认$' 10)" || { shot 3-no-question; fail "Exit after a line typed on the code tab asked nothing"; }
shot 3-save-question
focus_window "$question"
xdotool key Escape
wait_window_gone '^确认$' 10 "Escape did not close the question"
wait_idle
alive "after Cancel of the question to save"
exit_answering_no "Exit asked nothing the second time"
echo "PASS: opened, pasted twice, asked before the typed line was lost"
