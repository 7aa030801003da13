# Sourced by the Xvfb drives. Gives them a work folder removed on exit, fail(), and
# start_private_display SIZE: an Xvfb display of our own (numbered by the server) with private
# HOME and TEMP, so nothing reaches ~/Documents or the real temporary folder. The program
# under test is recorded in app_pid and ended on exit if it still runs.
work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid"; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

start_private_display() {
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  export HOME="$work/home" TEMP="$work/temp"
  mkdir -p "$HOME" "$TEMP"
}
