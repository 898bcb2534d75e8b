#!/usr/bin/env bash
# Dragging the table by its top band moves it; the close zone stores the
# options and ends the program with exit code 1.
source "$(dirname "$0")/lib.sh"

start_game
x0=$(window_x); y0=$(window_y)
xdotool mousemove $((x0 + 300)) $((y0 + 30)) mousedown 1
for step in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove $((x0 + 300 + 8 * step)) $((y0 + 30 + 5 * step)); sleep 0.05
done
xdotool mouseup 1
sleep 0.5
x1=$(window_x); y1=$(window_y)
echo "table moved from $x0,$y0 to $x1,$y1"
[ "$x1" -ne "$x0" ] || [ "$y1" -ne "$y0" ] || { echo "the table did not move"; exit 1; }

# F8 steps the card back from the default 5 to 6.
xdotool key --window "$WID" F8
sleep 0.5

close_table() {
  # The close zone at the top right (11235,330 twips: 749,22 pixels).
  local x y
  x=$(window_x); y=$(window_y)
  xdotool mousemove $((x + 763)) $((y + 37)) click 1
  set +e
  timeout 10 tail --pid="$PID" -f /dev/null
  wait "$PID"; code=$?
  set -e
  PID=""
  echo "exit code $code"
  [ "$code" -eq 1 ] || { echo "expected exit code 1"; exit 1; }
}

close_table
REG="$XDG_CONFIG_HOME/zarnip/registry/HKEY_CURRENT_USER.reg"
cat "$REG"
grep -q '"Tipot"=sz:"6"' "$REG" || { echo "the card back was not stored"; exit 1; }

# The next start reads the options back: closing again stores the same back.
start_game
close_table
grep -q '"Tipot"=sz:"6"' "$REG" || { echo "the card back did not survive a restart"; exit 1; }
echo "ok"
