#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Fast when everything is present: one dpkg query, no apt-get call.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git mold
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
  qt6-l10n-tools qt6-translations-l10n
  libpoppler-qt6-dev zlib1g-dev gettext
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libxml2-utils clang libclang-rt-dev
  # The sanitizers of the clang-built tests name functions and lines through llvm-symbolizer.
  llvm
  libzxing-dev libzint-dev
  qt6-svg-dev libwmf-dev libemf2svg-dev
  # libwmf only recommends its fonts; without them it refuses to set up and no WMF converts.
  fonts-urw-base35
  fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra fonts-wqy-microhei fontconfig
  # Chinese sans and serif faces with real bold weights: templates' "黑体" and "宋体" lean on bold.
  # The program uses faces derived from them (scripts/cjk-fonts.py, below), written with fontTools.
  fonts-noto-cjk python3-fonttools
  xvfb xauth xdotool imagemagick x11-apps poppler-utils
  # A window manager on the X server of the tests, as on a user's desktop: full screen and the
  # window's frame are its business there. The scripts read its state with xprop and xwininfo.
  openbox x11-utils
  # Another program that holds the X clipboard in the X scripts: a Tk client.
  python3-tk
  # The preview-against-print comparison checks every PDF it prints.
  qpdf
  # The reference renderings of metafiles (tests/tools/metafile_references.sh): ImageMagick's WMF
  # coder and librsvg's converter.
  libmagickcore-6.q16-6-extra librsvg2-bin
  python3
  libfreetype-dev
)

# One query for the whole list; a package dpkg does not know at all is missing too.
installed="$(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null | awk '/ install ok installed$/ { print $1 }' || true)"
missing=()
for p in "${PACKAGES[@]}"; do
  if ! grep -qxF "$p" <<<"$installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The Chinese faces of the Noto CJK packages without their radical mappings, which would make
# printed PDF files read back "小" as "⼩", without the rarer code points that share a common
# character's glyph ("胶" read back as "㬵"), and without the localised digits of their Latin
# text: written once per version of the derivation (VERSION in cjk-fonts.py, kept in the
# stamp file), a few seconds.
CJK_FONTS=/usr/local/share/fonts/qvx-cjk
if [ "$(cat "$CJK_FONTS/version" 2>/dev/null)" != "4" ]; then
  echo "Writing the Chinese faces to $CJK_FONTS"
  $SUDO /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/cjk-fonts.py" /usr/share/fonts/opentype/noto "$CJK_FONTS"
  $SUDO fc-cache -f "$CJK_FONTS" >/dev/null
fi
