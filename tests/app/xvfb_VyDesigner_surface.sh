#!/usr/bin/env bash
# The design surface as an author drives it in the real program, on an X server of its own: the
# invoice sample opened, a text object clicked, Ctrl+Right moves it, Shift+Right widens it,
# Right selects its neighbour, a guide is dragged out of the top ruler, and the zoom box is set
# to 200 %. Screenshots are checked for the rulers, the moved object, the new selection, the
# guide and the zoom.
#
#   xvfb_VyDesigner_surface.sh <VyDesigner executable> <samples folder>
#
# Places on the screen come from the program (the surface, the rulers, the zoom box), places on
# the page from the sample. Exit 77 (skipped) when a tool is missing.
set -uo pipefail

program="$1"
samples="$2"
sample="$samples/invoice.qv3"
source "$(dirname "$0")/xvfb_common.sh"
xvfb_start 241 290

# Pixels of the colour $3 in the row $2 of the picture $1, across the page.
count_in_row() {
  "$CONVERT" "$1" -crop "690x1+$(( px + 2 ))+$2" +repage txt:- 2>/dev/null | grep -ci "$3"
}

# The rows between $2 and $3 of the picture $1 where a guide crosses the page: a one-pixel
# column 342 pixels right of the page's printable corner is read for the guide's colour, then
# the row is checked across the page.
guide_rows() {
  local row
  for row in $("$CONVERT" "$1" -crop "1x$(( $3 - $2 ))+$(( px + 342 ))+$2" +repage txt:- 2>/dev/null \
                 | grep -i '#00CCFF' | sed -E 's/^0,([0-9]+):.*/\1/'); do
    row=$(( row + $2 ))
    [ "$(count_in_row "$1" "$row" '#00CCFF')" -ge 300 ] && echo "$row"
  done
}

# The bounding box (W H X Y) of what differs between two pictures on the design surface, or
# nothing. The toolbar (undo, save), the rulers' markers and the status bar change with every
# step too, so only the page and its surroundings are compared.
changed_box() {
  "$CONVERT" "$1" "$2" -compose difference -composite -crop "730x640+$(( px - 33 ))+$(( py - 41 ))" +repage \
    -threshold 8% -format '%@' info: 2>/dev/null \
    | sed 's/[x+]/ /g' | awk -v left=$(( px - 33 )) -v top=$(( py - 41 )) '$1 > 0 && $2 > 0 { print $1, $2, $3 + left, $4 + top }'
}

cd "$work" || fail "no work folder"
QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app_pid=$!

# Without a window manager the program is given the keyboard by hand, and so is each dialog.
open_template "$sample" built
xdotool windowfocus --sync "$window" >/dev/null 2>&1
window_shot "$window" "$work/design.png"

# Where the page's printable corner (the surface's own corner) and the rulers are; the paper's
# top edge is the invoice's 10 mm margin above the corner; the header band from the sample.
read -r px py _ <<<"$(widget_rect Workspace)"
read -r _ ty _ th <<<"$(widget_rect TopRuler)"
read -r lx _ <<<"$(widget_rect LeftRuler)"
[ -n "$py" ] && [ -n "$th" ] && [ -n "$lx" ] || fail "no design surface with rulers on the screen"
paper_top=$(( py - 38 ))
read -r header_top _ <<<"$(band_rows "$sample" Header1)"
[ -n "$header_top" ] || fail "no header band in the sample"
hy=$(( py + header_top ))

# The rulers: ticks and numbers along the top and the left of the page.
top_ink="$("$CONVERT" "$work/design.png" -crop "690x12+$(( px + 2 ))+$(( ty + 3 ))" +repage -colorspace Gray -threshold 50% -format '%[fx:1-mean]' info:)"
left_ink="$("$CONVERT" "$work/design.png" -crop "12x580+$(( lx + 4 ))+$(( py + 4 ))" +repage -colorspace Gray -threshold 50% -format '%[fx:1-mean]' info:)"
python3 -c "import sys; sys.exit(0 if float('$top_ink') > 0.02 and float('$left_ink') > 0.02 else 1)" \
  || fail "no ruler ticks along the page ($top_ink, $left_ink)"

