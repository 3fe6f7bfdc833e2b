#!/usr/bin/env bash
# Runs a command in a private virtual X server of its own, so that tests run in real X11 windows
# (Qt's xcb platform) without a display. Usage: xvfb-test.sh COMMAND [ARGS...]
#
# The server takes the first free display number itself (-displayfd), so any number of these runs
# may start at once, and only clients holding its private cookie may connect. TAVRIN_XVFB_SCREEN
# sets the screen (default 2560x1440x24).
set -euo pipefail

dir=$(mktemp -d "${TMPDIR:-/tmp}/tavrin-xvfb-XXXXXX")
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT

cookie=$(mcookie)
# The server accepts the cookie whatever display number it ends up with.
touch "$dir/server.auth" "$dir/client.auth"
xauth -q -f "$dir/server.auth" add :0 . "$cookie"
Xvfb -displayfd 3 -screen 0 "${TAVRIN_XVFB_SCREEN:-2560x1440x24}" -nolisten tcp -auth "$dir/server.auth" \
  3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
server=$!

for _ in $(seq 1 200); do
  [ -s "$dir/display" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
if [ ! -s "$dir/display" ]; then
  echo "Xvfb did not report a display within 10 seconds" >&2
  exit 1
fi
display=":$(head -n1 "$dir/display")"
xauth -q -f "$dir/client.auth" add "$display" . "$cookie"

set +e
DISPLAY="$display" XAUTHORITY="$dir/client.auth" QT_QPA_PLATFORM=xcb "$@"
status=$?
set -e
exit "$status"
