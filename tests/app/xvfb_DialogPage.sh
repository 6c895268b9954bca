#!/usr/bin/env bash
# A dialog page as an author makes it and a user fills it in, in the real program on an X server
# of its own: a template whose title shows "[Edit1.Text]" and "[CheckBox1.Checked]" is opened, a
# new dialog page gets an edit, a check box and a button from the palette, the button's
# ModalResult becomes mrOk in the inspector, the template is saved, and the preview tab runs it:
# the dialog shows, a text is typed and the box checked, the button closes it, and the preview
# shows the report. Checks the saved file and that the screenshots of the dialog and the report
# are not blank, and that the designer's form of the page is not left over the preview. Then a
# list report with a dialog page: its form clicked, the preview tab and back to the design tab.
#
#   xvfb_DialogPage.sh <VyDesigner executable> <samples folder>
#
# Exit 77 (skipped) when a tool is missing. KEEP_SCREENSHOTS=<folder> keeps the screenshots.
set -uo pipefail

# The dialog palette's buttons are known by their hints.
edit_hint='编辑控件'
check_hint='复选框控件'
button_hint='按钮控件'

program="$1"
samples="$2"
# Under the address sanitizer a freed widget keeps its bytes for a while, and Qt, built without
# it, would read it unnoticed: freed memory is filled, so that a use of it inside Qt fails as it
# does in the program users build.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}max_free_fill_size=1048576:free_fill_byte=251"
# Xvfb on a display of 341 to 390, the program started in a work folder of its own; a failure
# shows the end of the program's log.
fail_log_lines=20
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh" --start 341 390

# The invoice sample with a text in its title that shows what the dialog asks.
template_with "$samples/invoice.qv3" "$work/asked.qv3" '      <TqvxMemoView Name="CustomerMemo"' \
  $'      <TqvxMemoView Name="AskedMemo" Left="320" Top="40" Width="390" Height="40" Text="输入：[Edit1.Text] | 选中：[CheckBox1.Checked]"/>\r\n' \
  || fail "no template to start from"

# Distinct colours of a part of a screenshot: a blank area has one or two.
colours() {
  "$CONVERT" "$1" -crop "$2" +repage -format '%k' info: 2>/dev/null
}

click() {
  xdotool mousemove "$1" "$2" click 1
  wait_idle
}

# A window of the program shown over its main window (a message, a dialog), once the program is
# idle; nothing when there is none.
window_over() {
  local id
  wait_idle
  for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null); do
    [ "$id" != "$window" ] && [ -n "$(xdotool getwindowname "$id" 2>/dev/null)" ] && { echo "$id"; return 0; }
  done
  return 0
}

# Lets the held run go on, closing with Return each message it shows, until it is over (at most
# $1 seconds) and no message is left.
finish_run_answering() {
  local end=$(( SECONDS + $1 )) over
  rm -f "$QVX_RUN_HOLD/hold"
  while [ "$SECONDS" -lt "$end" ]; do
    over="$(window_over)"
    if [ -n "$over" ]; then
      focus_window "$over"
      keys Return
      continue
    fi
    [ -e "$QVX_RUN_HOLD/running" ] || return 0
    sleep 0.25
  done
  fail "the run was not over $1 seconds after it was let go"
}

# Whether the preview tab's run shows its dialog: in the middle of the 1280x900 screen (its
# form is centred) with its 300x200 pixels.
dialog_shows() {
  shot dialog
  [ "$(colours "$work/dialog.png" 300x200+490+350)" -ge 8 ]
}

window="$(wait_window '青梧云报表设计器' 90)" || fail "the main window did not appear"
xdotool windowfocus --sync "$window" >/dev/null 2>&1
wait_idle
click_widget Workspace

# Open the template. The controls its title names are not there yet: the preview made on
# opening reports that, and the message is closed with Return.
xdotool key ctrl+o
dialog="$(wait_window '打开打印模板' 20)" || fail "Ctrl+O opened no dialog"
hold_runs
focus_window "$dialog"
xdotool type --delay 15 "$work/asked.qv3"
xdotool key Return
wait_running 180
finish_run_answering 600
wait_window "asked.qv3" 60 >/dev/null || fail "the caption does not name the opened template"

# File > New Dialog: the new page's form, with the surface inside it.
menu_item File1 NewDialogMI
shot new-dialog
# Edit, check box and button from the dialog palette, each drawn on the page.
click_widget ObjectsTB1 "$edit_hint"
drag_page 20 20 135 40
click_widget ObjectsTB1 "$check_hint"
drag_page 20 60 135 75
click_widget ObjectsTB1 "$button_hint"
drag_page 20 120 95 145
shot placed
# The button closes the dialog with OK: ModalResult in the inspector, reached from its first
# row by the arrow keys (the inspector names the property it is on).
at="$(widget_point Inspector/PB "" 30 5)" || fail "no inspector on the screen"
click $at
for _ in $(seq 80); do
  widget_rect Inspector/PropL ModalResult >/dev/null && break
  xdotool key Down
done
widget_rect Inspector/PropL ModalResult >/dev/null || fail "the inspector lists no ModalResult"
xdotool key ctrl+a
xdotool type --delay 30 "mrOk"
keys Return
shot inspector

