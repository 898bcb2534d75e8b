#!/usr/bin/env bash
# The ways a session ends the program keep the options chosen: SIGTERM
# (logout, shutdown), SIGHUP and SIGINT act as the table's close (what the
# player changed and is not stored yet gets stored, exit code 1), and the X
# server going away loses nothing either, as each option is stored when it
# changes. Another program holding the settings' lock makes a save give up
# after a few seconds, and never keeps the session from ending the game.
source "$(dirname "$0")/lib.sh"

REG="$XDG_CONFIG_HOME/zarnip/registry/HKEY_CURRENT_USER.reg"
LOCK="$REG.lock"
HOLDER=""
trap '[ -n "$HOLDER" ] && kill -- -"$HOLDER" 2>/dev/null; [ -n "${PID:-}" ] && kill "$PID" 2>/dev/null; rm -rf "$WORK"' EXIT

stored_back() { sed -n 's/^"Tipot"=sz:"\([0-9]*\)"$/\1/p' "$REG" 2>/dev/null; }

# Waits (a bound only a hang reaches) until the condition holds.
wait_until() {  # what condition
  for _ in $(seq 1 600); do eval "$2" && return 0; sleep 0.1; done
  echo "never happened: $1"; cat "$WORK/out.log"; exit 1
}

wait_for_end() {  # sets code and seconds; a game still running after 30 s is killed
  local start=$SECONDS
  set +e
  timeout 30 tail --pid="$PID" -f /dev/null || kill -9 "$PID"
  wait "$PID"; code=$?
  set -e
  seconds=$((SECONDS - start))
  PID=""
}

hold_lock() {  # another program takes the settings' lock and keeps it
  mkdir -p "$(dirname "$LOCK")"
  flock "$LOCK" sleep 600 </dev/null >/dev/null 2>&1 &
  HOLDER=$!
  wait_until "the lock taken" '! flock -n "$LOCK" true'
}

release_lock() { kill -- -"$HOLDER"; wait "$HOLDER" 2>/dev/null || true; HOLDER=""; }

lost_saves() { grep -c "a gravação se perdeu" "$WORK/out.log" || true; }

# Without job control a background job starts with SIGINT ignored, and a
# program keeps a signal it was started without; a terminal's job has it.
set -m

for sig in TERM HUP INT; do
  rm -f "$REG"
  start_game
  xdotool key --window "$WID" F8
  wait_until "F8 stored at once" '[ "$(stored_back)" = 6 ]'
  # The next change cannot be stored while another program holds the lock:
  # the game gives up after a few seconds and says so; the close stores it.
  hold_lock
  xdotool key --window "$WID" F8
  wait_until "the save given up" '[ "$(lost_saves)" -ge 1 ]'
  release_lock
  [ "$(stored_back)" = 6 ] || { echo "SIG$sig: a save given up stored something"; exit 1; }
  kill -s "$sig" "$PID"
  wait_for_end
  echo "SIG$sig: exit code $code, stored back $(stored_back)"
  [ "$code" -eq 1 ] || { echo "SIG$sig: expected exit code 1, as the table's close"; cat "$WORK/out.log"; exit 1; }
  [ "$(stored_back)" = 7 ] || { echo "SIG$sig: the change was not stored at the close"; exit 1; }
done

# The session ends while another program keeps the lock: the game still ends.
rm -f "$REG"
start_game
hold_lock
xdotool key --window "$WID" F8
kill -s TERM "$PID"
wait_for_end
release_lock
echo "SIGTERM with the lock held: exit code $code after ${seconds} s, stored back '$(stored_back)'"
[ "$code" -eq 1 ] || { echo "the game did not end as its close does"; cat "$WORK/out.log"; exit 1; }
[ -z "$(stored_back)" ] || { echo "something was stored under another program's lock"; exit 1; }

# The X server goes away: a display of our own, killed under the game.
rm -f "$REG"
for n in $(seq 50 99); do [ -e "/tmp/.X$n-lock" ] || { DNUM=$n; break; }; done
Xvfb ":$DNUM" -screen 0 1024x768x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
XPID=$!
for _ in $(seq 1 50); do DISPLAY=":$DNUM" xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
OUTER_DISPLAY=$DISPLAY
export DISPLAY=":$DNUM"
start_game
xdotool key --window "$WID" F8
xdotool key --window "$WID" F8
wait_until "F8 twice stored" '[ "$(stored_back)" = 7 ]'
kill -9 "$XPID"
wait_for_end
export DISPLAY=$OUTER_DISPLAY
echo "X server gone: exit code $code, stored back $(stored_back)"
[ "$code" -ne 0 ] || { echo "the game did not end with its display"; exit 1; }
[ "$(stored_back)" = 7 ] || { echo "the options were lost with the X server"; cat "$WORK/out.log"; exit 1; }
echo "ok"
