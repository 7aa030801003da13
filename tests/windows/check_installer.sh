#!/usr/bin/env bash
# Checks the Windows Installer package under Wine, in the prefix WINEPREFIX, as a new user
# and an IT department meet it:
#  1. `msiexec /i MSI /qn` installs for the current user: every file of STAGE (the installed
#     folder the package was made of) in %LOCALAPPDATA%\Programs\Orifexa, the Start-menu
#     shortcut "Orifexa" to orifexa.exe, the product's entry with its version, publisher and icon,
#     and orifexa.exe in "Open with" for .json files without becoming their default program;
#  2. the installed program's self-check, the first program this prefix runs, passes with
#     "frozen" true, writing into a Documents folder whose name holds "é";
#  3. the same package again, and LATER_MSI (a higher version), leave one installation;
#  4. `msiexec /x … /qn` removes every installed file, folder and shortcut, the "Open with"
#     registration, and the PATH entry asked for with ADD_TO_PATH=1, while the project the self-check saved in Documents stays;
#  5. ALLUSERS=1 installs into Program Files and its uninstall removes it again.
# Usage: check_installer.sh WINE STAGE MSI LATER_MSI VERSION LATER_VERSION
set -euo pipefail
wine="$1" stage="$2" msi="$3" later_msi="$4" version="$5" later_version="$6"

fail() {
  echo "check_installer: $1" >&2
  exit 1
}
windows_path() { echo "Z:$(echo "$1" | tr / '\\')"; }
msiexec() { "$wine" msiexec "$@" </dev/null >/dev/null 2>&1; }
reg_query() { "$wine" reg query "$@" 2>/dev/null | tr -d '\r' || true; }

user_dir="$WINEPREFIX/drive_c/users/$(id -un)"
per_user="$user_dir/AppData/Local/Programs/Orifexa"
per_machine="$WINEPREFIX/drive_c/Program Files/Orifexa"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Orifexa.lnk"
uninstall_keys=('HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall'
  'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall')

# The product entries of "Apps & features", one "code version publisher" line each. Windows
# keeps a per-user product's entry under HKCU, Wine under HKLM: both are read.
product_entries() {
  local key
  for key in "${uninstall_keys[@]}"; do
    reg_query "$key" /s | awk '
      function flush() { if (name == "Orifexa") print code, version, publisher; name = version = publisher = "" }
      /^HKEY/ { flush(); code = $0; sub(/.*\\/, "", code) }
      $1 == "DisplayName" { name = $3 } $1 == "DisplayVersion" { version = $3 } $1 == "Publisher" { publisher = $3 }
      END { flush() }'
  done
}

check_installed_files() {
  local folder="$1" relative
  while IFS= read -r relative; do
    cmp -s "$stage/$relative" "$folder/$relative" || fail "$folder/$relative is missing or differs from the package's"
  done < <(cd "$stage" && find . -type f | sed 's|^\./||')
}

check_removed() {
  local folder="$1"
  [ ! -e "$folder" ] || fail "the uninstall left $(find "$folder" | head -n 5 | tr '\n' ' ')"
  [ ! -e "$shortcut" ] || fail "the uninstall left the Start-menu shortcut"
  [ -z "$(product_entries)" ] || fail "the uninstall left the product entry: $(product_entries)"
}

# 1. A per-user installation, with the console twin on PATH.
msiexec /i "$(windows_path "$msi")" /qn ADD_TO_PATH=1 || fail "msiexec /i $(basename "$msi") failed"
check_installed_files "$per_user"
[ ! -e "$per_machine" ] || fail "the per-user installation wrote into Program Files"
[ -f "$shortcut" ] || fail "no Start-menu shortcut Orifexa.lnk"
# A shell link holds its target's path; this one must name the installed program.
python3 - "$shortcut" <<'EOF' || fail "the shortcut does not lead to the installed orifexa.exe"
import sys
data = open(sys.argv[1], "rb").read()
target = "AppData\\Local\\Programs\\Orifexa\\orifexa.exe"
sys.exit(0 if target.encode() in data or target.encode("utf-16-le") in data else 1)
EOF
entries="$(product_entries)"
[ "$(echo "$entries" | wc -l)" -eq 1 ] && [ "$(echo "$entries" | cut -d' ' -f2-)" = "$version Brevanto" ] ||
  fail "expected one product entry \"$version Brevanto\", found: ${entries:-none}"
