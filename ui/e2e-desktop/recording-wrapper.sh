#!/usr/bin/env bash
# Started by WebKitWebDriver in place of the program: runs it, and records its process id, exit
# status and error output for the test, which cannot see them through the driver. When the test
# has noted the program's page processes (page-processes: "PID START-TIME" lines), it also records
# which of them still ran the moment the program's process had exited (page-processes-running:
# "PID STATE" lines).
run=$CORVANEL_RUN_DIR
"$CORVANEL_BINARY" "$@" 2>>"$run/stderr" &
pid=$!
echo "$pid" >"$run/pid"
trap 'kill -TERM "$pid" 2>/dev/null' TERM INT
# A trapped signal ends a wait early; the status is the program's own once it has ended.
while :; do
  wait "$pid"
  status=$?
  kill -0 "$pid" 2>/dev/null || break
done
# Builtins only from here to the look, so that nothing forks in between.
if [[ -f $run/page-processes ]]; then
  running=
  while read -r page started; do
    stat=
    read -r stat 2>/dev/null <"/proc/$page/stat"
    # After the name, which may hold spaces: the state, then the start time as the 20th field.
    read -r -a fields <<<"${stat##*) }"
    # The same process (not a later one with its id) that is neither a zombie nor dead.
    if [[ -n $stat && ${fields[19]} == "$started" && ${fields[0]} != [ZX] ]]; then
      running+="$page ${fields[0]}"$'\n'
    fi
  done <"$run/page-processes"
  printf '%s' "$running" >"$run/page-processes-running"
fi
echo "$status" >"$run/status"
exit "$status"