# Save As from the File menu.
menu_item File1 SaveasMI
dialog="$(wait_window '保存打印模板' 20)" || fail "Save As opened no dialog"
focus_window "$dialog"
xdotool type --delay 15 "$work/saved.qv3"
xdotool key Return
for _ in $(seq 50); do [ -s "$work/saved.qv3" ] && break; sleep 0.2; done
[ -s "$work/saved.qv3" ] || fail "Save As wrote no file"
python3 - "$work/saved.qv3" <<'EOF' || fail "the saved dialog page is not what was placed"
import re, sys
text = open(sys.argv[1], encoding='utf-8').read()
page = re.search(r'<TqvxDialogPage Name="DialogPage1".*?</TqvxDialogPage>', text, re.S)
assert page, 'no dialog page'
body = page.group(0)
for element in ('<TqvxEditControl Name="Edit1"', '<TqvxCheckBoxControl Name="CheckBox1"', '<TqvxButtonControl Name="Button1"'):
    assert element in body, element
assert re.search(r'<TqvxButtonControl Name="Button1"[^>]* ModalResult="1"', body), 'ModalResult'
assert '<DataStruct>' in text, 'DataStruct'
EOF

# The preview tab runs the report (held once the dialog is answered, and let go): the dialog
# comes first.
hold_runs
click_widget "PageControl1/#1"
wait_until 60 "no dialog shows" dialog_shows
# Its text typed over, the box checked, OK.
xdotool mousemove 565 380 click --repeat 3 1
xdotool key ctrl+a
xdotool type --delay 40 "Alice 42"
click 517 416
shot filled
click 545 482
wait_running 180
finish_run 600
shot preview
[ "$(colours "$work/preview.png" 400x40+590+130)" -ge 4 ] || fail "the title shows no answer"
# The page's form belongs to the design tab: after the run it is not left over the preview,
# whose page is white below the table where the form would be.
python3 - "$work/preview.png" "$CONVERT" <<'EOF' || fail "the dialog page's design form shows over the preview"
import subprocess, sys
out = subprocess.run([sys.argv[2], sys.argv[1], '-crop', '170x50+385+290', '+repage', '-colorspace', 'Gray',
                      '-threshold', '60%', '-format', '%[fx:mean]', 'info:'], capture_output=True, text=True).stdout
sys.exit(0 if float(out or 0) > 0.99 else 1)
EOF

# Back in the design tab the author clicks the dialog's form, which takes the keyboard focus,
# moves the button and takes it back with Ctrl+Z: the program goes on and the page is as saved.
# Then Edit > Delete Page with the form still holding the focus: the program goes on without it.
click_widget "PageControl1/#0"
click_widget Tabs "DialogPage1"
drag_page 50 130 110 170
click_page 250 180
keys ctrl+z
kill -0 "$app_pid" 2>/dev/null || fail "the program ended on Ctrl+Z after moving a control of the dialog page"
shot undone
menu_item File1 SaveasMI
answer_file_dialog '保存打印模板' "$work/undone.qv3" "Save As"
for _ in $(seq 50); do [ -s "$work/undone.qv3" ] && break; sleep 0.2; done
python3 - "$work/saved.qv3" "$work/undone.qv3" <<'EOF2' || fail "Ctrl+Z did not put the button back where it was saved"
import re, sys
button = lambda f: re.search(r'<TqvxButtonControl Name="Button1"[^>]*>', open(f, encoding='utf-8').read()).group(0)
assert button(sys.argv[1]) == button(sys.argv[2]), (button(sys.argv[1]), button(sys.argv[2]))
EOF2
click_page 250 180
menu_item Edit1 DeletePageMI
kill -0 "$app_pid" 2>/dev/null || fail "the program ended on Delete Page with the dialog's form focused"
widget_rect Tabs "DialogPage1" >/dev/null && fail "the dialog page is still there after Delete Page"
shot deleted

# A list report whose dialog page shows where it was designed: the open runs it and its dialog
# is cancelled; the form is clicked in its design tab (it takes the keyboard focus), the preview
# tab runs the report again (cancelled again), and the design tab is clicked: the program goes
# on, with the page's form in the design tab taking clicks as before.
cp "$(dirname "${BASH_SOURCE[0]}")/../data/app/dialog-page-preview-then-design.qv3" "$work/listed.qv3" \
  || fail "no list report with a dialog page"
# Saved first: the open then asks no question.
menu_item File1 SaveMI
# Cancels the list report's dialog (caption 查询条件) with its 取消 button, the middle of which is
# at (352, 280) of its 400x300 client area; a message over it is closed with Return first.
cancel_run() {
  local dialog
  dialog="$(wait_window '查询条件' 60)" || fail "$1 showed no dialog"
  wait_idle
  for _ in $(seq 10); do
    xdotool search --onlyvisible --name '查询条件' >/dev/null 2>&1 || break
    if [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ]; then
      click_in "$dialog" 352 280
    else
      keys Return
    fi
  done
  wait_window_gone '查询条件' 10 "$1: the dialog does not close with its 取消 button"
  wait_idle
}
menu_item File1 OpenMI
answer_file_dialog '打开打印模板' "$work/listed.qv3" "Open"
cancel_run "the open"
wait_window "listed.qv3" 30 >/dev/null || fail "the caption does not name the list report"
click_page 330 20
shot form-focused
click_widget "PageControl1/#1"
cancel_run "the preview tab"
shot previewed
click_widget "PageControl1/#0"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended on the design tab after the preview tab with the dialog's form focused"
click_page 330 20
kill -0 "$app_pid" 2>/dev/null || fail "the program ended on a click on the dialog's form after the preview tab"
widget_rect Workspace >/dev/null || fail "no form in the design tab after the preview tab"
shot preview-then-design
not_blank "$work/preview-then-design.png" || fail "the design tab is blank after the preview tab"

echo "PASS: a dialog page placed from the palette, saved, run in the preview and answered; a move undone and the page deleted; a focused form through the preview tab and back"
exit 0
