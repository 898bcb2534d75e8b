#!/usr/bin/env bash
# The ways a session ends the program keep the options chosen: SIGTERM
# (logout, shutdown), SIGHUP and SIGINT act as the table's close (what the
# player changed and could not store yet gets stored, exit code 1), and the
# X server going away loses nothing either, as each option is stored when it
# changes. Another program keeping the options' lock never keeps the session
# from ending the game.
source "$(dirname "$0")/lib.sh"

wait_for_end() {  # sets code and seconds; a game that never ends is killed
  local start=$SECONDS
  set +e
  timeout "$HANG_SECONDS" tail --pid="$PID" -f /dev/null || kill -9 "$PID"
  wait "$PID"; code=$?
  set -e
  seconds=$((SECONDS - start))
  PID=""
}

# Without job control a background job starts with SIGINT ignored, and a
# program keeps a signal it was started without; a terminal's job has it.
set -m

for sig in TERM HUP INT; do
  rm -f "$REG"
  start_game
  xdotool key --window "$WID" F8
  wait_until stored_back_is 6 || { echo "SIG$sig: F8 was not stored at once ($(stored Tipot))"; exit 1; }
  # The next change cannot be stored while another program keeps the lock:
  # the game gives up after a few seconds and says so; the close stores it.
  hold_lock
  xdotool key --window "$WID" F8
  wait_until save_given_up || { echo "SIG$sig: the save did not give up"; cat "$WORK/out.log"; exit 1; }
  release_lock
  stored_back_is 6 || { echo "SIG$sig: a save given up stored something"; exit 1; }
  kill -s "$sig" "$PID"
  wait_for_end
  echo "SIG$sig: exit code $code, stored back $(stored Tipot)"
  [ "$code" -eq 1 ] || { echo "SIG$sig: expected exit code 1, as the table's close"; cat "$WORK/out.log"; exit 1; }
  stored_back_is 7 || { echo "SIG$sig: the change was not stored at the close"; exit 1; }
done

# The session ends while another program keeps the lock: the game ends all the same.
rm -f "$REG"
start_game
hold_lock
xdotool key --window "$WID" F8
kill -s TERM "$PID"
wait_for_end
release_lock
echo "SIGTERM with the lock kept: exit code $code after ${seconds} s, stored back '$(stored Tipot)'"
[ "$code" -eq 1 ] || { echo "the game did not end as its close does"; cat "$WORK/out.log"; exit 1; }
[ -z "$(stored Tipot)" ] || { echo "something was stored under another program's lock"; exit 1; }

# A named pipe where the options' file should be (another program's): the
# game starts with the defaults instead of waiting on it, says a change could
# not be stored, and the session's end still ends it as its close does.
rm -f "$REG"
mkdir -p "$(dirname "$REG")"
mkfifo "$REG"
start_game
xdotool key --window "$WID" F8
wait_until save_given_up || { echo "named pipe: the save did not say it was lost"; cat "$WORK/out.log"; exit 1; }
kill -s TERM "$PID"
wait_for_end
echo "a named pipe in the file's place: exit code $code after ${seconds} s"
[ "$code" -eq 1 ] || { echo "the game did not end as its close does"; cat "$WORK/out.log"; exit 1; }
rm -f "$REG"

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
wait_until stored_back_is 7 || { echo "F8 twice was not stored at once ($(stored Tipot))"; exit 1; }
kill -9 "$XPID"
wait_for_end
export DISPLAY=$OUTER_DISPLAY
echo "X server gone: exit code $code, stored back $(stored Tipot)"
[ "$code" -ne 0 ] || { echo "the game did not end with its display"; exit 1; }
stored_back_is 7 || { echo "the options were lost with the X server"; cat "$WORK/out.log"; exit 1; }
echo "ok"
