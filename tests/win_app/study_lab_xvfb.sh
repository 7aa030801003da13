#!/usr/bin/env bash
# Drives the real windows under Xvfb: opens the study lab from the main window, runs the
# default study, exports the package, closes the study window and then the main window, and
# expects the program to end with status 0. Screenshots stay in the output folder.
# Usage: study_lab_xvfb.sh ORIFEXA_PROGRAM OUTPUT_FOLDER
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
program="$(realpath "$1")"
out="$2"
rm -rf "$out"
mkdir -p "$out"
out="$(realpath "$out")"

work="$(mktemp -d)"
export HOME="$work/home" TEMP="$work/temp"
mkdir -p "$HOME" "$TEMP"

display_number=$((100 + $$ % 800))
Xvfb ":$display_number" -screen 0 1600x1000x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
orifexa_pid=""
cleanup() {
  if [ -n "$orifexa_pid" ]; then kill "$orifexa_pid" 2>/dev/null || true; fi
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=":$display_number"
for _ in $(seq 50); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done

# wait_window NAME: the id of the first visible window with that exact name.
wait_window() {
  local id=""
  for _ in $(seq 150); do
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)"
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  echo "no window named \"$1\" appeared" >&2
  import -window root "$out/failure.png" || true
  return 1
}

# wait_gone ID: waits until the window is no longer visible.
wait_gone() {
  for _ in $(seq 150); do
    xdotool search --onlyvisible --name "." 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  echo "window $1 did not close" >&2
  return 1
}

# click WINDOW X Y: a left click at client coordinates of the window.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

shot() { import -window root "$out/$1.png"; }

# The close box of a top-level window.
close_window() { python3 "$here/lab_close_window.py" "$1"; }

"$program" >"$out/orifexa.log" 2>&1 &
orifexa_pid=$!

main="$(wait_window "Brevanto - Orifexa v2.1.0")"
sleep 0.5
shot 1-main-window

# "Advanced study + reports" at (245, 696), 195 x 32.
click "$main" 342 712
lab="$(wait_window "Brevanto - Multi-Parameter Sensitivity Lab v2.1.0")"
sleep 0.5
shot 2-study-lab-opened

# "Run sensitivity study" at (20, 522), 165 x 36.
click "$lab" 102 540
preview="$TEMP/Brevanto-Bit-Hydraulics-preview/sensitivity-dashboard.bmp"
for _ in $(seq 100); do [ -f "$preview" ] && break; sleep 0.1; done
[ -f "$preview" ] || { echo "the study run wrote no preview"; shot failure; exit 1; }
sleep 1
shot 3-study-lab-after-run
import -window "$lab" "$out/study-lab.png"

# "Export Word + PDF" at (195, 522), 150 x 36.
click "$lab" 270 540
box="$(wait_window "Word, PDF and graphs exported")"
sleep 0.5
shot 4-export-message
reports="$HOME/Documents/Brevanto Bit Hydraulics Reports"
package="$(ls -d "$reports"/*-multi-parameter-* 2>/dev/null | head -n 1 || true)"
[ -n "$package" ] || { echo "no package folder under $reports"; ls -R "$HOME" || true; exit 1; }
for name in Brevanto-Bit-Hydraulics-Report.docx Brevanto-Bit-Hydraulics-Report.pdf \
            multi-parameter-sensitivity.csv sensitivity-dashboard.png sensitivity-dashboard.bmp; do
  [ -f "$package/$name" ] || { echo "missing $name in $package"; exit 1; }
done
xdotool windowfocus --sync "$box" key Return
wait_gone "$box"

# "Close" at (180, 567), 80 x 32.
click "$lab" 220 583
wait_gone "$lab"
kill -0 "$orifexa_pid" || { echo "closing the study window ended the program"; exit 1; }
shot 5-main-window-after-lab-closed

close_window "$main"
status=0
wait "$orifexa_pid" || status=$?
orifexa_pid=""
if [ "$status" -ne 0 ]; then
  echo "orifexa exited with status $status"
  cat "$out/orifexa.log"
  exit 1
fi
echo "study lab under Xvfb: opened, ran, exported, closed; screenshots in $out"
