# Wine as the scripts run the Windows program, sourced by them: a prefix of the caller's own,
# without Wine's debug output and without menu entries on the Linux desktop.

# Exports WINEPREFIX, makes the prefix when it has no registry yet and sets its graphics
# driver: null for hidden windows without a display, x11 to draw on the display.
#   orifexa_wine_prefix PREFIX DRIVER
orifexa_wine_prefix() {
  export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    # Its "syswow64\rundll32.exe c0000135" complaint concerns 32-bit programs, which we do not run.
    /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1 || true
  fi
  /usr/lib/wine/wine64 reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "$2" /f >/dev/null
}
