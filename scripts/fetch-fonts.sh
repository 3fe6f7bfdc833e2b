#!/usr/bin/env bash
# Fetches Poppins Regular (SIL Open Font License) from the npm registry into resources/fonts,
# with its licence, when it is not there yet.
set -euo pipefail
cd "$(dirname "$0")/.."
dest=resources/fonts
[ -f "$dest/Poppins-Regular.ttf" ] && [ -f "$dest/Poppins-OFL.txt" ] && exit 0
mkdir -p "$dest"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent @expo-google-fonts/poppins@0.4.1 >/dev/null 2>&1 && tar xzf ./*.tgz)
ttf=$(find "$work/package" -name 'Poppins_400Regular.ttf' | head -n 1)
[ -n "$ttf" ] || { echo "Poppins Regular not found in the npm package" >&2; exit 1; }
cp "$ttf" "$dest/Poppins-Regular.ttf"
licence="$work/package/LICENSE_FONT"
[ -f "$licence" ] || { echo "the font licence is missing from the npm package" >&2; exit 1; }
cp "$licence" "$dest/Poppins-OFL.txt"
