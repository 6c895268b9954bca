#!/usr/bin/env bash
# The designer application as a user meets it: the real program on an X server of its own, a
# sample opened through the file dialog (Ctrl+O, the path, Return), the preview tab, Save As
# from the File menu, screenshots of both tabs. Checks that neither tab is blank and that the
# saved file holds the sample's DataStruct section byte for byte and its template apart from
# LastChange.
#
#   xvfb_VyDesigner.sh <VyDesigner executable> <samples folder>
#
# Exit 77 (skipped) when a tool is missing or the design tab has no designer yet (Ctrl+O then
# opens no dialog).
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"

# Whether a screenshot shows more than an empty area: enough distinct colours.
not_blank() {
  local colours
  colours="$("$CONVERT" "$1" -format '%k' info: 2>/dev/null)"
  [ -n "$colours" ] && [ "$colours" -ge "${2:-8}" ]
}

cd "$work" || fail "no work folder"
QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app_pid=$!

window="$(wait_window '青梧云报表设计器' 60)" || { cat "$work/app.log"; fail "the main window did not appear"; }
xdotool windowactivate --sync "$window" >/dev/null 2>&1
xdotool windowfocus --sync "$window" >/dev/null 2>&1
sleep 1
import -window "$window" "$work/start.png" || fail "no screenshot"

# Open: Ctrl+O, the path, Return. Without a designer the command is not there.
xdotool key ctrl+o
if ! dialog="$(wait_window '打开打印模板' 10)"; then
  echo "SKIP: Ctrl+O opened no dialog: the design tab has no designer yet"
  exit $SKIP
fi
sleep 0.5
xdotool type --delay 15 "$sample"
xdotool key Return
wait_window "invoice.qv3" 30 >/dev/null || fail "the caption does not name the opened sample"
sleep 1
import -window "$window" "$work/design.png" || fail "no screenshot of the design tab"
not_blank "$work/design.png" 16 || fail "the design tab is blank"

# The preview tab: its tab is the second of the strip under the menu bar.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" 72 33 click 1
sleep 3
import -window "$window" "$work/preview.png" || fail "no screenshot of the preview tab"
not_blank "$work/preview.png" 16 || fail "the preview tab is blank"
# The invoice's lines and total sit below its title: a page painted while the run was still
# filling it, and never again, shows the title alone.
table_mean="$("$CONVERT" "$work/preview.png" -crop 700x90+40+190 +repage -colorspace Gray -threshold 50% -format '%[fx:mean]' info: 2>/dev/null)"
python3 -c "import sys; sys.exit(0 if float('${table_mean:-1}') < 0.995 else 1)" \
  || fail "the preview tab shows no invoice lines (only what was built before the run ended)"
python3 - "$work/design.png" "$work/preview.png" <<'EOF' || fail "the preview tab shows what the design tab showed"
import sys
a, b = (open(p, 'rb').read() for p in sys.argv[1:3])
sys.exit(0 if a != b else 1)
EOF

# Save As from the File menu: its eighth line (the test fonts fix where it is).
xdotool mousemove --window "$window" 20 8 click 1
sleep 0.5
xdotool mousemove --window "$window" 57 164 click 1
wait_window '保存打印模板' 10 >/dev/null || fail "Save As opened no dialog"
sleep 0.5
xdotool type --delay 15 "$work/saved.qv3"
xdotool key Return
for _ in $(seq 50); do [ -s "$work/saved.qv3" ] && break; sleep 0.2; done
[ -s "$work/saved.qv3" ] || fail "Save As wrote no file"

python3 - "$sample" "$work/saved.qv3" <<'EOF' || fail "the saved file differs from the sample"
import re, sys
original, saved = (open(p, 'rb').read() for p in sys.argv[1:3])
def split(data):
    at = data.find(b'<DataStruct>')
    return data[:at], data[at:]
(t1, s1), (t2, s2) = split(original), split(saved)
if s1 != s2:
    print('DataStruct sections differ'); sys.exit(1)
strip = lambda t: re.sub(rb'(ReportOptions\.)?LastChange="[^"]*"', b'', t)
if strip(t1) != strip(t2):
    print('templates differ apart from LastChange'); sys.exit(1)
EOF

echo "PASS: opened, previewed and saved $sample"
exit 0
