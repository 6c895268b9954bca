#!/usr/bin/env bash
# Rich text as an author meets it in the real program: on an X server of its own, a report title
# band from the palette's band menu, a rich text object drawn on it from the palette, the object
# double-clicked, "Plain text " typed in the editor, bold switched on for "BOLD", everything set
# to 20 points in the size box, OK, then the preview tab. Screenshots of the editor, the design
# tab and the preview are read back: the text is there in three words, 20 points high, and only
# the last word has the thick strokes of bold.
#
#   xvfb_RichText.sh <VyDesigner executable>
#
# Exit 77 (skipped) when a tool is missing or the design tab has no designer yet. Set
# KEEP_SCREENSHOTS to a folder to keep the screenshots.
set -uo pipefail

# The rich text object's button on the palette is known by its hint.
rich_hint='富文本对象'

program="$1"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"
xvfb_start 141 190

# The words of the text in a rectangle of a screenshot: words are runs of inked columns apart by
# more than five empty ones. Prints the height of the ink and, per word, its mean stroke width
# (the mean length of the dark runs along its rows), which bold roughly doubles.
words() {
  python3 - "$CONVERT" "$@" <<'EOF'
import subprocess, sys
convert, path, x, y, w, h = sys.argv[1], sys.argv[2], *map(int, sys.argv[3:7])
data = subprocess.run([convert, path, '-crop', f'{w}x{h}+{x}+{y}', '+repage', '-colorspace', 'Gray',
                       '-depth', '8', 'pgm:-'], capture_output=True, check=True).stdout
header, pixels = data.split(b'\n', 3)[:3], data.split(b'\n', 3)[3]
W, H = map(int, header[1].split())
dark = [[pixels[r * W + c] < 128 for c in range(W)] for r in range(H)]
rows = [r for r in range(H) if any(dark[r])]
cols = [c for c in range(W) if any(dark[r][c] for r in range(H))]
if not rows:
    print(0)
    sys.exit(0)
groups, start, last = [], cols[0], cols[0]
for c in cols[1:]:
    if c - last > 5:
        groups.append((start, last))
        start = c
    last = c
groups.append((start, last))
out = [str(rows[-1] - rows[0] + 1)]
for a, b in groups:
    runs, n = [], 0
    for r in range(H):
        for c in range(a, b + 2):
            if c <= b and dark[r][c]:
                n += 1
            elif n:
                runs.append(n)
                n = 0
    out.append('%.2f' % (sum(runs) / len(runs)))
print(' '.join(out))
EOF
}

# The text is "Plain text BOLD" at 20 points: three words, ink at least 15 pixels high (8-point
# text has about 8), the last word's strokes half as thick again as either of the others.
check_text() {
  local what="$1" result
  shift
  result="$(words "$@")" || fail "$what: the screenshot could not be read"
  python3 - "$what" $result <<'EOF' || exit 1
import sys
what, height, strokes = sys.argv[1], int(sys.argv[2]), [float(s) for s in sys.argv[3:]]
if height == 0:
    print(f'FAIL: {what}: no text'); sys.exit(1)
if len(strokes) != 3:
    print(f'FAIL: {what}: {len(strokes)} words, not the three of "Plain text BOLD"'); sys.exit(1)
if height < 15:
    print(f'FAIL: {what}: the text is {height} pixels high, not 20 points'); sys.exit(1)
if strokes[2] < 1.5 * max(strokes[:2]):
    print(f'FAIL: {what}: the last word is not bold (strokes {strokes})'); sys.exit(1)
print(f'{what}: {height} pixels high, strokes {strokes}')
EOF
}

cd "$work" || fail "no work folder"
QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app_pid=$!

window="$(wait_window '青梧云报表设计器' 60)" || { cat "$work/app.log"; fail "the main window did not appear"; }
xdotool windowactivate --sync "$window" >/dev/null 2>&1
xdotool windowfocus --sync "$window" >/dev/null 2>&1
window_shot "$window" "$work/start.png"

# The palette's band button and the rich text object's, found by what they are called.
ask_widget_map || fail "the program does not tell where its widgets are"
if ! widget_rect ObjectsTB1/ObjectBandB >/dev/null || ! widget_rect ObjectsTB1 "$rich_hint" >/dev/null; then
  echo "SKIP: no rich text object on the palette: the design tab has no designer yet"
  exit $SKIP
fi

# A report title band: the band menu, its first item, a click on the page.
click_widget ObjectsTB1/ObjectBandB
keys Down Return
click_page 163 35
# Taller, by the handle in the middle of its bottom edge, so that the object has room.
drag_page 359 41 359 145

# The rich text object, drawn on the band.
click_widget ObjectsTB1 "$rich_hint"
drag_page 13 30 463 135
window_shot "$window" "$work/placed.png"

# The editor, by a double click on the object.
click_page 233 80 2
editor="$(wait_window '富文本编辑器' 10)" || { cat "$work/app.log"; fail "a double click on the object opened no editor"; }
wait_idle
# The text area below the ruler at editor coordinates; the bold button, the size box and OK by
# their names on the tool bar.
click_at "$editor" 280 140
xdotool type --delay 30 "Plain text "
click_widget SpeedBar/BoldB
xdotool mousemove --window "$editor" 280 140
xdotool type --delay 30 "BOLD"
click_at "$editor" 280 140
keys ctrl+a
size_box="$(widget_point SpeedBar/FontSizeCB "" 12)" || fail "no size box on the editor's tool bar"
xdotool mousemove $size_box click --repeat 3 --delay 60 1
xdotool key ctrl+a
xdotool type --delay 30 "20"
keys Return
# Selected text is drawn light on dark and a caret would count as ink: the selection goes, and
# the focus moves to the size box, before the editor is read.
click_at "$editor" 600 250
xdotool mousemove $size_box click 1
window_shot "$editor" "$work/editor.png"
check_text "the editor" "$work/editor.png" 8 58 600 60
# Every button of the tool bar is on the bar at the editor's width: none in an overflow menu.
for button in OpenB SaveB UndoB TTB ExprB CancelB OkB BoldB ItalicB UnderlineB LeftAlignB CenterAlignB RightAlignB BlockAlignB BulletsB; do
  widget_rect "SpeedBar/$button" >/dev/null || fail "the tool bar's $button is not on the bar"
done
click_widget SpeedBar/OkB
wait_window_gone '富文本编辑器' 10 "OK did not close the editor"

# The design tab shows the object's new text; the handles of the selection stay off the text.
window_shot "$window" "$work/design.png"
at="$(page_point 8 33)" || fail "no design surface on the screen"
check_text "the design tab" "$work/design.png" $at 450 40

# The preview tab.
preview_tab_built
window_shot "$window" "$work/preview.png"
check_text "the preview" "$work/preview.png" 250 80 740 100

echo "PASS: placed a rich text object, typed and formatted its text in the editor, previewed it"
exit 0
