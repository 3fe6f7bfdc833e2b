#!/usr/bin/env bash
# Fetches fonts under the SIL Open Font License from the npm registry into resources/fonts, each
# with its licence, when they are not there yet: Poppins Regular and SemiBold, the app's text and
# title faces, and two fonts that only the sample asset tree serves (no system package has them,
# so a download of them from the font catalogues really registers a new family).
set -euo pipefail
cd "$(dirname "$0")/.."
dest=resources/fonts
mkdir -p "$dest"

# fetch PACKAGE FILE_IN_PACKAGE FONT_NAME: resources/fonts/FONT_NAME.ttf and FONT_NAME-OFL.txt
fetch() {
  local package=$1 file=$2 name=$3
  [ -f "$dest/$name.ttf" ] && [ -f "$dest/$name-OFL.txt" ] && return 0
  local work
  work=$(mktemp -d)
  (cd "$work" && npm pack --silent "$package" >/dev/null 2>&1 && tar xzf ./*.tgz)
  local ttf
  ttf=$(find "$work/package" -name "$file" | head -n 1)
  [ -n "$ttf" ] || { echo "$file not found in the npm package $package" >&2; rm -rf "$work"; exit 1; }
  [ -f "$work/package/LICENSE_FONT" ] || { echo "the font licence is missing from $package" >&2; rm -rf "$work"; exit 1; }
  cp "$ttf" "$dest/$name.ttf"
  cp "$work/package/LICENSE_FONT" "$dest/$name-OFL.txt"
  rm -rf "$work"
}

# Poppins keeps the licence file name it always had.
if [ ! -f "$dest/Poppins-Regular.ttf" ] || [ ! -f "$dest/Poppins-OFL.txt" ]; then
  fetch @expo-google-fonts/poppins@0.4.1 Poppins_400Regular.ttf Poppins-Regular
  mv "$dest/Poppins-Regular-OFL.txt" "$dest/Poppins-OFL.txt"
fi
# The semibold of screen titles comes with the same licence.
if [ ! -f "$dest/Poppins-SemiBold.ttf" ]; then
  fetch @expo-google-fonts/poppins@0.4.1 Poppins_600SemiBold.ttf Poppins-SemiBold
  rm -f "$dest/Poppins-SemiBold-OFL.txt"
fi
fetch @expo-google-fonts/pacifico@0.4.1 Pacifico_400Regular.ttf Pacifico-Regular
fetch @expo-google-fonts/great-vibes@0.4.1 GreatVibes_400Regular.ttf GreatVibes-Regular
