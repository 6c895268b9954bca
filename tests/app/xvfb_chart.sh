#!/usr/bin/env bash
# A chart as an author meets it in the real program: on an X server of its own, the invoice
# sample opened, its summary band made taller, a chart drawn on it from the palette, the chart
# double-clicked, a bar series added in its editor and bound to the Lines data set (labels from
# "Item", values from "Qty"), OK, then the preview tab. The screenshots are read back: the editor
# closed and the design tab shows the series in the legend; the preview shows three bars whose
# heights follow the quantities 1, 4 and 10 of the sample's lines.
#
#   xvfb_chart.sh <VyDesigner executable> <samples folder>
#
# Exit 77 (skipped) when a tool is missing or the design tab has no designer yet. Set
# KEEP_SCREENSHOTS to a folder to keep the screenshots.
set -uo pipefail

# The chart object's button on the palette is known by its hint.
chart_hint='图表对象'

program="$1"
samples="$2"
sample="$samples/invoice.qv3"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh"
xvfb_start 291 340

# Columns of a rectangle of a screenshot inked in the series' own red (the front faces of the
# bars; the darker sides and top are left out): prints, per run of such columns at least five
# wide, its height in pixels, left to right.
bars() {
  python3 - "$CONVERT" "$@" <<'EOF'
import subprocess, sys
convert, path, x, y, w, h = sys.argv[1], sys.argv[2], *map(int, sys.argv[3:7])
data = subprocess.run([convert, path, '-crop', f'{w}x{h}+{x}+{y}', '+repage', '-depth', '8', 'rgb:-'],
                      capture_output=True, check=True).stdout
W = len(data) // (3 * h)
def red(c, r):
    i = 3 * (r * W + c)
    return data[i] > 240 and data[i + 1] < 30 and data[i + 2] < 30
heights = [sum(red(c, r) for r in range(h)) for c in range(W)]
runs, start = [], None
for c, n in enumerate(heights + [0]):
    if n and start is None:
        start = c
    elif not n and start is not None:
        if c - start >= 5:
            runs.append(max(heights[start:c]))
        start = None
print(' '.join(map(str, runs)))
EOF
}

cd "$work" || fail "no work folder"
QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app_pid=$!

open_template "$sample" built
window_shot "$window" "$work/start.png"

# The summary band of the sample: its top and bottom on the page.
read -r band_top band_bottom <<<"$(band_rows "$sample" ReportSummary1)"
[ -n "$band_bottom" ] || fail "no summary band in the sample"

# The summary band selected by its caption above it, and pulled down by the handle in the middle
# of its bottom edge, so that a chart has room below the total.
click_page 163 $(( band_top - 10 ))
drag_page 359 $(( band_bottom - 1 )) 359 $(( band_bottom + 218 ))

# The chart button of the palette, a chart drawn left of the total.
click_widget ObjectsTB1 "$chart_hint"
drag_page 13 $(( band_top + 8 )) 373 $(( band_top + 233 ))
window_shot "$window" "$work/placed.png"

# The editor, by a double click on the chart.
click_page 203 $(( band_top + 98 )) 2
editor="$(wait_window '图表编辑器' 10)" || { cat "$work/app.log"; fail "a double click on the chart opened no editor"; }
wait_idle
# Editor coordinates (the form has a fixed layout): "+" beside the series tree opens the
# gallery, whose fourth line is the bar series: chosen with the keys, as the lines' height is
# that of the kinds' names in the interface's language.
click_at "$editor" 224 20
gallery="$(wait_window '添加系列' 10)" || fail "the add button opened no gallery"
wait_idle
click_at "$gallery" 40 54
keys Home Down Down Down
click_at "$gallery" 122 298
wait_window_gone '添加系列' 10 "OK did not close the gallery"
# The data set box, its second line ("Lines"); then the label box and its first field, the
# value box and its second field.
click_at "$editor" 437 35
click_at "$editor" 405 58
click_at "$editor" 490 142
click_at "$editor" 400 158
click_at "$editor" 490 166
click_at "$editor" 400 196
window_shot "$editor" "$work/editor.png"
click_at "$editor" 397 424
wait_window_gone '图表编辑器' 10 "OK did not close the editor"
window_shot "$window" "$work/design.png"
# The legend of the placed chart now names a series: its swatch is the series' red.
at="$(page_point 293 $(( band_top + 23 )))" || fail "no design surface on the screen"
legend="$(bars "$work/design.png" $at 80 40)"
[ -n "$legend" ] || fail "the design tab shows no series in the chart's legend"

# The preview tab.
preview_tab_built
window_shot "$window" "$work/preview.png"
heights="$(bars "$work/preview.png" 240 270 330 240)" || fail "the preview could not be read"
python3 - $heights <<'EOF' || exit 1
import sys
h = [int(v) for v in sys.argv[1:]]
if len(h) != 3:
    print(f'FAIL: the preview shows {len(h)} bars, not the three lines of the invoice'); sys.exit(1)
# Quantities 1, 4 and 10 on an axis from 0: the heights keep those ratios, give or take the
# pixel the faces round to.
if not (3.2 <= h[1] / h[0] <= 5.0 and 8.0 <= h[2] / h[0] <= 12.5):
    print(f'FAIL: the bars are {h} pixels high, not in the ratio 1:4:10 of the quantities'); sys.exit(1)
print(f'bars {h} pixels high')
EOF

echo "PASS: placed a chart, bound a bar series to the invoice lines in its editor, previewed the bars"
exit 0
