#!/usr/bin/env bash
# Started by WebKitWebDriver in place of the program: runs it, and records its process id, exit
# status and error output for the test, which cannot see them through the driver.
"$CORVANEL_BINARY" "$@" 2>>"$CORVANEL_RUN_DIR/stderr" &
pid=$!
echo "$pid" >"$CORVANEL_RUN_DIR/pid"
trap 'kill -TERM "$pid" 2>/dev/null' TERM INT
wait "$pid"
status=$?
echo "$status" >"$CORVANEL_RUN_DIR/status"
exit "$status"
