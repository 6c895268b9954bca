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

for tool in Xvfb xdotool xwininfo import python3 ${extra_tools:-}; do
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
# The program writes where its widgets are on the screen into this file whenever it is missing
# (app/WidgetMap.h): the scripts click what they find there, not at coordinates measured once.
export QVX_WIDGET_MAP="$work/widgets.map"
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
  # Inside $(...) the message must not become the caller's value: it goes to the log, and the
  # caller fails with its own words.
  if [ "$BASH_SUBSHELL" -gt 0 ]; then
    echo "FAIL: $*" >&2
    exit 1
  fi
  echo "FAIL: $*"
  if [ -n "${fail_log_lines:-}" ] && [ -f "$work/app.log" ]; then
    tail -n "$fail_log_lines" "$work/app.log"
  fi
  exit 1
}

# Starts the server on the first display number from $1 to $2 that nobody uses (the lock file
# of each candidate tells); scripts that may run at once take ranges of their own. A server that
# ends at once found its display taken after all (a server whose lock file was removed answers
# there): the next number is tried, so the programs never talk to a server that is not ours.
xvfb_start() {
  local n
  for n in $(seq "$1" "$2"); do
    [ -e "/tmp/.X$n-lock" ] && continue
    # -noreset: by default the server resets when its last client leaves (the check just below),
    # and a program connecting during that reset is refused on a busy machine.
    Xvfb ":$n" -screen 0 1280x900x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      xdotool getdisplaygeometry >/dev/null 2>&1 && break
      sleep 0.2
    done
    sleep 0.2
    if kill -0 "$xvfb_pid" 2>/dev/null && xdotool getdisplaygeometry >/dev/null 2>&1; then
      return 0
    fi
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  done
  fail "Xvfb did not start on any free display from :$1 to :$2"
}

# Starts openbox on the server, as a user's desktop has a window manager (the scripts that need
# one name openbox and xprop in extra_tools), and waits until it is up: it names its check window
# on the root window. It ends with the script.
wm_start() {
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  trap 'kill "$wm_pid" 2>/dev/null; cleanup' EXIT
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.2
  done
  fail "openbox did not start"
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

# Writes the template $1 as $2 with the text $4 put in just before the first place where $3
# stands (the lines of a template end in CR LF, so $4 ends with them too).
template_with() {
  python3 - "$1" "$2" "$3" "$4" <<'EOF'
import sys
src = open(sys.argv[1], encoding='utf-8', newline='').read()
at = src.index(sys.argv[3])
open(sys.argv[2], 'w', encoding='utf-8', newline='').write(src[:at] + sys.argv[4] + src[at:])
EOF
}

# Writes the template $1 (a sample with a DataStruct of one table) as $2 with its table grown to
# $3 rows, the sample's rows over and over, each name numbered: a report that takes its time.
grown_sample() {
  python3 - "$1" "$2" "$3" <<'EOF'
import json, re, sys
text = open(sys.argv[1], encoding='utf-8', newline='').read()
match = re.search(r'<!\[CDATA\[(.*)\]\]></DataStruct>', text, re.S)
data = json.loads(match.group(1))
table = data['Tables'][0]
sample = table['Data']
table['Data'] = [dict(sample[i % len(sample)], Name=f"{sample[i % len(sample)]['Name']} {i}") for i in range(int(sys.argv[3]))]
text = text[:match.start(1)] + json.dumps(data, ensure_ascii=False, separators=(',', ':')) + text[match.end(1):]
open(sys.argv[2], 'w', encoding='utf-8', newline='').write(text)
EOF
}

# Waits up to $2 seconds until no window whose title matches $1 is shown; fails with the text
# $3 when one still is.
wait_window_gone() {
  for _ in $(seq $(( $2 * 5 ))); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  fail "$3"
}

# A screenshot of the whole screen as $work/$1.png, once the program has handled what it was sent.
shot() {
  wait_idle
  import -window root "$work/$1.png" || fail "no screenshot $1"
}

# A screenshot of the window $1 in the file $2, once the program has handled what it was sent.
window_shot() {
  wait_idle
  import -window "$1" "$2" || fail "no screenshot $2"
}

# The test build's program tells where its report runs are, and holds them, through the files of
# $QVX_RUN_HOLD (tests/hooks/RunHold.h): "running" exists while a run goes on, and a run waits at
# its next page while "hold" exists. So a script decides how long a run lasts, whatever the
# machine's pace: hold_runs before the step that starts one, wait_running, act, finish_run.
export QVX_RUN_HOLD="$work/runs"
mkdir -p "$QVX_RUN_HOLD"

hold_runs() {
  touch "$QVX_RUN_HOLD/hold"
}

# Waits until the program has a run going on (held or not), at most $1 seconds.
wait_running() {
  for _ in $(seq $(( $1 * 4 ))); do
    [ -e "$QVX_RUN_HOLD/running" ] && return 0
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
    sleep 0.25
  done
  fail "no run began within $1 seconds"
}

# Lets the runs go on and waits until the one going on is over, at most $1 seconds.
finish_run() {
  rm -f "$QVX_RUN_HOLD/hold"
  for _ in $(seq $(( $1 * 4 ))); do
    [ -e "$QVX_RUN_HOLD/running" ] || return 0
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
    sleep 0.25
  done
  fail "the run was not over $1 seconds after it was let go"
}

# The test build's program tells when it has handled everything it was sent (tests/hooks/
# IdleProbe.h): a script asks by making the file "ask" in $QVX_IDLE, and the program makes "idle"
# once its event loop has had nothing to deliver for a while. Every check waits for that first
# (through the helpers below: a screenshot, a look at the widget map): a check that something did
# not happen is worth nothing while the input that would make it happen is still on its way, and
# a fixed sleep is never long enough on a loaded machine.
export QVX_IDLE="$work/idle"
mkdir -p "$QVX_IDLE"

# Waits until the program has handled all it was sent, and what that set going, at most $1
# seconds (120 unless given). A program without the probe (a release build) gets a pause. Fails
# (returns 1) when the program ended meanwhile, which an Exit means to do: whoever needs it
# alive checks that.
wait_idle() {
  if [ ! -e "$QVX_IDLE/probe" ]; then
    sleep 1
    return 0
  fi
  rm -f "$QVX_IDLE/idle"
  touch "$QVX_IDLE/ask"
  local n
  for n in $(seq $(( ${1:-120} * 20 ))); do
    [ -e "$QVX_IDLE/idle" ] && return 0
    if [ $(( n % 20 )) = 0 ] && [ -n "$app_pid" ] && ! kill -0 "$app_pid" 2>/dev/null; then
      return 1
    fi
    sleep 0.05
  done
  fail "the program was still busy after ${1:-120} seconds"
}

# Waits up to $1 seconds until the command after the text $2 succeeds (tried again whenever the
# program is idle); fails with the text $2 when it never does. For what the input should bring
# about: a check made once could come before the program got round to it.
wait_until() {
  local limit="$1" message="$2" end
  shift 2
  end=$(( SECONDS + limit ))
  until "$@"; do
    [ "$SECONDS" -ge "$end" ] && fail "$message"
    sleep 0.2
  done
}

# Clicks the preview tab and waits until the report it builds there is built (held through the
# click and let go), at most $1 seconds (600 unless given), and the program idle again.
preview_tab_built() {
  hold_runs
  click_widget "PageControl1/#1"
  wait_running 180
  finish_run "${1:-600}"
  wait_idle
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
  wait_idle
}

# Clicks at ($2, $3) inside window $1 (a dialog without decorations: its own coordinates).
click_in() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $(( X + $2 )) $(( Y + $3 )) click 1
  wait_idle
}

