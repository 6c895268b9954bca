#!/usr/bin/env bash
# Writes the expected output of every program of the bindings corpus
# (tests/data/bindings/corpus/*.pas) by compiling it with Free Pascal in Delphi mode against its
# Classes and IniFiles units. The programs keep to what the script bindings and Free Pascal's
# units do alike (no line-break sizes: Free Pascal breaks lines with LF here, the platform with
# CR LF). Run once when a program is added; the .out files are committed, so the tests do not
# need fpc.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
corpus="$here/../../data/bindings/corpus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for source in "$corpus"/*.pas; do
  name="$(basename "$source" .pas)"
  {
    echo "program corpus; {\$mode delphi}{\$H+} uses SysUtils, Classes, IniFiles;"
    cat "$source"
  } > "$work/prog_$name.pas"
  fpc -Mdelphi -v0 -FE"$work" "$work/prog_$name.pas" > "$work/prog_$name.log" 2>&1 || { cat "$work/prog_$name.log"; exit 1; }
  "$work/prog_$name" > "$corpus/$name.out"
  echo "$name: $(wc -l < "$corpus/$name.out") lines"
done
