#!/bin/sh
# Starts or stops the Wine server of the Windows tests' prefix, WINEPREFIX.
# start makes the prefix (or brings it up to date) and keeps its server and
# Wine's own services running until stop, so that each test program starts
# in a fraction of a second; stop ends the server and all that runs in it.
#
# wine-server.sh start|stop    (DOZEMARK_WINE and DOZEMARK_WINESERVER name
#                               the programs)
set -eu
stop() {
    # Fails when no server runs, which is fine.
    "$DOZEMARK_WINESERVER" -k 2>/dev/null || true
    "$DOZEMARK_WINESERVER" -w
}
case "${1-}" in
start)
    # A server left by a run that was cut short goes first.
    stop
    mkdir -p "$WINEPREFIX"
    # The server and the services outlive this script: their output goes to
    # a log, never to CTest's pipe, which CTest would wait on.
    log="$WINEPREFIX.log"
    "$DOZEMARK_WINESERVER" -p >"$log" 2>&1
    if ! "$DOZEMARK_WINE" wineboot --init >>"$log" 2>&1; then
        cat "$log"
        exit 1
    fi
    # DOZEMARK_WINE_GRAPHICS=null makes windows without a display, as the
    # tests of message boxes and file choosers need. Wine's desktop takes its
    # driver when it starts, so the server starts again.
    if [ -n "${DOZEMARK_WINE_GRAPHICS-}" ]; then
        "$DOZEMARK_WINE" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "$DOZEMARK_WINE_GRAPHICS" /f \
            >>"$log" 2>&1
        stop
        "$DOZEMARK_WINESERVER" -p >>"$log" 2>&1
        "$DOZEMARK_WINE" wineboot >>"$log" 2>&1
    fi
    ;;
stop)
    stop
    ;;
*)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
