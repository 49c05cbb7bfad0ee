#!/usr/bin/env bash
# Runs the game until it logs a line, then interrupts it as a window close does, and prints its log.
#   run_until_logged.sh <text> <ceiling-seconds> <game> [args...]
# The game gets as long as it needs to reach the line (a sanitized build on a loaded machine is slow);
# the ceiling only ends a game that never gets there. The game's exit status is the script's.
set -uo pipefail
text=$1
ceiling=$2
shift 2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# With job control on, the game in the background keeps the interrupt a close sends (a plain
# background job ignores it).
set -m
"$@" >"$log" 2>&1 &
pid=$!
deadline=$((SECONDS + ceiling))
until grep -qF -- "$text" "$log"; do
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    code=$?
    cat "$log"
    echo "run_until_logged: the game ended ($code) before logging \"$text\""
    exit $((code == 0 ? 1 : code))
  fi
  if [ "$SECONDS" -ge "$deadline" ]; then
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    cat "$log"
    echo "run_until_logged: the game did not log \"$text\" within ${ceiling} s"
    exit 1
  fi
  sleep 0.1
done
kill -INT "$pid"
wait "$pid"
code=$?
cat "$log"
exit "$code"
