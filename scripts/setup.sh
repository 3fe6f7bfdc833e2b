#!/usr/bin/env bash
# Installs every Debian package the project needs, once; quiet when all is there.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake ninja-build pkg-config clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins libgl-dev libfontconfig-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev
  fonts-noto-color-emoji
  fonts-dejavu-core fonts-liberation2 fonts-lobster fonts-comfortaa fonts-urw-base35 fonts-dancingscript fonts-kaushanscript fonts-bebas-neue fonts-league-spartan fonts-cabinsketch fonts-leckerli-one
  adwaita-icon-theme xdg-utils poppler-utils cups printer-driver-cups-pdf
  xvfb xauth xdotool x11-utils openbox
  nginx-light openssl zlib1g-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

bash scripts/fetch-fonts.sh
