#!/usr/bin/env bash
# Runs a command in a private virtual X server of its own, so that tests run in real X11 windows
# (Qt's xcb platform) without a display. Usage: xvfb-test.sh COMMAND [ARGS...]
#
# The server takes the first free display number itself (-displayfd), so any number of these runs
# may start at once, and only clients holding its private cookie may connect. TAVRIN_XVFB_SCREEN
# sets the screen (default 2560x1440x24). TAVRIN_XVFB_DPI gives the screen a resolution and the
# desktop's font dpi (Xft.dpi, as xrdb sets it), which Qt turns into a device pixel ratio.
# TAVRIN_XVFB_WM=openbox runs the command under that window manager.
set -euo pipefail

dir=$(mktemp -d "${TMPDIR:-/tmp}/tavrin-xvfb-XXXXXX")
server=""
wm=""
cleanup() {
  if [ -n "$wm" ]; then
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
  fi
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
dpi=()
# Without -noreset the server would forget the font dpi when the client that set it disconnects.
[ -n "${TAVRIN_XVFB_DPI:-}" ] && dpi=(-dpi "$TAVRIN_XVFB_DPI" -noreset)
Xvfb -displayfd 3 -screen 0 "${TAVRIN_XVFB_SCREEN:-2560x1440x24}" "${dpi[@]}" -nolisten tcp \
  -auth "$dir/server.auth" 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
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
export DISPLAY="$display" XAUTHORITY="$dir/client.auth"

if [ -n "${TAVRIN_XVFB_DPI:-}" ]; then
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$TAVRIN_XVFB_DPI"
fi
if [ -n "${TAVRIN_XVFB_WM:-}" ]; then
  # The window manager keeps its settings in the run's own folder.
  HOME="$dir" XDG_CONFIG_HOME="$dir" "$TAVRIN_XVFB_WM" >"$dir/wm.log" 2>&1 &
  wm=$!
  # It is ready once it has announced itself on the root window.
  ready=""
  for _ in $(seq 1 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && ready=1 && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$ready" ]; then
    echo "$TAVRIN_XVFB_WM did not start within 10 seconds:" >&2
    cat "$dir/wm.log" >&2
    exit 1
  fi
fi

set +e
QT_QPA_PLATFORM=xcb "$@"
status=$?
set -e
exit "$status"
