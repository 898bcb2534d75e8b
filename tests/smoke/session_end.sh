#!/usr/bin/env bash
# The ways a session ends the program keep the options chosen: SIGTERM
# (logout, shutdown), SIGHUP and SIGINT act as the table's close (the options
# stored, exit code 1), and the X server going away loses nothing either, as
# each option is stored when it changes.
source "$(dirname "$0")/lib.sh"

REG="$XDG_CONFIG_HOME/zarnip/registry/HKEY_CURRENT_USER.reg"

stored_back() { sed -n 's/^"Tipot"=sz:"\([0-9]*\)"$/\1/p' "$REG" 2>/dev/null; }

stored_back_is() { [ "$(stored_back)" = "$1" ]; }

wait_for_end() {  # sets code; a game that never ends is killed
  set +e
  timeout "$HANG_SECONDS" tail --pid="$PID" -f /dev/null || kill -9 "$PID"
  wait "$PID"; code=$?
  set -e
  PID=""
}

# Without job control a background job starts with SIGINT ignored, and a
# program keeps a signal it was started without; a terminal's job has it.
set -m

for sig in TERM HUP INT; do
  rm -f "$REG"
  start_game
  xdotool key --window "$WID" F8
  xdotool key --window "$WID" F8
  wait_until stored_back_is 7 || { echo "SIG$sig: F8 twice was not stored at once ($(stored_back))"; exit 1; }
  # Change the stored back behind the game's back: only a save at the close
  # can put the player's choice back.
  sed 's/^"Tipot"=sz:"7"$/"Tipot"=sz:"3"/' "$REG" >"$REG.tmp" && mv "$REG.tmp" "$REG"
  kill -s "$sig" "$PID"
  wait_for_end
  echo "SIG$sig: exit code $code, stored back $(stored_back)"
  [ "$code" -eq 1 ] || { echo "SIG$sig: expected exit code 1, as the table's close"; cat "$WORK/out.log"; exit 1; }
  [ "$(stored_back)" = 7 ] || { echo "SIG$sig: the options were not stored at the close"; exit 1; }
done

# The X server goes away: a display of our own, killed under the game.
rm -f "$REG"
for n in $(seq 50 99); do [ -e "/tmp/.X$n-lock" ] || { DNUM=$n; break; }; done
Xvfb ":$DNUM" -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XPID=$!
display_up() { DISPLAY=":$DNUM" xdotool getmouselocation >/dev/null 2>&1; }
wait_until display_up || { echo "no display :$DNUM"; cat "$WORK/xvfb.log"; exit 1; }
OUTER_DISPLAY=$DISPLAY
export DISPLAY=":$DNUM"
start_game
xdotool key --window "$WID" F8
xdotool key --window "$WID" F8
wait_until stored_back_is 7 || { echo "F8 twice was not stored at once ($(stored_back))"; exit 1; }
kill -9 "$XPID"
wait_for_end
export DISPLAY=$OUTER_DISPLAY
echo "X server gone: exit code $code, stored back $(stored_back)"
[ "$code" -ne 0 ] || { echo "the game did not end with its display"; exit 1; }
[ "$(stored_back)" = 7 ] || { echo "the options were lost with the X server"; cat "$WORK/out.log"; exit 1; }
echo "ok"
