#!/usr/bin/env bash
# Writes the reference renderings the metafile test compares our drawing with
# (tests/platform/test_Graphics_metafile_reference.cpp), into tests/data/metafile-reference:
# Windows metafiles as ImageMagick draws them through libwmf, at 96 pixels an inch; enhanced
# metafiles as librsvg draws the SVG libemf2svg makes of them, at their frame's size at 96 pixels
# an inch. Neither is our code. The PNGs are committed, so that the test does not hang on the
# versions of these programs on the machine it runs on; run this again after changing a picture
# (tests/tools/metafile_seeds.py) and look at what changed.
#
#   bash tests/tools/metafile_references.sh
#
# Needs ImageMagick with its WMF coder (libmagickcore-6.q16-6-extra), librsvg2-bin and
# libemf2svg-dev (scripts/install-deps.sh installs them).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
data="$root/tests/data/metafile"
out="$root/tests/data/metafile-reference"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

wmf=(wmf-shapes wmf-pens wmf-brushes wmf-arcs wmf-clip wmf-text wmf-plain-shapes wmf-bitmap-1 wmf-bitmap-4
  wmf-bitmap-8 wmf-bitmap-24 wmf-bitmap-32 wmf-bitmap-stretchblt wmf-bitmap-bitblt wmf-bitmap-todevice
  wmf-bitmap-plain)
emf=(emf-shapes emf-lines-curves emf-paths-clip-transforms emf-text emf-bitmaps)

for name in "${wmf[@]}"; do
  /usr/bin/convert -density 96 "$data/$name.wmf" -background white -flatten -depth 8 -strip -define png:exclude-chunks=date,time "PNG24:$out/$name.wmf.png"
done

cc -o "$work/emf2svg_reference" "$root/tests/tools/emf2svg_reference.c" -lemf2svg
for name in "${emf[@]}"; do
  file="$data/$name.emf"
  # The frame (hundredths of a millimetre, bytes 24 to 40 of the header) at 96 pixels an inch.
  read -r left top right bottom < <(od -An -t d4 -j 24 -N 16 "$file")
  width=$(( ((right - left) * 96 + 1270) / 2540 ))
  height=$(( ((bottom - top) * 96 + 1270) / 2540 ))
  "$work/emf2svg_reference" "$file" >"$work/$name.svg"
  rsvg-convert -w "$width" -h "$height" -b white "$work/$name.svg" -o "$work/$name.png"
  /usr/bin/convert "$work/$name.png" -background white -flatten -depth 8 -strip -define png:exclude-chunks=date,time "PNG24:$out/$name.emf.png"
done
ls "$out"
