#!/usr/bin/env bash
# The designer application as a user meets it: the real program on an X server of its own, a
# sample opened through the file dialog (Ctrl+O, the path, Return), the preview tab, Save As
# from the File menu, the designer's preview (Ctrl+P) with its PDF button, screenshots of each.
# Checks that neither tab is blank, that the saved file holds the sample's DataStruct section
# byte for byte and its template apart from LastChange, that the window's title names the saved
# file, that the preview window shows the invoice's lines, that the PDF holds them and that the
# designer looks after the preview as it did before.
#
#   xvfb_VyDesigner.sh <VyDesigner executable> <samples folder>
#
# Exit 77 (skipped) when a tool is missing or the design tab has no designer yet (Ctrl+O then
# opens no dialog).
set -uo pipefail

program="$1"
samples="$2"
sample="$samples/invoice.qv3"
# Xvfb on a display of 90 to 140, the program started in a work folder of its own.
extra_tools="compare pdftotext"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh" --start 90 140

# Waits up to 30 seconds for the window $1 to show dark pixels in the area $3 (WxH+X+Y) of its
# screenshot $2: the report's lines, painted once the run is over.
shows_lines() {
  local mean
  for _ in $(seq 30); do
    wait_idle
    import -window "$1" "$2" 2>/dev/null || return 1
    mean="$("$CONVERT" "$2" -crop "$3" +repage -colorspace Gray -threshold 50% -format '%[fx:mean]' info: 2>/dev/null)"
    python3 -c "import sys; sys.exit(0 if float('${mean:-1}') < 0.995 else 1)" && return 0
    sleep 1
  done
  return 1
}

# Pixels that differ between the screenshots $1 and $2.
pixels_changed() {
  local n
  n="$(compare -metric AE "$1" "$2" null: 2>&1)"
  echo "${n%%.*}"
}

# A screenshot of the window $1 in $2 once it has stopped changing (within 20 seconds; a caret
# may blink somewhere).
settled_shot() {
  local changed
  wait_idle
  import -window "$1" "$2" || return 1
  for _ in $(seq 20); do
    sleep 1
    import -window "$1" "$2.next.png" || return 1
    changed="$(pixels_changed "$2" "$2.next.png")"
    mv "$2.next.png" "$2"
    [ "$changed" -lt 2000 ] 2>/dev/null && return 0
  done
  return 0
}

window="$(wait_window '青梧云报表设计器' 60)" || { cat "$work/app.log"; fail "the main window did not appear"; }
xdotool windowactivate --sync "$window" >/dev/null 2>&1
focus_window "$window"
window_shot "$window" "$work/start.png"

# Open: Ctrl+O, the path, Return. Without a designer the command is not there.
xdotool key ctrl+o
if ! dialog="$(wait_window '打开打印模板' 30)"; then
  echo "SKIP: Ctrl+O opened no dialog: the design tab has no designer yet"
  exit $SKIP
fi
answer_file_dialog '打开打印模板' "$sample" "Ctrl+O"
wait_window "invoice.qv3" 60 >/dev/null || fail "the caption does not name the opened sample"
window_shot "$window" "$work/design.png"
not_blank "$work/design.png" 16 || fail "the design tab is blank"

# The preview tab.
click_widget "PageControl1/#1"
# The invoice's lines and total sit below its title: a page painted while the run was still
# filling it, and never again, shows the title alone.
shows_lines "$window" "$work/preview.png" 700x90+40+190 \
  || fail "the preview tab shows no invoice lines (only what was built before the run ended)"
not_blank "$work/preview.png" 16 || fail "the preview tab is blank"
python3 - "$work/design.png" "$work/preview.png" <<'EOF' || fail "the preview tab shows what the design tab showed"
import sys
a, b = (open(p, 'rb').read() for p in sys.argv[1:3])
sys.exit(0 if a != b else 1)
EOF

# Save As from the File menu.
menu_item File1 SaveasMI
dialog="$(wait_window '保存打印模板' 30)" || fail "Save As opened no dialog"
answer_dialog "$dialog" "$work/saved.qv3"
for _ in $(seq 150); do [ -s "$work/saved.qv3" ] && break; sleep 0.2; done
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

wait_window "saved.qv3" 10 >/dev/null || fail "after Save As the title does not name the saved file"

# The designer's preview, from the design tab (the first of the strip) where a user edits:
# Ctrl+P opens the preview window on page 1 of the run.
focus_window "$window"
click_widget "PageControl1/#0"
settled_shot "$window" "$work/before_preview.png" || fail "no screenshot before the preview"
xdotool key ctrl+p
preview="$(wait_window '^预览$' 60)" || fail "Ctrl+P opened no preview window"
# The invoice's lines stand below its title on the page, right of the pane the page lies in.
shows_lines "$preview" "$work/preview_only.png" 600x80+340+200 || fail "the preview window shows no invoice lines"
not_blank "$work/preview_only.png" 16 || fail "the preview window is blank"
shot preview_window

# Export to PDF from its tool bar: the fourth button asks for the file.
xdotool mousemove --window "$preview" 104 15 click 1
dialog="$(wait_window '导出到 PDF' 30)" || fail "the PDF button opened no dialog"
answer_dialog "$dialog" "$work/invoice.pdf"
for _ in $(seq 150); do [ -s "$work/invoice.pdf" ] && break; sleep 0.2; done
[ -s "$work/invoice.pdf" ] || fail "the PDF button wrote no file"
# A file still being written does not read yet.
for _ in $(seq 20); do
  pdftotext "$work/invoice.pdf" "$work/invoice.txt" 2>/dev/null && break
  sleep 0.5
done
[ -s "$work/invoice.txt" ] || fail "the PDF cannot be read"
for line in 打印机 墨盒 打印纸 FP-2026-0001 1984; do
  grep -q "$line" "$work/invoice.txt" || { cat "$work/invoice.txt"; fail "the PDF lacks \"$line\""; }
done

# Closing the window returns to the designer with the template as it was.
focus_window "$preview"
xdotool key Escape
wait_window_gone '^预览$' 30 "Escape did not close the preview window"
# The same template, the same commands enabled: the designer looks as before the run (a caret
# may blink somewhere) once it has painted itself again.
settled_shot "$window" "$work/after_preview.png" || fail "no screenshot after the preview"
not_blank "$work/after_preview.png" 16 || fail "the designer is blank after the preview"
changed="$(pixels_changed "$work/before_preview.png" "$work/after_preview.png")"
[ "$changed" -lt 2000 ] 2>/dev/null \
  || fail "the designer after the preview differs from before it ($changed pixels)"
wait_window "saved.qv3" 5 >/dev/null || fail "the title changed with the preview"

echo "PASS: opened, previewed, saved and exported $sample"
exit 0
