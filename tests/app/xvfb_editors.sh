#!/usr/bin/env bash
# The editor dialogs as an author meets them in the real program, on the invoice sample: a text
# object double-clicked opens the text editor, whose Format page lists the object's expression;
# its expression button opens the expression editor on the data tree, where a field is
# double-clicked into the expression and a function shows its hint; the expression editor is
# moved and resized, and opens there again; the variables editor shows the data tree beside the
# variables; the fill editor's gradient sample shows ink; the frame and style editors, the report
# data and report options dialogs open from their buttons and menus. The template saved at the
# end holds the inserted field. Screenshots of every dialog are taken (KEEP_SCREENSHOTS keeps
# them).
#
#   xvfb_editors.sh <VyDesigner executable> <samples folder>
#
# Exit 77 (skipped) when a tool is missing or the design tab has no designer yet.
set -uo pipefail

program="$1"
samples="$2"
sample="$samples/invoice.qv3"
fail_log_lines=30
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh" --start 391 440

# Waits for the dialog titled $1 (10 seconds) and takes its screenshot $2; prints its window.
dialog_shot() {
  local id
  id="$(wait_window "$1" 10)" || return 1
  wait_idle
  import -window "$id" "$work/$2.png" || return 1
  echo "$id"
}

# Waits until no window titled $1 is shown (10 seconds).
gone() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}

# Clicks (twice when $3 is 2) the middle of row $2 (from 0) of the tree $1, rows $4 pixels high.
click_row() {
  local rect x y w h
  rect="$(widget_rect "$1")" || fail "no $1 on the screen"
  read -r x y w h <<<"$rect"
  xdotool mousemove $(( x + 60 )) $(( y + 2 + $2 * $4 + $4 / 2 )) click --repeat "${3:-1}" --delay 80 1
  wait_idle
}

open_template "$sample" built

# The invoice number's text object: 40 pixels below the top of the title band (at 18.9).
click_page 100 68 2
memo="$(dialog_shot '^备忘$' memo_text)" || fail "a double click on the text object opened no text editor"
click_widget "qvxMemoEditorForm/PageControl1/#1"
window_shot "$memo" "$work/memo_format.png"
listed="$(widget_text "FormatTS/ComboBox1")"
[ "$listed" = '[Invoice."No"]' ] || fail "the format page lists \"$listed\", not the object's expression"

# Back to the text, the caret at its end, and the expression editor.
click_widget "qvxMemoEditorForm/PageControl1/#0"
click_widget "TextTS/Memo"
keys ctrl+End
click_widget "TextTS/ToolBar/ExprB"
expr="$(dialog_shot '运算式编辑器' expr_data)" || fail "the expression button opened no expression editor"
# The data tab: the root, the first data set, its first field (rows 18 pixels high).
widget_rect "Splitter/Panel/qvxDataTreeForm/DataPn/DataTree" >/dev/null || fail "the expression editor has no data tree"
click_row "Splitter/Panel/qvxDataTreeForm/DataPn/DataTree" 2 2 18
# The functions tab: a function's declaration in the hint.
click_widget "Splitter/Panel/qvxDataTreeForm/Tabs/#2"
click_row "Splitter/Panel/qvxDataTreeForm/FunctionsPn/Splitter1/FunctionsTree" 2 1 18
window_shot "$expr" "$work/expr_functions.png"
hint="$(widget_text "HintPanel/FunctionNameL")"
case "$hint" in
  function\ *|procedure\ *) ;;
  *) fail "the function hint shows \"$hint\", not a declaration" ;;
esac
# Moved and resized, then OK: the next expression editor opens there.
xdotool windowsize "$expr" 560 470 windowmove "$expr" 50 60
wait_idle
click_widget "qvxExprEditorForm/OkB"
gone '运算式编辑器' || fail "OK did not close the expression editor"
click_widget "TextTS/ToolBar/ExprB"
expr="$(dialog_shot '运算式编辑器' expr_again)" || fail "the expression editor did not open a second time"
eval "$(xdotool getwindowgeometry --shell "$expr")"
[ "$X $Y $WIDTH $HEIGHT" = "50 60 560 470" ] || fail "the expression editor opened at $X $Y $WIDTH $HEIGHT, not where it was left"
click_widget "qvxExprEditorForm/CancelB"
gone '运算式编辑器' || fail "Cancel did not close the expression editor"
click_widget "qvxMemoEditorForm/OkB"
gone '^备忘$' || fail "OK did not close the text editor"