# The quantity heading of the invoice's header band, then its neighbour to the right.
click_page 342 $(( header_top + 10 ))
window_shot "$window" "$work/selected.png"
for _ in 1 2 3 4 5 6; do xdotool key ctrl+Right; done
window_shot "$window" "$work/moved.png"
read -r w h x y <<<"$(changed_box "$work/selected.png" "$work/moved.png")"
[ -n "${w:-}" ] || fail "Ctrl+Right moved nothing"
python3 -c "import sys; sys.exit(0 if $px + 242 <= $x and $x + $w <= $px + 442 and $hy - 16 <= $y and $y + $h <= $hy + 34 else 1)" \
  || fail "Ctrl+Right changed more than the object ($w x $h at $x,$y)"

xdotool key shift+Right
window_shot "$window" "$work/widened.png"
read -r w h x y <<<"$(changed_box "$work/moved.png" "$work/widened.png")"
[ -n "${w:-}" ] || fail "Shift+Right widened nothing"
python3 -c "import sys; sys.exit(0 if $px + 382 <= $x + $w <= $px + 442 and $hy - 16 <= $y else 1)" \
  || fail "Shift+Right did not move the right edge ($w x $h at $x,$y)"

xdotool key Right
window_shot "$window" "$work/neighbour.png"
read -r w h x y <<<"$(changed_box "$work/widened.png" "$work/neighbour.png")"
[ -n "${w:-}" ] || fail "Right selected nothing new"
python3 -c "import sys; sys.exit(0 if $x + $w >= $px + 512 and $hy - 16 <= $y and $y + $h <= $hy + 34 else 1)" \
  || fail "Right did not select the neighbour ($w x $h at $x,$y)"

# A guide out of the top ruler, dropped 84 pixels below the page's printable corner.
xdotool mousemove $(( px + 162 )) $(( ty + th / 2 )) mousedown 1
wait_idle
xdotool mousemove $(( px + 162 )) $(( py + 14 ))
wait_idle
xdotool mousemove $(( px + 162 )) $(( py + 84 ))
wait_idle
xdotool mouseup 1
window_shot "$window" "$work/guide.png"
# The surface snaps the drop to its grid (a millimetre here), so the guide is at most one step
# above the drop.
guide="$(guide_rows "$work/guide.png" $(( py + 74 )) $(( py + 86 )) | head -n 1)"
[ -n "$guide" ] || fail "no guide across the page at the drop"

# Zoom 200 % from the zoom box: the guide goes twice as far from the paper's top edge, which
# stays where it is.
at="$(widget_point ScaleCB)" || fail "no zoom box on the screen"
xdotool mousemove $at click --repeat 3 1
wait_idle
xdotool key ctrl+a
xdotool type --delay 20 "200%"
xdotool key Return
window_shot "$window" "$work/zoom.png"
zoomed="$(guide_rows "$work/zoom.png" $(( paper_top + 2 )) $(( paper_top + 642 )) | head -n 1)"
[ -n "$zoomed" ] || fail "no guide on the page at 200 %"
[ -z "$(guide_rows "$work/zoom.png" "$guide" $(( guide + 1 )))" ] || fail "the guide stayed where it was at 100 %"
expected=$(( 2 * guide - paper_top ))
[ "$zoomed" -ge $(( expected - 3 )) ] && [ "$zoomed" -le $(( expected + 3 )) ] \
  || fail "the guide is at row $zoomed at 200 %, not near $expected"
echo "guide at row $guide at 100 %, at row $zoomed at 200 %"
echo "PASS: rulers, keys, guide and zoom on $sample"
exit 0
