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
trap '[ -n "${PID:-}" ] && kill "$PID" 2>/dev/null; rm -rf "$WORK"' EXIT
export XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache" XDG_DATA_HOME="$WORK/data"
export XDG_RUNTIME_DIR="$WORK/run" ZEMBO_NO_SOUND=1
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

start_game() {
  "$BIN" >"$WORK/out.log" 2>&1 &
  PID=$!
  # The splash carries the same title; the table is the 800 x 600 window.
  WID=""
  for _ in $(seq 1 100); do
    for w in $(xdotool search --onlyvisible --name '^Zembo Velmor$' 2>/dev/null); do
      if xdotool getwindowgeometry "$w" 2>/dev/null | grep -q 'Geometry: 800x600'; then WID=$w; fi
    done
    [ -n "$WID" ] && break
    sleep 0.2
  done
  [ -n "$WID" ] || { echo "no table window"; cat "$WORK/out.log"; exit 1; }
  sleep 2  # the deal lays the stock out card by card
}

# Mean brightness (0..1) of a rectangle of the screen.
brightness() {  # x y w h
  import -window root "$WORK/shot.png"
  convert "$WORK/shot.png" -crop "${3}x${4}+${1}+${2}" -colorspace Gray -format '%[fx:mean]' info:
}

window_x() { xdotool getwindowgeometry "$WID" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1/p'; }
window_y() { xdotool getwindowgeometry "$WID" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\2/p'; }
