# What the scripts that drive the real program under Xvfb share; sourced, not run. After
# `xvfb_start FIRST LAST` there is an X server of its own on DISPLAY (the first free display
# number from FIRST to LAST), a scratch folder in $work that goes when the script ends (its
# screenshots copied to $KEEP_SCREENSHOTS first, when that is set), and the helpers below. A
# missing tool exits 77 (skipped). The script sets app_pid to the program it starts, which is
# ended with the server.
#
#   source xvfb_common.sh --start FIRST LAST
#
# does both at once: the server on a display of FIRST to LAST and $program started in $work.
# (Sourced without arguments, the file sees the caller's own; hence the explicit --start.)
#
# Set before sourcing: extra_tools, more programs the script needs (a missing one skips it too);
# fail_log_lines, how many last lines of the program's log a failure shows (none when unset).

SKIP=77

for tool in Xvfb xdotool import python3 ${extra_tools:-}; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
    exit $SKIP
  fi
done
# ImageMagick's own convert, not another program of that name earlier on PATH.
CONVERT=/usr/bin/convert
[ -x "$CONVERT" ] || { echo "SKIP: ImageMagick's convert is not installed"; exit $SKIP; }

work="$(mktemp -d)"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_config.sh"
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
  if [ -n "${fail_log_lines:-}" ] && [ -f "$work/app.log" ]; then
    tail -n "$fail_log_lines" "$work/app.log"
  fi
  exit 1
}

# Starts the server on the first display number from $1 to $2 that nobody uses (the lock file
# of each candidate tells); scripts that may run at once take ranges of their own.
xvfb_start() {
  local display="" n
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
}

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

# Gives the window $1 the input focus, where keys go: on a busy machine a window is mapped some
# time before it takes it.
focus_window() {
  for _ in $(seq 50); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && break
    xdotool windowfocus "$1" >/dev/null 2>&1
    sleep 0.2
  done
  sleep 0.5
}

# Clicks at ($2, $3) inside window $1 (a dialog without decorations: its own coordinates).
click_in() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $(( X + $2 )) $(( Y + $3 )) click 1
  sleep 0.4
}

# Clicks at ($2, $3) of window $1 (its own coordinates), then gives the program $4 seconds
# (half a second unless given) to answer.
click_at() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep "${4:-0.5}"
}

# Drags with the left button from ($2, $3) to ($4, $5) of window $1, in steps the surface sees.
drag() {
  xdotool mousemove --window "$1" "$2" "$3" mousedown 1
  sleep 0.2
  xdotool mousemove --window "$1" $(( ($2 + $4) / 2 )) $(( ($3 + $5) / 2 ))
  sleep 0.1
  xdotool mousemove --window "$1" "$4" "$5"
  sleep 0.2
  xdotool mouseup 1
  sleep 0.5
}

# Item ($1, $2) of the File menu of the main window $window.
file_menu() {
  xdotool mousemove --window "$window" 20 8 click 1
  sleep 0.5
  xdotool mousemove --window "$window" "$1" "$2" click 1
}

# Types $2 into the dialog $1 and presses Return.
answer_dialog() {
  focus_window "$1"
  xdotool type --delay 15 "$2"
  xdotool key Return
}

# Answers the file dialog titled $1 with the path $2, or fails naming the command $3.
# On a loaded machine the dialog can be shown before its file name box takes keys, and the
# typed path is lost: when the dialog is still there after a while, the path is typed again.
answer_file_dialog() {
  local dialog
  dialog="$(wait_window "$1" 10)" || fail "$3 opened no dialog"
  for _ in 1 2 3; do
    answer_dialog "$dialog" "$2"
    for _ in $(seq 75); do
      xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
      sleep 0.2
    done
    focus_window "$dialog"
    xdotool key ctrl+a
  done
  fail "$3: the dialog did not take the path $2"
}

if [ "${1:-}" = "--start" ]; then
  xvfb_start "$2" "$3"
  cd "$work" || fail "no work folder"
  QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
  app_pid=$!
fi
