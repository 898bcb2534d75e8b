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
moved() { [ "$(window_x)" -ne "$x0" ] || [ "$(window_y)" -ne "$y0" ]; }
wait_until moved || { echo "the table did not move"; exit 1; }
echo "table moved from $x0,$y0 to $(window_x),$(window_y)"

REG="$XDG_CONFIG_HOME/zarnip/registry/HKEY_CURRENT_USER.reg"
stored_back_is() { grep -q "^\"Tipot\"=sz:\"$1\"\$" "$REG" 2>/dev/null; }

# F8 steps the card back from the default 5 to 6, stored at once.
xdotool key --window "$WID" F8
wait_until stored_back_is 6 || { echo "F8 was not stored"; exit 1; }

close_table() {
  # The close zone at the top right (11235,330 twips: 749,22 pixels).
  local x y
  x=$(window_x); y=$(window_y)
  xdotool mousemove $((x + 763)) $((y + 37)) click 1
  set +e
  timeout "$HANG_SECONDS" tail --pid="$PID" -f /dev/null
  wait "$PID"; code=$?
  set -e
  PID=""
  echo "exit code $code"
  [ "$code" -eq 1 ] || { echo "expected exit code 1"; exit 1; }
}

# Change the stored back behind the game's back: only a save at the close
# can put the player's choice back.
sed 's/^"Tipot"=sz:"6"$/"Tipot"=sz:"3"/' "$REG" >"$REG.tmp" && mv "$REG.tmp" "$REG"
close_table
cat "$REG"
stored_back_is 6 || { echo "the card back was not stored at the close"; exit 1; }

# The next start reads the options back: closing again stores the same back.
start_game
close_table
stored_back_is 6 || { echo "the card back did not survive a restart"; exit 1; }
echo "ok"
