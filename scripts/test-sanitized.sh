#!/usr/bin/env bash
# Builds the tests again with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and
# runs them, leak detection on. Any sanitizer report fails its test. Reads the sample asset tree
# that the normal build (build/) generated, so run scripts/build.sh first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
[ -f build/assets/.generated ] || { echo "build/assets is missing: run scripts/build.sh first" >&2; exit 2; }
[ -f build-asan/build.ninja ] || cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTAVRIN_SANITIZE=ON -DTAVRIN_BUILD_BENCH=OFF -DTAVRIN_BUILD_FUZZERS=OFF \
  -DTAVRIN_SAMPLE_ASSETS="$PWD/build/assets" >/dev/null
cmake --build build-asan
export QT_QPA_PLATFORM=offscreen
cd build-asan
ctest --output-on-failure -j "$(nproc)"
