#!/usr/bin/env bash
# Builds everything and runs every test headless, then runs the tests again built with
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure -j "$(nproc)")
bash scripts/test-sanitized.sh
