#!/usr/bin/env bash
# The small promises of the inspector and the dialog pages, in the real program on an X server of
# its own with a window manager (openbox), as on a user's desktop. A template whose dialog asks
# for a customer and whose close question refuses OK while the name is empty is opened, which
# runs the dialog: OK with the name cleared leaves the dialog open; a click on the name's label
# and a key close it, the key having reached the edit; run again from the preview tab, a click
# on the form's empty part and a key do the same. In the design tab the inspector's value list
# of the page's Orientation row opens from its button and closes on Esc, on a press outside
# that still reaches what it pressed (the grid's row above is selected; the menu bar's menu
# opens) and on a second press on its button (which leaves it closed). On the dialog page the
# grip at the form's lower right corner sizes the form, not the designer's window; letting go
# makes one undo point, which Ctrl+Z takes back, and the saved template holds the new size.
# Screenshots of each step are read back.
#
#   xvfb_promises.sh <VyDesigner executable>
#
# Exit 77 (skipped) when a tool is missing or the design tab has no designer yet.
# KEEP_SCREENSHOTS=<folder> keeps the screenshots.
set -uo pipefail

program="$1"
fail_log_lines=30
extra_tools="openbox xprop"
# Sourced without starting: the window manager comes up before the program.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh" ""
xvfb_start 891 940
wm_start

# The list report with a dialog page (caption 查询条件, client 400 x 300, page size 420 x 340)
# whose close question is CanClose := (DialogPage1.ModalResult <> mrOk) or (EditCustomer.Text
# <> ''), without the handler that disables OK while the name is empty.
cp "$(dirname "${BASH_SOURCE[0]}")/../data/app/dialog-page-preview-then-design.qv3" "$work/asked.qv3" \
  || fail "no template with a dialog page"
sed -i 's/ OnChange="EditCustomerChange"//' "$work/asked.qv3"
grep -q 'OnCloseQuery="DialogPage1CloseQuery"' "$work/asked.qv3" || fail "the template has no close question"

cd "$work" || fail "no work folder"
QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app_pid=$!

shot() {
  wait_idle
  import -window root "$work/$1.png" || fail "no screenshot $1"
  not_blank "$work/$1.png" || fail "the screenshot $1 is blank"
}

alive() {
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended $1"
}

# Whether the inspector's value list is open, once the program has handled what it was sent.
list_open() {
  widget_rect PopupLB >/dev/null 2>&1
}

list_closed() {
  ! list_open
}

# The running dialog's points, in its client area (the form's controls as the template places
# them): the customer's edit, its label, an empty part of the form, and the OK button.
edit_at="180 18"
label_at="30 25"
empty_at="350 230"
ok_at="267 280"

# Waits for the dialog that the open or the preview tab runs; prints its window.
wait_dialog() {
  local dialog
  dialog="$(wait_window '查询条件' 60)" || fail "$1 showed no dialog"
  focus_window "$dialog"
  echo "$dialog"
}

# Clears the customer's name in the dialog $1.
clear_name() {
  click_at "$1" $edit_at
  keys ctrl+a BackSpace
}

dialog_gone() {
  ! xdotool search --onlyvisible --name '查询条件' >/dev/null 2>&1
}

window="$(wait_window '青梧云报表设计器' 90)" || fail "the main window did not appear"
xdotool windowactivate --sync "$window" >/dev/null 2>&1
focus_window "$window"
xdotool key ctrl+o
if ! wait_window '打开打印模板' 30 >/dev/null; then
  echo "SKIP: Ctrl+O opened no dialog: the design tab has no designer yet"
  exit $SKIP
fi
answer_file_dialog '打开打印模板' "$work/asked.qv3" "Ctrl+O"

# 1. The close question on a modal result, and clicks that take no focus.
dialog="$(wait_dialog "the open")"
clear_name "$dialog"
# OK handled (the program idle again) with the dialog still there: the question said no.
click_at "$dialog" $ok_at
dialog_gone && fail "OK closed the dialog while its close question said no"
shot refused
alive "on OK refused by the close question"
# The click on OK gave the button the focus: the edit takes it back, then the label is clicked.
click_at "$dialog" $edit_at
click_at "$dialog" $label_at
xdotool type --delay 50 "A"
shot label-clicked
click_at "$dialog" $ok_at
wait_until 20 "the key typed after a click on the label did not reach the edit (OK still refused)" dialog_gone
wait_window "asked.qv3" 30 >/dev/null || fail "the caption does not name the template"
wait_idle
alive "after the dialog closed"

click_widget "PageControl1/#1"
dialog="$(wait_dialog "the preview tab")"
clear_name "$dialog"
click_at "$dialog" $empty_at
xdotool type --delay 50 "B"
shot empty-clicked
click_at "$dialog" $ok_at
wait_until 20 "the key typed after a click on the form's empty part did not reach the edit" dialog_gone
shot previewed
click_widget "PageControl1/#0"
alive "on the design tab after the preview tab"

# 2. The inspector's value list: the page's Orientation row. The report page is shown, and a
# click where it has no object selects it.
click_widget Tabs "Page1"
click_page 600 560
shot page-selected
click_widget "Inspector/Tabs/#0"
read -r px py _ _ <<<"$(widget_rect "Inspector/PB")" || fail "no inspector grid"
xdotool mousemove $(( px + 20 )) $(( py + 8 )) click 1
# Each look at the row waits until the program has handled the Down before: never one too many.
for _ in $(seq 80); do
  [ "$(widget_text "Inspector/PropL")" = "Orientation" ] && break
  xdotool key Down
