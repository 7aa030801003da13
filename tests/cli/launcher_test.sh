#!/usr/bin/env bash
# The launcher (orifexa where the whole program is orifexa-desktop): it names none of the
# windows' or reports' shared libraries, answers "calc", "circulation" and "well-path" alone,
# passes every other command line on unchanged with huge pages asked for, and says so plainly
# when the whole program is missing.
# Usage: launcher_test.sh ORIFEXA_PROGRAM
set -euo pipefail
program="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
export HOME="$work/home"
mkdir -p "$HOME"

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

needed="$(readelf -d "$program" | grep NEEDED || true)"
for library in cairo pango fontconfig harfbuzz glib zip crypto fltk X11 jpeg deflate; do
  if grep -qi "$library" <<<"$needed"; then fail "the launcher names lib$library: $needed"; fi
done

# Alone in a folder, calc still prints what the whole program prints.
mkdir "$work/alone"
cp "$program" "$work/alone/orifexa"
"$work/alone/orifexa" calc >"$work/alone.txt" || fail "calc without orifexa-desktop exited $?"
"$(dirname "$program")/orifexa-desktop" calc >"$work/desktop.txt"
cmp -s "$work/alone.txt" "$work/desktop.txt" || fail "calc prints other text than orifexa-desktop's"
"$work/alone/orifexa" --version | grep -qx 'orifexa 2.1.0' || fail "--version without orifexa-desktop"
"$work/alone/orifexa" circulation --json >"$work/alone-circulation.json" ||
  fail "circulation without orifexa-desktop exited $?"
"$(dirname "$program")/orifexa-desktop" circulation --json >"$work/desktop-circulation.json"
cmp -s "$work/alone-circulation.json" "$work/desktop-circulation.json" ||
  fail "circulation prints other text than orifexa-desktop's"
printf 'md,inc,azi\n0,0,0\n4000,0,0\n6000,40,90\n' >"$work/survey.csv"
"$work/alone/orifexa" well-path --survey "$work/survey.csv" >"$work/alone-well-path.txt" ||
  fail "well-path without orifexa-desktop exited $?"
"$(dirname "$program")/orifexa-desktop" well-path --survey "$work/survey.csv" >"$work/desktop-well-path.txt"
cmp -s "$work/alone-well-path.txt" "$work/desktop-well-path.txt" ||
  fail "well-path prints other text than orifexa-desktop's"

# "study" is the whole program's: with it missing, one sentence on standard error, status 1.
status=0
"$work/alone/orifexa" study --vary flow_gpm=400:500:50 --out "$work/package" 2>"$work/missing.txt" || status=$?
[ "$status" -eq 1 ] || fail "study without orifexa-desktop exited $status, expected 1"
grep -q "^Orifexa could not start .*/alone/orifexa-desktop: No such file or directory$" "$work/missing.txt" ||
  fail "missing orifexa-desktop gave: $(cat "$work/missing.txt")"
[ ! -e "$work/package" ] || fail "study without orifexa-desktop still wrote $work/package"

# A stand-in whole program shows what it is given: the arguments unchanged, and glibc's
# huge-page tunable added to the user's tunables, never replacing them.
mkdir "$work/standin"
cp "$program" "$work/standin/orifexa"
printf '#!/bin/sh\nprintf "%%s|" "$GLIBC_TUNABLES" "$@"\n' >"$work/standin/orifexa-desktop"
chmod +x "$work/standin/orifexa-desktop"
given="$(env -u GLIBC_TUNABLES "$work/standin/orifexa" --ui-smoke-test "a b.json")"
[ "$given" = "glibc.malloc.hugetlb=1|--ui-smoke-test|a b.json|" ] || fail "the whole program was given $given"
given="$(GLIBC_TUNABLES=glibc.malloc.arena_max=1 "$work/standin/orifexa" study --out x)"
[ "$given" = "glibc.malloc.arena_max=1:glibc.malloc.hugetlb=1|study|--out|x|" ] ||
  fail "with the user's tunable the whole program was given $given"
given="$(GLIBC_TUNABLES=glibc.malloc.hugetlb=0 "$work/standin/orifexa")"
[ "$given" = "glibc.malloc.hugetlb=0|" ] || fail "the user's huge-page choice became $given"

# Beside it, the whole program gets the arguments unchanged: a usage error keeps its hint.
status=0
"$program" optimise --objective speed 2>"$work/usage.txt" || status=$?
[ "$status" -eq 2 ] || fail "optimise --objective speed exited $status, expected 2"
grep -q "^Usage: orifexa optimise " "$work/usage.txt" || fail "the usage hint is missing: $(cat "$work/usage.txt")"

if [ "$failures" -ne 0 ]; then
  echo "$failures launcher failure(s)"
  exit 1
fi
echo "launcher: every case passed"
