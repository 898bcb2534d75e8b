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

# Another copy of the game turns the sound off behind this one's back; then
# this one's next F8 cannot be stored while another program keeps the lock.
sed 's/^"Som"=sz:"1"$/"Som"=sz:"0"/' "$REG" >"$REG.tmp" && mv "$REG.tmp" "$REG"
hold_lock
xdotool key --window "$WID" F8
wait_until save_given_up || { echo "the save did not give up"; cat "$WORK/out.log"; exit 1; }
release_lock
# The close stores the change it still holds, and keeps the other copy's.
close_table
cat "$REG"
stored_back_is 7 || { echo "the card back was not stored at the close"; exit 1; }
[ "$(stored Som)" = 0 ] || { echo "the close undid the other copy's change"; exit 1; }

# The next start reads the options back; closing again changes nothing.
start_game
close_table
stored_back_is 7 || { echo "the card back did not survive a restart"; exit 1; }
echo "ok"
