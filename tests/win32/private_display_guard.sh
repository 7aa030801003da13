#!/usr/bin/env bash
# Tests that show windows run only when tests/private_display.sh asks for them: on a display
# that their runner did not start for them they are skipped without touching it, and when
# the runner asked but no display opened they fail rather than pass as skipped.
# Usage: private_display_guard.sh PRIVATE_DISPLAY_SH TEST_PROGRAM GTEST_FILTER
set -euo pipefail
runner="$1"
program="$2"
filter="$3"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
failures=0
fail() { echo "FAIL: $*"; cat "$log"; failures=$((failures + 1)); }

# A display that the tests were not given: a live one, as a developer's session would be.
status=0
"$runner" 640x480 env -u ORIFEXA_TEST_DISPLAY "$program" --gtest_filter="$filter" >"$log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "without the runner's request the tests failed ($status)"
grep -q '^\[  PASSED  \] 0 tests' "$log" || fail "without the runner's request the tests ran on the display"

# The runner asked, but its display does not answer.
status=0
env ORIFEXA_TEST_DISPLAY=:4093 DISPLAY=:4093 "$program" --gtest_filter="$filter" >"$log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "the tests passed although their display did not open"
grep -q 'the private display :4093 did not open' "$log" || fail "no sentence names the missing display"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "on-screen tests ($filter): skipped on a display not theirs, failed without their own"
