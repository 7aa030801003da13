#!/usr/bin/env bash
# The one runner of every test that shows windows: starts an Xvfb server of its own (numbered
# by the server, so it never meets the developer's display), runs COMMAND on it with private
# HOME and TEMP, so nothing reaches ~/Documents or the real temporary folder, and stops the
# server afterwards. ORIFEXA_TEST_DISPLAY names the display for the tests: they run only when
# it is set and fail when it does not open. A missing or failing Xvfb fails the run.
# Usage: private_display.sh WIDTHxHEIGHT COMMAND [ARGS...]   (exits with COMMAND's status)
set -euo pipefail
size="$1"
shift
command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is not installed (scripts/install-deps installs it)" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# -displayfd picks a free display number and writes it once the server is ready.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
if [ ! -s "$work/display" ]; then
  echo "FAIL: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

unset WAYLAND_DISPLAY
export DISPLAY=":$(head -n 1 "$work/display")"
export ORIFEXA_TEST_DISPLAY="$DISPLAY"
export HOME="$work/home" TEMP="$work/temp"
# The settings file too (XDG_CONFIG_HOME would lead to the developer's own).
unset XDG_CONFIG_HOME
mkdir -p "$HOME" "$TEMP"
status=0
"$@" || status=$?
exit "$status"
