#!/usr/bin/env bash
# Runs one test executable of the sanitizer build. LeakSanitizer's leak check at exit now and then
# dies of its own accord ("Tracer caught signal 11 ... LeakSanitizer has encountered a fatal
# error"), a known fault of the sanitizer under load that says nothing about the program. Only when
# that is the whole trouble — every test passed and no sanitizer reported anything — is the run
# repeated, once. Any real report, or a second such death, fails the test.
#   usage: sanitized-test.sh TEST_EXECUTABLE [ARGS...]
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
for attempt in 1 2; do
  "$@" 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
  [ "$rc" -eq 0 ] && exit 0
  grep -q "LeakSanitizer has encountered a fatal error" "$log" || exit "$rc"
  if grep -qE "ERROR: (AddressSanitizer|LeakSanitizer: detected)|runtime error:|\[  FAILED  \]" "$log"; then
    exit "$rc"
  fi
  [ "$attempt" -eq 1 ] && echo "sanitized-test: the leak checker itself died; running the test once more"
done
exit "$rc"
