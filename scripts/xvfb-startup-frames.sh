#!/usr/bin/env bash
# Records the first seconds of a real start of build/nuvelo-hr on a virtual X display (1920 x
# 1080): one frame of the whole screen every 50 ms or so, saved as PNG in OUTDIR, with the share of
# white, of the window background #181D28 and of the bare screen printed per frame. It shows
# that a window is dark from the moment it appears until its page paints (no white flash).
# Usage: scripts/xvfb-startup-frames.sh OUTDIR [SECONDS] [light]   (needs xvfb and x11-apps)
# With "light" the page keeps the system's light colour scheme.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
seconds="${2:-8}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi
# The page follows the system colour scheme; ask for the dark one unless told otherwise.
if [ "${3:-dark}" != light ]; then
  export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --force-dark-mode"
fi

xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  "$1/build/nuvelo-hr" --data-dir "$2" >"$3/app.log" 2>&1 &
  app=$!
  for i in $(seq -w 1 $(( $4 * 20 ))); do
    xwd -root -silent >"$3/frame-$i.xwd" 2>/dev/null || rm -f "$3/frame-$i.xwd"
    sleep 0.05
  done
  kill -TERM "$app"
  wait "$app" || true
' _ "$root" "$data" "$out" "$seconds"
python3 "$root/scripts/xwd_frames.py" "$out"/frame-*.xwd
rm -f "$out"/frame-*.xwd