# Clicks at ($2, $3) of window $1 (its own coordinates) and waits until the program handled it.
click_at() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  wait_idle
}

# Presses the keys $@ (as xdotool names them) and waits until the program handled them.
keys() {
  xdotool key "$@"
  wait_idle
}

# Asks the program where its widgets are now, once it has handled what it was sent: the
# program writes the map with its answer. Without the probe the map is removed and waited for
# (10 seconds).
ask_widget_map() {
  if [ -e "$QVX_IDLE/probe" ]; then
    wait_idle && [ -s "$QVX_WIDGET_MAP" ]
    return
  fi
  rm -f "$QVX_WIDGET_MAP"
  for _ in $(seq 100); do
    [ -s "$QVX_WIDGET_MAP" ] && return 0
    sleep 0.1
  done
  return 1
}

# The screen rectangle "X Y WIDTH HEIGHT" of the first visible widget or item of the program
# whose path is $1 or ends in "/$1" (a name, or names joined by "/"); when a text $2 is given,
# the first whose text is $2 among those and among the items of the bar, menu or tab bar $1.
# Fails when there is none.
widget_rect() {
  ask_widget_map || return 1
  awk -F'\t' -v name="$1" -v text="${2:-}" '
    function named(path) { return path == name || substr(path, length(path) - length(name)) == "/" name }
    {
      holder = $1
      sub(/\/[^\/]*$/, "", holder)
    }
    (named($1) || (text != "" && named(holder))) && (text == "" || $7 == text) {
      print $3, $4, $5, $6; found = 1; exit
    }
    END { exit !found }' "$QVX_WIDGET_MAP"
}

# The field $2 of the map's line of the first widget whose path is $1 or ends in "/$1" (fails when
# there is none).
widget_field() {
  ask_widget_map || return 1
  awk -F'\t' -v name="$1" -v field="$2" '
    $1 == name || substr($1, length($1) - length(name)) == "/" name { print $field; found = 1; exit }
    END { exit !found }' "$QVX_WIDGET_MAP"
}

# The text of the first widget whose path is $1 or ends in "/$1".
widget_text() {
  widget_field "$1" 7
}

