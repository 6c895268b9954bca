#!/usr/bin/env bash
# Remakes the RTF corpus that other programs write and what independent readers make of it.
# Needs LibreOffice (soffice), pandoc and unrtf, which only this script uses: their outputs are
# committed, so the tests need none of them. Run from the repository root with the built test
# program, which writes our writer's output of every corpus document:
#
#   bash tests/tools/rtf/make_goldens.sh build/test/tests/test_platform
#
# For each corpus document X.rtf under tests/data/rtf it leaves X.unrtf.html (unrtf --html),
# X.pandoc.json (pandoc -f rtf -t json), X.ours.rtf (our writer's output of our reading of X) and
# the two readers' outputs of X.ours.rtf.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
data="$root/tests/data/rtf"
test_program="${1:?the test_platform program}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# The documents of the rich-edit control, written by hand.
python3 "$here/richedit_corpus.py"

# LibreOffice Writer's RTF of an HTML page.
cp "$here/writer_features.html" "$scratch/"
(cd "$scratch" && soffice --headless --infilter="HTML (StarWriter)" --convert-to rtf writer_features.html >/dev/null 2>&1)
cp "$scratch/writer_features.rtf" "$data/libreoffice_features.rtf"

# pandoc's RTF of a Markdown text with a picture.
(cd "$here" && pandoc -s -t rtf pandoc_features.md -o "$data/pandoc_features.rtf")

sources=()
for f in "$data"/*.rtf; do
  case "$f" in *.ours.rtf) continue ;; esac
  sources+=("$f")
done

# Our writer's output.
QT_QPA_PLATFORM=offscreen QVX_RTF_GOLDEN_DIR="$data" "$test_program" --gtest_filter='RtfCorpus.*' >/dev/null || true

for f in "${sources[@]}"; do
  base="${f%.rtf}"
  for g in "$f" "$base.ours.rtf"; do
    out="${g%.rtf}"
    (cd "$scratch" && unrtf --html "$g" 2>/dev/null) >"$out.unrtf.html"
    pandoc -f rtf -t json "$g" >"$out.pandoc.json"
  done
done
echo "corpus and goldens in $data"
