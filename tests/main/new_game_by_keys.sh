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
for _ in $(seq 150); do
  grep -q "waiting for the slot choice" "$data/log.txt" && break
  sleep 0.1
done
# The first frames draw the screen and focus the slot.
sleep 1
xdotool key Return
sleep 1
xdotool type --delay 60 "$name"
sleep 0.3
xdotool key Return
sleep 2
kill -TERM "$pid"
wait "$pid" || true
slot=$(find "$data" -path '*slot0/slot.quibsave' | head -n 1)
if [ -z "$slot" ] || ! grep -aq "$name" "$slot"; then
  echo "the first slot does not hold the typed name"
  cat "$data/log.txt"
  exit 1
fi
echo "slot 1 holds the typed name"