done
[ "$(widget_text "Inspector/PropL")" = "Orientation" ] || fail "the inspector shows no Orientation row"
widget_rect "Inspector/ComboBtn" >/dev/null || fail "the Orientation row has no drop-down button"

open_list() {
  click_widget "Inspector/ComboBtn"
  wait_until 20 "the value list did not open $1" list_open
}
open_list "from its button"
shot list-open
xdotool key Escape
wait_until 20 "Esc did not close the value list" list_closed

# A press on the grid's row above closes the list and selects that row.
click_widget "Inspector/Edit1"
xdotool key Up
above="$(widget_text "Inspector/PropL")"
[ -n "$above" ] && [ "$above" != "Orientation" ] || fail "no row above the Orientation row"
xdotool key Down
[ "$(widget_text "Inspector/PropL")" = "Orientation" ] || fail "Down did not go back to the Orientation row"
open_list "again"
read -r ex ey _ eh <<<"$(widget_rect "Inspector/Edit1")" || fail "no edit box over the row"
xdotool mousemove $(( px + 20 )) $(( ey - eh / 2 - 2 )) click 1
wait_until 20 "a press outside did not close the value list" list_closed
shot list-closed-by-press
[ "$(widget_text "Inspector/PropL")" = "$above" ] \
  || fail "the press that closed the value list did not reach the grid (the row is $(widget_text "Inspector/PropL"), not $above)"
xdotool key Down
[ "$(widget_text "Inspector/PropL")" = "Orientation" ] || fail "the inspector lost its Orientation row"

open_list "for the menu bar"
click_widget "MainMenu1/View1"
wait_until 20 "a press on the menu bar did not close the value list" list_closed
shot list-closed-by-menu
widget_rect "View1/ToolbarsMI" >/dev/null \
  || fail "the press that closed the value list did not reach the menu bar (its menu is not open)"
keys Escape
focus_window "$window"
click_widget "Inspector/Edit1"

# The click on the button is handled (the program idle again) and the list is closed: it did
# not open again on the release.
open_list "once more"
click_widget "Inspector/ComboBtn"
list_open && fail "a second click on the button opened the value list again"
shot list-closed-by-button
alive "after the value list"

# 3. The dialog form's size grip, on the dialog page.
click_widget Tabs "DialogPage1"
read -r gx gy gw gh <<<"$(widget_rect DialogSizeGrip)" || fail "no size grip on the dialog page's form"
# The form stands 10 pixels into the work area's content, and the grip at its lower right corner.
read -r cx cy _ _ <<<"$(widget_rect ScrollBoxContent)" || fail "no work area"
form_width=$(( gx + gw - cx - 10 ))
form_height=$(( gy + gh - cy - 10 ))
main_before="$(window_rect "$window")"
shot grip-before
drag $(( gx + gw / 2 )) $(( gy + gh / 2 )) $(( gx + gw / 2 + 40 )) $(( gy + gh / 2 + 30 ))
shot grip-dragged
main_after="$(window_rect "$window")"
[ "$main_after" = "$main_before" ] || fail "the grip moved or sized the designer's window ($main_before, now $main_after)"
read -r gx2 gy2 _ _ <<<"$(widget_rect DialogSizeGrip)" || fail "no size grip after the drag"
[ "$(( gx2 - gx ))" = 40 ] && [ "$(( gy2 - gy ))" = 30 ] \
  || fail "the form did not follow the grip: it moved by $(( gx2 - gx )), $(( gy2 - gy ))"
# One undo point: Ctrl+Z puts the form back, Ctrl+Y sizes it again.
click_page 380 250
keys ctrl+z
read -r gx3 gy3 _ _ <<<"$(widget_rect DialogSizeGrip)" || fail "no size grip after Ctrl+Z"
[ "$gx3 $gy3" = "$gx $gy" ] || fail "Ctrl+Z did not take the sizing back in one step ($gx3, $gy3 for $gx, $gy)"
keys ctrl+y
read -r gx4 gy4 _ _ <<<"$(widget_rect DialogSizeGrip)" || fail "no size grip after Ctrl+Y"
[ "$gx4 $gy4" = "$gx2 $gy2" ] || fail "Ctrl+Y did not size the form again"
shot grip-redone
keys ctrl+s
sized="<TqvxDialogPage Name=\"DialogPage1\"[^>]* Height=\"$(( form_height + 30 ))\"[^>]* Width=\"$(( form_width + 40 ))\""
for _ in $(seq 10); do
  grep -q "$sized" "$work/asked.qv3" && break
  # A question before the save is answered with its default button.
  keys Return
done
grep -q "$sized" "$work/asked.qv3" \
  || fail "the saved template does not hold the page's new size $(( form_width + 40 )) x $(( form_height + 30 )): $(grep -o '<TqvxDialogPage[^>]*' "$work/asked.qv3" | grep -o ' \(Width\|Height\)="[^"]*"' | tr '\n' ' ')"
alive "after the save"

echo "PASS: the close question kept the dialog open; clicks on a label and the empty form kept the focus; the value list closed on Esc, a press outside and its button; the grip sized the form, one undo point, saved"
exit 0
