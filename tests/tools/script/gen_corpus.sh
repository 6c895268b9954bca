#!/usr/bin/env bash
# Writes the expected output of every script of the corpus (tests/data/script/corpus/*.pas)
# by compiling it with Free Pascal in Delphi mode. The corpus keeps to the part of the
# "RuvereRuvizu" language whose meaning Free Pascal shares; a short prelude supplies the two
# variables a script's except part reads, and a program's <name>.fpc file, when there is one,
# declares in Pascal what the test host registers for it (host classes and objects). Run once
# when a program is added; the .out files are committed, so the tests do not need fpc.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
corpus="$here/../../data/script/corpus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for source in "$corpus"/*.pas; do
  name="$(basename "$source" .pas)"
  {
    echo "program corpus; {\$mode delphi}{\$H+} uses SysUtils;"
    echo "function ExceptionClassName: string; begin Result := ExceptObject.ClassName; end;"
    echo "function ExceptionMessage: string; begin Result := Exception(ExceptObject).Message; end;"
    if [ -f "$corpus/$name.fpc" ]; then cat "$corpus/$name.fpc"; fi
    cat "$source"
  } > "$work/$name.pas"
  fpc -Mdelphi -v0 -FE"$work" "$work/$name.pas" > "$work/$name.log" 2>&1 || { cat "$work/$name.log"; exit 1; }
  "$work/$name" > "$corpus/$name.out"
  echo "$name: $(wc -l < "$corpus/$name.out") lines"
done
