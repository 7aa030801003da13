#!/usr/bin/env bash
# Drives a running orifexa on the private test display as a user would: opens the nozzle optimiser
# from the main window, maximises bit HHP until its chart preview is drawn, puts the best set
# into the main form, exports the CSV and chart, dismisses the export box, closes the
# optimiser (the program must keep running) and then the main window. HOME and TEMP must be
# the program's own. Screenshots go to FOLDER, "nozzle-optimiser.png" being the optimiser
# alone after its run and "main-window-best-set.png" the main window with the best set, once
# the optimiser is closed.
# Usage: optimiser_window_drive.sh FOLDER
set -euo pipefail
out="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$out"
fail() {
  echo "FAIL: $*" >&2
  import -window root "$out/failure.png" 2>/dev/null || true
  exit 1
}
[ -n "${ORIFEXA_TEST_DISPLAY:-}" ] && [ "$ORIFEXA_TEST_DISPLAY" = "${DISPLAY:-}" ] ||
  fail "drives windows: runs only under tests/private_display.sh"

# wait_window NAME: the id of the first visible window with exactly that name.
wait_window() {
  timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1
}

# wait_gone ID: waits until the window is no longer shown.
wait_gone() {
  for _ in $(seq 150); do
    xdotool search --onlyvisible --name "." 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  return 1
}

# click WINDOW X Y: a left click at client coordinates of the window. Without a window
# manager xdotool warns about the input focus; the warnings say nothing.
click() { xdotool mousemove --window "$1" "$2" "$3" click 1 2>/dev/null; }
shot() { import -window root "$out/$1.png"; }

main="$(wait_window 'Brevanto - Orifexa v2\.1\.0')"
[ -n "$main" ] || fail "no main window"
sleep 0.5

# "Nozzle optimiser" at (20, 740), 160 x 32.
click "$main" 100 756
optimiser="$(wait_window 'Brevanto - Nozzle Optimiser v2\.1\.0')"
[ -n "$optimiser" ] || fail "the optimiser did not open"
sleep 0.5
shot 1-optimiser-opened

# "Maximise bit HHP" at (20, 384), 175 x 36; the preview appears once its BMP is drawn.
click "$optimiser" 107 402
preview="$TEMP/Brevanto-Nozzle-Optimiser-preview/nozzle-optimiser-preview.bmp"
for _ in $(seq 150); do [ -f "$preview" ] && break; sleep 0.1; done
[ -f "$preview" ] || fail "the optimiser drew no preview"
sleep 1
shot 2-optimiser-after-run
import -window "$optimiser" "$out/nozzle-optimiser.png"

# "Use best set" at (20, 428), 120 x 32: the main form takes the set and recalculates.
click "$optimiser" 80 444
sleep 1

# "Export CSV" at (150, 428), 110 x 32.
click "$optimiser" 205 444
box="$(wait_window 'Nozzle optimiser exported')"
[ -n "$box" ] || fail "no box captioned 'Nozzle optimiser exported'"
sleep 0.5
shot 3-export-message
reports="$HOME/Documents/Brevanto Bit Hydraulics Reports"
folder="$(ls -d "$reports"/*-nozzle-optimiser-* 2>/dev/null | head -n 1 || true)"
[ -n "$folder" ] || fail "no optimiser folder under $reports"
for name in nozzle-optimiser.csv nozzle-optimiser-chart.png; do
  [ -f "$folder/$name" ] || fail "missing $name in $folder"
done
xdotool windowfocus --sync "$box" key Return 2>/dev/null
wait_gone "$box" || fail "the export box did not close on Return"

# "Close" at (270, 428), 80 x 32: the optimiser goes, the main window stays.
click "$optimiser" 310 444
wait_gone "$optimiser" || fail "the optimiser did not close"
sleep 0.3
xdotool search --onlyvisible --name '^Brevanto - Orifexa v2\.1\.0$' >/dev/null || fail "the main window went too"
import -window "$main" "$out/main-window-best-set.png"

python3 "$here/x11_close_window.py" "$main"
