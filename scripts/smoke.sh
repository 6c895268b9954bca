#!/usr/bin/env bash
# Starts the release program as the start command leaves it, offscreen, and checks that what
# users build comes up and goes down cleanly: the main window within 10 s, exit code 0 when the
# window is asked to close (SIGTERM closes it through its close event, as a session's logout
# does), and nothing on stderr but the notices Qt itself prints.
#
#   bash scripts/smoke.sh PROGRAM
set -euo pipefail
program="$1"

# Qt's own notices of an offscreen start: the platform plugin's, and those of Qt's logging
# categories. Anything else on stderr came from our code.
qt_notices='^(This plugin does not support |QStandardPaths: |qt\.[A-Za-z0-9_.]+: )'

work="$(mktemp -d)"
pid=""
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "Smoke run of $program: $*" >&2
  for stream in stdout stderr; do
    if [ -s "$work/$stream" ]; then
      echo "--- its $stream:" >&2
      tail -n 40 "$work/$stream" >&2
    fi
  done
  exit 1
}

mkdir -m 700 "$work/runtime"
# The program writes where its widgets are into this file whenever it is missing: the main
# window's line in it says that the window is up.
map="$work/widgets.map"
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" QVX_WIDGET_MAP="$map" \
  "$program" >"$work/stdout" 2>"$work/stderr" &
pid=$!

deadline=$((SECONDS + 10))
title=""
until title="$(awk -F '\t' '$2 == "TFormDesigner" { print $7; exit }' "$map" 2>/dev/null)" && [ -n "$title" ]; do
  kill -0 "$pid" 2>/dev/null || { wait "$pid" && rc=0 || rc=$?; pid=""; fail "ended with exit code $rc before its window came up"; }
  [ "$SECONDS" -lt "$deadline" ] || fail "its main window did not come up within 10 s"
  sleep 0.1
done
case "$title" in
  青梧云报表设计器*) ;;
  *) fail "its main window is titled \"$title\"" ;;
esac

kill -TERM "$pid"
deadline=$((SECONDS + 20))
while kill -0 "$pid" 2>/dev/null; do
  [ "$SECONDS" -lt "$deadline" ] || fail "it did not end within 20 s of being asked to close"
  sleep 0.1
done
wait "$pid" && rc=0 || rc=$?
pid=""
[ "$rc" -eq 0 ] || fail "it ended with exit code $rc after being asked to close"

if grep -vE "$qt_notices" "$work/stderr" >"$work/ours"; then
  echo "Smoke run of $program: it wrote to stderr:" >&2
  cat "$work/ours" >&2
  exit 1
fi
echo "Smoke run of $program: the window came up, closed when asked, and the program ended with exit code 0."
