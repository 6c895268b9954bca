# What the scripts that drive the real program under Xvfb share. Sourced by a script that has set
# $program (the VyDesigner executable), with the range of display numbers to try:
#
#   source xvfb_common.sh <first display> <last display>
#
# Exits 77 (skipped) when a tool is missing. Starts Xvfb on the first free display of the range
# and the program in a work folder of its own ($work, removed at exit; KEEP_SCREENSHOTS=<folder>
# keeps its screenshots); $app_pid is the program's. Gives fail, wait_window, not_blank, click_in,
# and, once the script has set $window, file_menu and answer_file_dialog.
SKIP=77

for tool in Xvfb xdotool import python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit $SKIP
  fi
done
# ImageMagick's own convert, not another program of that name earlier on PATH.
CONVERT=/usr/bin/convert
[ -x "$CONVERT" ] || { echo "SKIP: ImageMagick's convert is not installed"; exit $SKIP; }

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  if [ -n "${KEEP_SCREENSHOTS:-}" ]; then
    cp "$work"/*.png "$KEEP_SCREENSHOTS"/ 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# A display number nobody uses: the lock file of each candidate tells.
display=""
for n in $(seq "$1" "$2"); do
  if [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free display number"
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.2
done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start"

# Waits up to $2 seconds for a window whose title matches $1; prints its id.
wait_window() {
  local id=""
  for _ in $(seq $(( $2 * 5 ))); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

# Whether a screenshot shows more than an empty area: enough distinct colours.
not_blank() {
  local colours
  colours="$("$CONVERT" "$1" -format '%k' info: 2>/dev/null)"
  [ -n "$colours" ] && [ "$colours" -ge "${2:-8}" ]
}

# Clicks at ($2, $3) inside window $1 (a dialog without decorations: its own coordinates).
click_in() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $(( X + $2 )) $(( Y + $3 )) click 1
  sleep 0.4
}

# Item ($1, $2) of the File menu of the main window $window.
file_menu() {
  xdotool mousemove --window "$window" 20 8 click 1
  sleep 0.5
  xdotool mousemove --window "$window" "$1" "$2" click 1
}

# Answers the file dialog titled $1 with the path $2, or fails naming the command $3.
answer_file_dialog() {
  wait_window "$1" 10 >/dev/null || fail "$3 opened no dialog"
  sleep 1
  xdotool type --delay 15 "$2"
  xdotool key Return
}

cd "$work" || fail "no work folder"
QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
app_pid=$!
