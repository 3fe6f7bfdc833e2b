#!/usr/bin/env bash
# Builds the app and starts it on its embedded sample catalogue; extra arguments go to the app.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh --target tavrin
exec build/app/tavrin "$@"
