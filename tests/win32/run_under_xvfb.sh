#!/usr/bin/env bash
# Runs the on-screen presenter test on a private Xvfb display. Exits 77 (reported as skipped)
# only when Xvfb itself is not installed; the screenshot stays in the working folder.
set -euo pipefail
binary="$1"
command -v Xvfb >/dev/null || { echo "Xvfb is not installed: presenter test skipped"; exit 77; }

scratch="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# -displayfd picks a free display number and writes it once the server is ready.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
number="$(head -n 1 "$scratch/display" 2>/dev/null || true)"
if [ -z "$number" ]; then
  echo "Xvfb did not start:"
  cat "$scratch/xvfb.log"
  exit 1
fi

DISPLAY=":$number" ORIFEXA_REQUIRE_DISPLAY=1 "$binary" --gtest_filter='Presenter.*'
