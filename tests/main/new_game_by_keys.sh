#!/usr/bin/env bash
# A new game started from the keyboard alone, in the real game on a virtual display: accept on the
# focused slot, type a name, accept. The first slot's file then holds that name.
set -euo pipefail
game=$1
name="Keyed Chief"
data=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT
export XDG_DATA_HOME=$data SDL_AUDIODRIVER=dummy
"$game" >"$data/log.txt" 2>&1 &
pid=$!
# The game gets as long as it needs to reach the slot choice (a sanitized build on a loaded machine is
# slow); the ceiling only ends a game that never gets there.
ceiling=${QUIB_SMOKE_CEILING:-120}
wait_for() {
  local deadline=$((SECONDS + ceiling))
  until "$@"; do
    if ! kill -0 "$pid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then return 1; fi
    sleep 0.1
  done
}
slot_holds_name() {
  local slot
  slot=$(find "$data" -path '*slot0/slot.quibsave' | head -n 1)
  [ -n "$slot" ] && grep -aq "$name" "$slot"
}
if ! wait_for grep -q "waiting for the slot choice" "$data/log.txt"; then
  cat "$data/log.txt"
  echo "the game did not reach the slot choice"
  exit 1
fi
# The first frames draw the screen and focus the slot.
sleep 1
xdotool key Return
sleep 1
xdotool type --delay 60 "$name"
sleep 0.3
xdotool key Return
found=1
wait_for slot_holds_name || found=0
kill -TERM "$pid"
wait "$pid" || true
if [ "$found" -eq 0 ]; then
  echo "the first slot does not hold the typed name"
  cat "$data/log.txt"
  exit 1
fi
echo "slot 1 holds the typed name"
