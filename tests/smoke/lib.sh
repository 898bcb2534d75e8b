# Shared by the end-to-end scripts: a virtual display, a private settings
# folder, and helpers to find and look at the table window.
set -euo pipefail

for tool in xvfb-run xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

# Re-run this script inside its own virtual display.
if [ -z "${ZEMBO_SMOKE_IN_X:-}" ]; then
  export ZEMBO_SMOKE_IN_X=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

BIN="$1"
WORK=$(mktemp -d)
HOLDER=""
trap '[ -n "$HOLDER" ] && kill -- -"$HOLDER" 2>/dev/null; [ -n "${PID:-}" ] && kill "$PID" 2>/dev/null; rm -rf "$WORK"' EXIT
export XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache" XDG_DATA_HOME="$WORK/data"
export XDG_RUNTIME_DIR="$WORK/run" ZEMBO_NO_SOUND=1
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Runs the command until it succeeds. The bound only stops a game that never
# gets there from hanging the test; a busy machine is slow, not that slow.
HANG_SECONDS=90
wait_until() {  # command...
  local end=$((SECONDS + HANG_SECONDS))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# The table: the 800 x 600 window (the splash carries the same title).
find_table() {
  WID=""
  for w in $(xdotool search --onlyvisible --name '^Zembo Velmor$' 2>/dev/null); do
    if xdotool getwindowgeometry "$w" 2>/dev/null | grep -q 'Geometry: 800x600'; then WID=$w; fi
  done
  [ -n "$WID" ]
}

# The player's four dealt cards stand face-up, from x 95 in steps of 16
# pixels at y 442; each shows a white strip at its left, the last one its
# whole face.
hand_face_up() {
  local x0 y0 i b
  x0=$(window_x); y0=$(window_y)
  import -window root "$WORK/shot.png" 2>/dev/null || return 1
  for i in 0 1 2 3; do
    b=$(convert "$WORK/shot.png" -crop "8x40+$((x0 + 95 + 16 * i + 3))+$((y0 + 442 + 30))" -colorspace Gray \
      -format '%[fx:mean]' info:)
    awk -v b="$b" 'BEGIN { exit !(b > 0.6) }' || return 1
  done
}

start_game() {
  "$BIN" >"$WORK/out.log" 2>&1 &
  PID=$!
  wait_until find_table || { echo "no table window"; cat "$WORK/out.log"; exit 1; }
  wait_until hand_face_up || { echo "the player's cards were not dealt face-up"; exit 1; }
}

# Mean brightness (0..1) of a rectangle of the screen.
brightness() {  # x y w h
  import -window root "$WORK/shot.png"
  convert "$WORK/shot.png" -crop "${3}x${4}+${1}+${2}" -colorspace Gray -format '%[fx:mean]' info:
}

window_x() { xdotool getwindowgeometry "$WID" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1/p'; }
window_y() { xdotool getwindowgeometry "$WID" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\2/p'; }

# The options' file and the lock every writer of it takes.
REG="$XDG_CONFIG_HOME/zarnip/registry/HKEY_CURRENT_USER.reg"
LOCK="$REG.lock"

stored() {  # value name: its stored text
  sed -n "s/^\"$1\"=sz:\"\(.*\)\"\$/\1/p" "$REG" 2>/dev/null
}
stored_back_is() { [ "$(stored Tipot)" = "$1" ]; }

# Another program takes the options' lock and keeps it (as a copy of the game
# stopped in a debugger would); in its own process group, so that it goes whole.
lock_taken() { ! flock -n "$LOCK" true; }
hold_lock() {
  local monitor=$-
  mkdir -p "$(dirname "$LOCK")"
  set -m
  flock "$LOCK" sleep 600 </dev/null >/dev/null 2>&1 &
  HOLDER=$!
  [[ $monitor == *m* ]] || set +m
  wait_until lock_taken || { echo "the lock was not taken"; exit 1; }
}
release_lock() { kill -- -"$HOLDER"; wait "$HOLDER" 2>/dev/null || true; HOLDER=""; }

# The game says on stderr when a save stored nothing.
save_given_up() { grep -q "a gravação se perdeu" "$WORK/out.log"; }
