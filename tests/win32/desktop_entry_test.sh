#!/usr/bin/env bash
# cmake --install puts the program in the desktop's menu: a desktop entry named "Orifexa" that
# starts the installed program and is grouped with its windows by their class, and the icon
# it names in the sizes of the hicolor theme. Usage: desktop_entry_test.sh BUILD_DIR
set -euo pipefail
build="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix with space"
cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

entry="$prefix/share/applications/orifexa.desktop"
expected="[Desktop Entry]
Type=Application
Name=Orifexa
GenericName=Bit hydraulics screening
Comment=Screen drill-bit nozzle hydraulics, run sensitivity studies and write their reports
Exec=\"$prefix/bin/orifexa\"
Icon=orifexa
Terminal=false
Categories=Science;Engineering;
StartupWMClass=Orifexa"
if [ ! -f "$entry" ]; then
  fail "no desktop entry at $entry"
elif [ "$(cat "$entry")" != "$expected" ]; then
  fail "the desktop entry differs:"
  diff <(echo "$expected") "$entry" || true
fi
[ -x "$prefix/bin/orifexa" ] || fail "the entry's program $prefix/bin/orifexa is not there"

# Each icon is a PNG of its folder's size (the IHDR chunk holds width and height).
for size in 48 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/orifexa.png"
  if [ ! -f "$icon" ]; then fail "no icon at $icon"; continue; fi
  read -r signature width height < <(python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read(24)
print(data[:8].hex(), *struct.unpack(">II", data[16:24]))' "$icon")
  [ "$signature" = "89504e470d0a1a0a" ] || fail "$icon is not a PNG"
  [ "$width x $height" = "$size x $size" ] || fail "$icon is $width x $height, not $size x $size"
done

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "desktop entry and icons installed"
