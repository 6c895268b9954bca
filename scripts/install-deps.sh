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
  xvfb xauth xdotool imagemagick x11-apps poppler-utils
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

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
