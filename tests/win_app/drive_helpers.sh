# The steps the window drives share, sourced by study_lab_window_drive.sh and
# optimiser_window_drive.sh. Refuses any display but the private one of
# tests/private_display.sh. Screenshots go to the folder $out, which the drive sets first.

mkdir -p "$out"

# fail MESSAGE: says why, keeps a screenshot of the whole display and stops the drive.
fail() {
  echo "FAIL: $*" >&2
  import -window root "$out/failure.png" 2>/dev/null || true
  exit 1
}
[ -n "${ORIFEXA_TEST_DISPLAY:-}" ] && [ "$ORIFEXA_TEST_DISPLAY" = "${DISPLAY:-}" ] ||
  fail "drives windows: runs only under tests/private_display.sh"

MAIN_WINDOW_TITLE='Brevanto - Orifexa v2\.1\.0'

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

# wait_shown NAME WHY: the id of the visible window with exactly that name, once it shows;
# fails with WHY when none does.
wait_shown() {
  local window
  window="$(wait_window "$1")"
  [ -n "$window" ] || fail "$2"
  sleep 0.5
  echo "$window"
}

wait_main_window() { wait_shown "$MAIN_WINDOW_TITLE" "no main window"; }

# open_window MAIN X Y TITLE WHAT: clicks the main window's button at X Y and gives the id
# of the window titled TITLE that it opens.
open_window() {
  click "$1" "$2" "$3"
  wait_shown "$4" "the $5 did not open"
}

# wait_preview FILE WHAT: waits until a run has drawn its preview bitmap.
wait_preview() {
  for _ in $(seq 150); do [ -f "$1" ] && break; sleep 0.1; done
  [ -f "$1" ] || fail "the $2 drew no preview"
  sleep 1
}

# wait_box CAPTION: the id of the message box with that caption, once it shows.
wait_box() { wait_shown "$1" "no box captioned '$1'"; }

# exported_folder PATTERN FILE...: the first folder in the reports folder that matches
# PATTERN, which must hold every FILE.
exported_folder() {
  local reports="$HOME/Documents/Brevanto Bit Hydraulics Reports" pattern="$1" folder name
  shift
  folder="$(ls -d "$reports"/$pattern 2>/dev/null | head -n 1 || true)"
  [ -n "$folder" ] || fail "no folder $pattern under $reports"
  for name in "$@"; do
    [ -f "$folder/$name" ] || fail "missing $name in $folder"
  done
  echo "$folder"
}

# dismiss_box ID: closes a message box with Return.
dismiss_box() {
  xdotool windowfocus --sync "$1" key Return 2>/dev/null
  wait_gone "$1" || fail "the export box did not close on Return"
}

# close_window WINDOW X Y WHAT: clicks the window's "Close" at X Y; the window goes, the main
# window stays.
close_window() {
  click "$1" "$2" "$3"
  wait_gone "$1" || fail "the $4 did not close"
  sleep 0.3
  xdotool search --onlyvisible --name "^$MAIN_WINDOW_TITLE\$" >/dev/null || fail "the main window went too"
}

# close_main_window ID: asks the main window to close as its close box does; a project the drive
# changed is met by the question about unsaved changes, answered "Don't save" (N), so the
# program ends without saving.
close_main_window() {
  python3 "$here/x11_close_window.py" "$1"
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "." 2>/dev/null | grep -qx "$1" || return 0
    question="$(xdotool search --onlyvisible --name '^Unsaved changes$' 2>/dev/null | head -n 1 || true)"
    if [ -n "$question" ]; then
      xdotool windowfocus "$question" 2>/dev/null
      xdotool key n
      return 0
    fi
    sleep 0.1
  done
}
