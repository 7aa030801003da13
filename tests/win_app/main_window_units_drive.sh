#!/usr/bin/env bash
# The main window in the unit sets through the real program: it starts with a settings file
# that says metric (in the private HOME, as XDG_CONFIG_HOME is unset), every window the main
# window opens is opened, and with all of them open the "Units" list is switched by mouse to SI
# and by keys back to metric, each choice read back from the settings file. Screenshots go to
# FOLDER: main-window-metric.png (the main window alone, for the README), every-window-si.png.
# Usage: private_display.sh SIZE main_window_units_drive.sh ORIFEXA FOLDER
# It then runs itself as drive_program.sh's drive, with FOLDER alone.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
settings="$HOME/.config/orifexa/settings.json"
if [ $# -eq 2 ]; then
  mkdir -p "$(dirname "$settings")"
  printf '{\n  "units": "metric"\n}\n' >"$settings"
  exec "$here/drive_program.sh" "$1" "${BASH_SOURCE[0]}" "$2"
fi
out="$1"
source "$here/drive_helpers.sh"

units_in_settings() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["units"])' "$settings"; }
expect_units() {
  for _ in $(seq 50); do [ "$(units_in_settings)" = "$1" ] && return 0; sleep 0.1; done
  fail "the settings file says $(units_in_settings), not $1"
}

main="$(wait_main_window)"
sleep 1
import -window "$main" "$out/main-window-metric.png"

# Each button of the main window opens its window; the main window is raised before each
# click, as the windows open over it.
open_owned() {
  xdotool windowraise "$main"
  sleep 0.3
  open_window "$main" "$1" "$2" "$3" "$4" >/dev/null
}
open_owned 342 712 'Brevanto - Multi-Parameter Sensitivity Lab v2\.1\.0' "study lab"
open_owned 100 756 'Brevanto - Nozzle Optimiser v2\.1\.0' "nozzle optimiser"
open_owned 270 756 'Brevanto - Circulating System v2\.1\.0' "circulating-system window"
open_owned 417 756 'Brevanto - Well Path v2\.1\.0' "well-path window"
open_owned 100 800 'Brevanto - Trip Speeds v2\.1\.0' "trip-speeds window"

# The "Units" list at client (978, 815), 237 x its field's height: a click drops its three
# items below it, a click on the third chooses SI.
xdotool windowraise "$main"
sleep 0.3
click "$main" 1096 826
sleep 0.8
click "$main" 1040 890
expect_units si
sleep 1
shot every-window-si
# The list has the window's focus: Up chooses the item above, metric.
xdotool windowfocus "$main" 2>/dev/null
xdotool key Up
expect_units metric
sleep 1
import -window "$main" "$out/main-window-metric-again.png"

close_main_window "$main"
