# What the scripts that drive the real program under Xvfb share: the tools they need (exit 77,
# skipped, when one is missing), a scratch folder cleaned up at the end (its screenshots copied
# to KEEP_SCREENSHOTS when set), an X server of their own on a free display, and the wait for a
# window. Sourced, not run, with the script's arguments: the program and the samples folder.
set -uo pipefail

program="$1"
samples="$2"
sample="$samples/invoice.qv3"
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
for n in $(seq 90 190); do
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
