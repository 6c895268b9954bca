#!/usr/bin/env bash
# A new report from the standard wizard in the real program on an X server of its own: the
# invoice sample opened (for its data), File > New..., the standard report wizard on the sample's
# "Lines" data set with the fields Item and Amount grouped by Item, Finish, the preview tab, Save
# As and the saved file opened again. Checks that the preview shows a row under each item and
# that the saved file keeps the group and the sample's DataStruct section.
#
#   xvfb_wizard.sh <VyDesigner executable> <samples folder>
#
# Exit 77 (skipped) when a tool is missing. KEEP_SCREENSHOTS=<folder> keeps the screenshots.
set -uo pipefail

program="$1"
samples="$2"
sample="$samples/invoice.qv3"
# Xvfb on a display of 191 to 240, the program started in a work folder of its own.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh" --start 191 240

# The sample, for its data sets.
open_template "$sample" built

# File > New...
menu_item File1 NewMI
newitem="$(wait_window '新项目' 10)" || fail "File > New... opened no dialog"
shot newitem
# The first wizard is the standard report wizard; a double click runs it.
click_in "$newitem" 71 65
xdotool click --repeat 2 --delay 80 1
wizard="$(wait_window '标准报表向导' 10)" || fail "the standard report wizard did not open"
wait_idle

# Data: the combo box's second entry, "Lines".
click_in "$wizard" 328 77
click_in "$wizard" 50 97
click_in "$wizard" 437 417                 # Next
# Fields: Item is selected first; then Amount, third after Item has moved.
click_in "$wizard" 286 98                  # Add
click_in "$wizard" 50 118                  # Amount
click_in "$wizard" 286 98                  # Add
shot fields
click_in "$wizard" 437 417                 # Next
# Groups: the first available field (Item) is selected.
click_in "$wizard" 286 98                  # Add
shot groups
click_in "$wizard" 523 417                 # Finish
wait_window_gone '标准报表向导' 20 "Finish did not close the wizard"
window_shot "$window" "$work/designed.png"

# The preview tab.
preview_tab_built
window_shot "$window" "$work/preview.png"
# Three group headers with an amount under each: rows of text from below the page header down.
rows="$("$CONVERT" "$work/preview.png" -crop 700x200+280+140 +repage -colorspace Gray -threshold 60% -negate \
        -scale 1x200! -threshold 1% -format '%[fx:mean]' info: 2>/dev/null)"
python3 -c "import sys; sys.exit(0 if float('${rows:-0}') > 0.15 else 1)" || fail "the preview shows no grouped rows"

# Save As, then open the saved file.
click_widget "PageControl1/#0"
menu_item File1 SaveasMI
answer_file_dialog '保存打印模板' "$work/grouped.qv3" "Save As"
for _ in $(seq 50); do [ -s "$work/grouped.qv3" ] && break; sleep 0.2; done
[ -s "$work/grouped.qv3" ] || fail "Save As wrote no file"
menu_item File1 OpenMI
hold_runs
answer_file_dialog '打开打印模板' "$work/grouped.qv3" "Open"
wait_running 180
finish_run 600
wait_window "grouped.qv3" 60 >/dev/null || fail "the saved report did not open again"
preview_tab_built
window_shot "$window" "$work/reopened.png"

python3 - "$sample" "$work/grouped.qv3" <<'EOF' || fail "the saved file lost the group or the sample's data"
import sys
sample, saved = (open(p, 'rb').read() for p in sys.argv[1:3])
section = lambda data: data[data.find(b'<DataStruct>'):]
if section(sample) != section(saved):
    print('DataStruct sections differ'); sys.exit(1)
if b'Condition="Lines.&#34;Item&#34;"' not in saved:
    print('no group on Lines."Item"'); sys.exit(1)
EOF
different="$("$CONVERT" "$work/preview.png" "$work/reopened.png" -compose difference -composite -colorspace Gray \
             -format '%[fx:maxima]' info: 2>/dev/null)"
python3 -c "import sys; sys.exit(0 if float('${different:-1}') < 0.05 else 1)" || fail "the reopened report previews differently"

echo "PASS: a grouped report from the standard wizard previewed, saved and opened again"
exit 0