product_icon="$(reg_query 'HKCU\Software\Microsoft\Installer\Products' /s | awk '$1 == "ProductIcon" { print $3 }')"
[ -n "$product_icon" ] && [ -f "$WINEPREFIX/drive_c/$(echo "${product_icon#C:\\}" | tr '\\' /)" ] ||
  fail "the product has no icon (ProductIcon ${product_icon:-missing})"
path_value="$(reg_query 'HKCU\Environment' /v PATH | awk '$1 == "PATH" { print $3 }')"
[[ "$path_value" == *'\AppData\Local\Programs\Orifexa\'* ]] || fail "ADD_TO_PATH=1 did not put the folder on the user's PATH"
open_command="$(reg_query 'HKCU\Software\Classes\Applications\orifexa.exe\shell\open\command' /ve)"
[[ "$open_command" == *'\AppData\Local\Programs\Orifexa\orifexa.exe" "%1"'* ]] ||
  fail "orifexa.exe has no open command for \"Open with\": ${open_command:-none}"
[[ "$(reg_query 'HKCU\Software\Classes\Applications\orifexa.exe\SupportedTypes' /v .json)" == *.json* ]] ||
  fail "orifexa.exe does not name .json among the types it opens"
reg_query 'HKCU\Software\Classes\.json\OpenWithList' /s | grep -q 'orifexa.exe' ||
  fail "orifexa.exe is not in the \"Open with\" list of .json"
[[ "$(reg_query 'HKCU\Software\Classes\.json' /ve)" != *[Oo]rifexa* ]] || fail "the package made itself the default for .json"
echo "check_installer: installed for the user: $(find "$per_user" -type f | wc -l) files, the shortcut, the entry $entries, PATH, \"Open with\" for .json"

# 2. The installed program's self-check, into Documents.
check_dir="$user_dir/Documents/Orifexa check é"
mkdir -p "$check_dir"
status=0
(cd "$per_user" && LC_ALL=C.UTF-8 "$wine" orifexa.exe --ui-smoke-test "$(windows_path "$check_dir/ui-smoke-test.json")" \
  </dev/null >/dev/null 2>&1) || status=$?
python3 - "$check_dir/ui-smoke-test.json" "$status" <<'EOF' || fail "the installed program's self-check failed"
import json, sys
path, status = sys.argv[1], int(sys.argv[2])
try:
    report = json.load(open(path, encoding="utf-8"))
except (OSError, ValueError) as error:
    sys.exit(f"check_installer: no readable self-check report (exit {status}): {error}")
failed = [key for key, value in report.items() if value is False]
if status != 0 or failed or report.get("frozen") is not True or report.get("ok") is not True:
    sys.exit(f"check_installer: exit {status}, error {report.get('error')!r}, false: {', '.join(failed) or 'none'}")
EOF
project="$check_dir/ui-smoke-test-project.json"
[ -f "$project" ] || fail "the self-check saved no project"
echo "check_installer: the installed program's self-check passed, frozen true"

# 3. The same package again, then a later version over it: one installation.
msiexec /i "$(windows_path "$msi")" /qn || fail "installing $(basename "$msi") a second time failed"
[ "$(product_entries | wc -l)" -eq 1 ] || fail "installing the same version twice left: $(product_entries)"
msiexec /i "$(windows_path "$later_msi")" /qn || fail "installing $(basename "$later_msi") over $version failed"
entries="$(product_entries)"
[ "$(echo "$entries" | wc -l)" -eq 1 ] && [ "$(echo "$entries" | cut -d' ' -f2)" = "$later_version" ] ||
  fail "the later version left: ${entries:-no entry}"
check_installed_files "$per_user"
msiexec /i "$(windows_path "$msi")" /qn && fail "$version installed over the later $later_version"
echo "check_installer: the same version twice and $later_version over it left one installation; $version over $later_version is refused"

# 4. The uninstall, by product as "Apps & features" does it.
msiexec /x "$(windows_path "$later_msi")" /qn || fail "msiexec /x failed"
check_removed "$per_user"
! "$wine" reg query 'HKCU\Software\Brevanto' >/dev/null 2>&1 || fail "the uninstall left HKCU\\Software\\Brevanto"
[[ "$(reg_query 'HKCU\Environment' /v PATH)" != *Orifexa* ]] || fail "the uninstall left the folder on PATH"
! "$wine" reg query 'HKCU\Software\Classes\Applications\orifexa.exe' >/dev/null 2>&1 ||
  fail "the uninstall left orifexa.exe's \"Open with\" key"
! reg_query 'HKCU\Software\Classes\.json\OpenWithList' /s | grep -q 'orifexa.exe' ||
  fail "the uninstall left orifexa.exe in the \"Open with\" list of .json"
[ -f "$project" ] || fail "the uninstall removed the project saved in Documents"
echo "check_installer: the uninstall removed every file, folder, shortcut, \"Open with\" and the PATH entry; the saved project stays"

# 5. For every user. Windows sets ALLUSERS from the product's registration when it removes a
# per-machine product; Wine does not, so the uninstall is told.
msiexec /i "$(windows_path "$msi")" /qn ALLUSERS=1 || fail "msiexec /i … ALLUSERS=1 failed"
check_installed_files "$per_machine"
[ ! -e "$per_user" ] || fail "the per-machine installation wrote into the user's profile"
msiexec /x "$(windows_path "$msi")" /qn ALLUSERS=1 || fail "msiexec /x … ALLUSERS=1 failed"
check_removed "$per_machine"
echo "check_installer: ALLUSERS=1 installed into Program Files and uninstalled cleanly"
