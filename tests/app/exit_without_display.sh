#!/usr/bin/env bash
# Without a display the program reports the failed start on standard error and exits with 101.
set -uo pipefail
program=$1
errors=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" 2>&1 >/dev/null)
status=$?
if [[ $status -ne 101 ]]; then
  echo "expected exit status 101, got $status" >&2
  exit 1
fi
if [[ $errors != *"Corvanel failed to start: cannot open display"* ]]; then
  echo "unexpected report: $errors" >&2
  exit 1
fi