# The full path of that widget: names from its top-level window down, joined by "/" (a floating
# tool window is a top-level window of its own).
widget_path() {
  widget_field "$1" 1
}

# "X Y WIDTH HEIGHT" of the X window $1 on the screen. Asked of xwininfo: under a window manager
# that puts the window into a frame, xdotool counts the frame's offset twice.
window_rect() {
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
    /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
    END { if (w != "") print x, y, w, h }'
}

# The screen point ($3, $4) from the top-left corner of the widget or item $1 (with the text $2,
# as widget_rect finds it), or its middle when no point is given: "X Y". Fails when there is none.
widget_point() {
  local rect x y w h
  rect="$(widget_rect "$1" "${2:-}")" || return 1
  read -r x y w h <<<"$rect"
  echo $(( x + ${3:-w / 2} )) $(( y + ${4:-h / 2} ))
}

# Clicks the widget or item $1 (its text $2 when given) in its middle and waits until the
# program handled it; fails naming it when it is not there.
click_widget() {
  local at
  at="$(widget_point "$1" "${2:-}")" || fail "no $1${2:+ \"$2\"} on the screen"
  xdotool mousemove $at click 1
  wait_idle
}

# The screen point of the point ($1, $2) of the page being designed: pixels from the corner of
# its printable area, which is the design surface's own corner, wherever the tool windows leave
# the surface. Fails when no surface is shown.
page_point() {
  widget_point Workspace "" "$1" "$2"
}

# The top and the bottom of the band named $2 on the page of the template $1, in pixels at
# 100 % from the printable corner: "TOP BOTTOM".
band_rows() {
  python3 - "$1" "$2" <<'EOF'
import re, sys
band = re.search(f'<Tqvx[A-Za-z]* Name="{sys.argv[2]}"[^>]*', open(sys.argv[1], encoding='utf-8').read()).group(0)
top, height = (float(re.search(f' {key}="([0-9.]+)"', band).group(1)) for key in ('Top', 'Height'))
print(round(top), round(top + height))
EOF
}

# Clicks the page's point ($1, $2) (see page_point) $3 times (once unless given).
click_page() {
  local at
  at="$(page_point "$1" "$2")" || fail "no design surface on the screen"
  xdotool mousemove $at click --repeat "${3:-1}" --delay 80 1
  wait_idle
}

# Drags from the page's point ($1, $2) to its point ($3, $4) (see page_point).
drag_page() {
  local from to
  from="$(page_point "$1" "$2")" && to="$(page_point "$3" "$4")" || fail "no design surface on the screen"
  drag $from $to
}

# Drags with the left button from the screen point ($1, $2) to ($3, $4), in steps the surface
# sees: each step once the program has handled the one before.
drag() {
  xdotool mousemove "$1" "$2" mousedown 1
  wait_idle
  xdotool mousemove $(( ($1 + $3) / 2 )) $(( ($2 + $4) / 2 ))
  wait_idle
  xdotool mousemove "$3" "$4"
  wait_idle
  xdotool mouseup 1
  wait_idle
}

# Opens the menu $1 of the window's menu bar and chooses its item $2 (names, as in the program).
menu_item() {
  click_widget "MainMenu1/$1"
  click_widget "$1/$2"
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

# Waits for the main window (in $window) and opens the template $1 with Ctrl+O and the file
# dialog; skips when the design tab has no designer yet (Ctrl+O opens no dialog). Opening builds
# the report into the preview tab: with a second argument "built" the build is held through the
# open and let go, and the function returns once it is over.
open_template() {
  window="$(wait_window '青梧云报表设计器' 60)" || { cat "$work/app.log"; fail "the main window did not appear"; }
  focus_window "$window"
  xdotool key ctrl+o
  if ! wait_window '打开打印模板' 30 >/dev/null; then
    echo "SKIP: Ctrl+O opened no dialog: the design tab has no designer yet"
    exit $SKIP
  fi
  [ "${2:-}" = built ] && hold_runs
  answer_file_dialog '打开打印模板' "$1" "Ctrl+O"
  if [ "${2:-}" = built ]; then
    wait_running 180
    finish_run 600
  fi
  wait_window "$(basename "$1")" 60 >/dev/null || fail "the caption does not name the opened template"
  wait_idle
}

# 文件 › 退出 with a template changed: the question to save comes, No ends the program.
exit_answering_no() {
  local question
  menu_item File1 ExitMI
  question="$(wait_window '^确认$' 10)" || { shot exit-without-question; fail "$1"; }
  focus_window "$question"
  xdotool key alt+n
  for _ in $(seq 50); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.2
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the program did not end after No"
  app_pid=""
}

if [ "${1:-}" = "--start" ]; then
  xvfb_start "$2" "$3"
  cd "$work" || fail "no work folder"
  QT_QPA_PLATFORM=xcb "$program" >"$work/app.log" 2>&1 &
  app_pid=$!
fi