# The variables editor: the data tree in its right half.
menu_item Report1 VariablesMI
vars="$(dialog_shot '编辑变量' variables)" || fail "the variables command opened no editor"
tree="$(widget_rect "Splitter2/Panel/qvxDataTreeForm/DataPn/DataTree")" || fail "the variables editor shows no data tree"
read -r _ _ tree_w tree_h <<<"$tree"
[ "$tree_w" -ge 100 ] && [ "$tree_h" -ge 100 ] || fail "the variables editor's data tree is $tree_w x $tree_h"
click_widget "qvxVarEditorForm/ToolBar/CancelB"
gone '编辑变量' || fail "Cancel did not close the variables editor"

# The fill editor from the frame tool bar, on the selected text object: the gradient page's
# sample, horizontal (the first style) and elliptic (two further down).
click_page 100 68
click_widget "FrameTB/FillEditB"
fill="$(dialog_shot '填充编辑器' fill_brush)" || fail "the fill button opened no fill editor"
click_widget "qvxFillEditorForm/PageControl/#1"
for style in horizontal elliptic; do
  window_shot "$fill" "$work/fill_$style.png"
  sample="$(widget_rect "qvxFillEditorForm/PaintBox1")" || fail "the fill editor has no sample"
  read -r sx sy sw sh <<<"$sample"
  eval "$(xdotool getwindowgeometry --shell "$fill")"
  "$CONVERT" "$work/fill_$style.png" -crop "$(( sw - 4 ))x$(( sh - 4 ))+$(( sx - X + 2 ))+$(( sy - Y + 2 ))" +repage "$work/fill_${style}_sample.png"
  not_blank "$work/fill_${style}_sample.png" 16 || fail "the $style gradient sample is blank"
  click_widget "GradientTS/GradientStyleCB"
  keys Down Down Return
done
click_widget "qvxFillEditorForm/CancelB"
gone '填充编辑器' || fail "Cancel did not close the fill editor"

# The frame editor, with its side buttons.
click_widget "FrameTB/FrameEditB"
dialog_shot '外框编辑器' frame >/dev/null || fail "the frame button opened no frame editor"
for side in FrameTopB FrameBottomB FrameLeftB FrameRightB FrameAllB FrameNoB; do
  widget_rect "FrameGB/$side" >/dev/null || fail "the frame editor has no $side"
done
click_widget "qvxFrameEditorForm/CancelB"
gone '外框编辑器' || fail "Cancel did not close the frame editor"

# The style editor, the report data and report options dialogs from the report menu.
menu_item Report1 StylesMI
dialog_shot '样式编辑器' styles >/dev/null || fail "the styles command opened no style editor"
click_widget "qvxStyleEditorForm/ToolBar/CancelB"
gone '样式编辑器' || fail "Cancel did not close the style editor"
menu_item Report1 DataMI
dialog_shot '选取报表数据库' report_data >/dev/null || fail "the data command opened no dialog"
click_widget "qvxReportDataForm/CancelB"
gone '选取报表数据库' || fail "Cancel did not close the report data dialog"
menu_item Report1 ReportOptionsMI
dialog_shot '报表设置' report_options >/dev/null || fail "the report options command opened no dialog"
click_widget "qvxReportEditorForm/CancelB"
gone '报表设置' || fail "Cancel did not close the report options"

# The field double-clicked into the expression is in the saved template's text.
menu_item File1 SaveasMI
answer_file_dialog '保存打印模板' "$work/edited.qv3" "Save As"
for _ in $(seq 50); do [ -s "$work/edited.qv3" ] && break; sleep 0.2; done
[ -s "$work/edited.qv3" ] || fail "Save As wrote no file"
python3 - "$work/edited.qv3" <<'EOF' || fail "the saved text object does not hold the inserted field"
import html, re, sys
text = open(sys.argv[1], encoding='utf-8').read()
memo = html.unescape(re.search(r'<TqvxMemoView Name="NoMemo"[^>]* Text="([^"]*)"', text).group(1))
print('NoMemo:', memo)
sys.exit(0 if re.fullmatch(r'发票号：\[Invoice\."No"\]\[<?[A-Za-z]+\."[A-Za-z]+">?\]\s*', memo) else 1)
EOF

echo "PASS: the text, format, expression, variables, fill, frame, style, report data and report options dialogs"
exit 0
