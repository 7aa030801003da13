#!/usr/bin/env bash
# Drives a running orifexa on the private test display as a user would: opens the study lab from
# the main window, runs the default study until its preview is drawn, exports the package,
# dismisses the export box, closes the study lab (the program must keep running) and then
# the main window. HOME and TEMP must be the program's own. Screenshots go to FOLDER,
# "study-lab.png" being the study lab alone after its run.
# Usage: study_window_drive.sh FOLDER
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
shot 1-main-window

# "Advanced study + reports" at (245, 696), 195 x 32.
click "$main" 342 712
lab="$(wait_window 'Brevanto - Multi-Parameter Sensitivity Lab v2\.1\.0')"
[ -n "$lab" ] || fail "the study lab did not open"
sleep 0.5
shot 2-study-lab-opened

# "Run sensitivity study" at (20, 522), 165 x 36; the preview appears once the BMP is drawn.
click "$lab" 102 540
preview="$TEMP/Brevanto-Bit-Hydraulics-preview/sensitivity-dashboard.bmp"
for _ in $(seq 150); do [ -f "$preview" ] && break; sleep 0.1; done
[ -f "$preview" ] || fail "the study run drew no preview"
sleep 1
shot 3-study-lab-after-run
import -window "$lab" "$out/study-lab.png"

# "Export Word + PDF" at (195, 522), 150 x 36.
click "$lab" 270 540
box="$(wait_window 'Word, PDF and graphs exported')"
[ -n "$box" ] || fail "no box captioned 'Word, PDF and graphs exported'"
sleep 0.5
shot 4-export-message
reports="$HOME/Documents/Brevanto Bit Hydraulics Reports"
package="$(ls -d "$reports"/*-multi-parameter-* 2>/dev/null | head -n 1 || true)"
[ -n "$package" ] || fail "no package folder under $reports"
for name in Brevanto-Bit-Hydraulics-Report.docx Brevanto-Bit-Hydraulics-Report.pdf \
            multi-parameter-sensitivity.csv sensitivity-dashboard.png sensitivity-dashboard.bmp; do
  [ -f "$package/$name" ] || fail "missing $name in $package"
done
xdotool windowfocus --sync "$box" key Return 2>/dev/null
wait_gone "$box" || fail "the export box did not close on Return"

# "Close" at (180, 567), 80 x 32: the study lab goes, the main window stays.
click "$lab" 220 583
wait_gone "$lab" || fail "the study lab did not close"
sleep 0.3
xdotool search --onlyvisible --name '^Brevanto - Orifexa v2\.1\.0$' >/dev/null || fail "the main window went too"
shot 5-main-window-after-lab-closed

python3 "$here/x11_close_window.py" "$main"
