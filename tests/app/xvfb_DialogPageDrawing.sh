#!/usr/bin/env bash
# Dialog pages as the author designs them and the user meets them, in the real program on an X
# server of its own: each template is opened (its report runs at once, so its dialog shows and
# is screenshot, then closed with its Cancel button), then its dialog page is shown in the design tab and
# screenshot. Every control whose place the template gives looks the same on the design surface
# as in the running dialog, pixel for pixel but for a few (a focus frame, a caret), and no error
# box comes up on the way (a page whose OnShow chooses its first field with SetFocus).
#
#   xvfb_DialogPageDrawing.sh <VyDesigner executable> <folder of the templates>...
#
# Exit 77 (skipped) when a tool is missing. KEEP_SCREENSHOTS=<folder> keeps the screenshots.
set -uo pipefail

program="$1"
regress="$(cd "$2" && pwd)"
fail_log_lines=20
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_common.sh" --start 391 440

# "X Y" of the window $1's top-left corner on the screen.
window_corner() {
  xdotool getwindowgeometry --shell "$1" | awk -F= '$1 == "X" { x = $2 } $1 == "Y" { y = $2 } END { print x, y }'
}

# Each template with the controls its running dialog shows otherwise on purpose: the one with
# the focus, the default button (or the first push button, which Qt makes one), a label a
# script writes to as the focus moves.
first=1
for case in "dialog-page-drawing Button1" "dialog-page-tab-order Edit1,Label1,Button1" \
  "dialog-page-preview-then-design EditCustomer,ButtonOK"; do
  read -r name unlike <<<"$case"
  template="$regress/$name.qv3"
  [ -s "$template" ] || fail "no template $template"
  cp "$template" "$work/$name.qv3"
  caption="$(python3 - "$template" <<'EOF'
import re, sys
print(re.search(r'<TqvxDialogPage [^>]*Caption="([^"]*)"', open(sys.argv[1], encoding='utf-8').read()).group(1))
EOF
)"
  if [ -n "$first" ]; then
    window="$(wait_window '青梧云报表设计器' 90)" || fail "the main window did not appear"
    focus_window "$window"
    first=""
  fi
  focus_window "$window"
  xdotool key ctrl+o
  answer_file_dialog '打开打印模板' "$work/$name.qv3" "Ctrl+O"
  # The report runs as it opens: its dialog comes first, with no error box before it.
  dialog="$(wait_window "^$caption\$" 60)" || fail "$name: the dialog of the opened template did not show"
  wait_idle
  # Any other window is a box that came up with it.
  others=""
  for w in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    title="$(xdotool getwindowname "$w" 2>/dev/null)"
    case "$title" in
      "$caption" | 青梧云报表设计器*) ;;
      *) others="$others [$title]" ;;
    esac
  done
  [ -z "$others" ] || { shot "$name-error"; fail "$name: more than the dialog came up:$others"; }
  corner="$(window_corner "$dialog")"
  shot "$name-running"
  # Its Cancel button (the control with ModalResult mrCancel) closes it.
  cancel="$(python3 - "$template" <<'EOF'
import sys
import xml.etree.ElementTree as ET
text = open(sys.argv[1], encoding='utf-8').read()
root = ET.fromstring(text[:text.index('</TqvxReport>') + len('</TqvxReport>')])
def find(element, left, top):
    for child in element:
        a = child.attrib
        x, y = left + round(float(a.get('Left', 0))), top + round(float(a.get('Top', 0)))
        if a.get('ModalResult') == '2':
            return x + round(float(a['Width'])) // 2, y + round(float(a['Height'])) // 2
        found = find(child, x, y)
        if found:
            return found
page = next(e for e in root if e.tag == 'TqvxDialogPage')
print(*find(page, 0, 0))
EOF
)" || fail "$name: no Cancel button in the template"
  read -r cx cy <<<"$cancel"
  read -r wx wy <<<"$corner"
  xdotool mousemove $((wx + cx)) $((wy + cy)) click 1
  wait_window_gone "^$caption\$" 20 "$name: its Cancel button did not close the dialog"
  wait_window "$name.qv3" 60 >/dev/null || fail "$name: the caption does not name the opened template"
  wait_idle
  # The dialog page in the design tab.
  click_widget "PageControl1/#0"
  click_widget Tabs "DialogPage1"
  design="$(page_point 0 0)" || fail "$name: no design surface on the screen"
  # The mouse away from the form, where it draws no hover.
  xdotool mousemove 5 5
  shot "$name-design"
  python3 - "$template" "$work/$name-running.png" $corner "$work/$name-design.png" $design "$CONVERT" "$unlike" <<'EOF' || fail "$name: the design surface does not show the controls as the dialog does"
import re, subprocess, sys
import xml.etree.ElementTree as ET

template, running, rx, ry, design, dx, dy, convert, unlike = sys.argv[1:10]
unlike = unlike.split(',')
rx, ry, dx, dy = int(rx), int(ry), int(dx), int(dy)
text = open(template, encoding='utf-8').read()
root = ET.fromstring(text[:text.index('</TqvxReport>') + len('</TqvxReport>')])
page = next(e for e in root if e.tag == 'TqvxDialogPage')

def pixels(png):
    out = subprocess.run([convert, png, '-depth', '8', 'rgb:-'], capture_output=True).stdout
    size = subprocess.run([convert, png, '-format', '%w %h', 'info:'], capture_output=True, text=True).stdout.split()
    return out, int(size[0])

run_px, run_w = pixels(running)
des_px, des_w = pixels(design)

def at(data, width, x, y):
    i = (y * width + x) * 3
    return data[i:i + 3]

# Every visible control whose size the template gives, at its place from the form's corner.
places = []
def walk(element, left, top):
    for child in element:
        if not child.tag.startswith('Tqvx'):
            continue
        a = child.attrib
        x, y = left + round(float(a.get('Left', 0))), top + round(float(a.get('Top', 0)))
        if a.get('Visible') != 'False' and 'Width' in a and 'Height' in a:
            if a['Name'] not in unlike:
                places.append((a['Name'], x, y, round(float(a['Width'])), round(float(a['Height']))))
        walk(child, x, y)
walk(page, 0, 0)

def differing(x, y, w, h, ox, oy):
    return sum(at(run_px, run_w, rx + x + i, ry + y + j) != at(des_px, des_w, dx + ox + x + i, dy + oy + y + j)
               for j in range(h) for i in range(w))

# The window system may place the dialog's corner a pixel off what it reports: the two pictures
# are laid over each other where they agree best, within two pixels.
ox, oy = min(((ox, oy) for ox in range(-2, 3) for oy in range(-2, 3)),
             key=lambda o: sum(differing(x, y, w, h, *o) for _, x, y, w, h in places))
failed = []
for name, x, y, w, h in places:
    differ = differing(x, y, w, h, ox, oy)
    share = differ / max(w * h, 1)
    print(f'{name}: {differ} of {w * h} pixels differ')
    # A focus frame or a caret, the default button's frame: a few per cent at most.
    if share > 0.08:
        failed.append(f'{name} ({share:.0%})')
if failed:
    print('unlike the running dialog: ' + ', '.join(failed))
    sys.exit(1)
EOF
done

echo "PASS: three dialog pages look on the design surface as in the running dialog, with no error box"
exit 0
