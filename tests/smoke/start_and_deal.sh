#!/usr/bin/env bash
# The program starts with its splash, opens the 800 x 600 table and deals the
# player four cards, face-up.
source "$(dirname "$0")/lib.sh"

start_game
geometry=$(xdotool getwindowgeometry "$WID")
echo "$geometry"
echo "$geometry" | grep -q 'Geometry: 800x600' || { echo "table is not 800 x 600"; exit 1; }

x0=$(window_x); y0=$(window_y)
import -window root "$WORK/shot.png"
cp "$WORK/shot.png" "${ZEMBO_SMOKE_SHOT:-/dev/null}" 2>/dev/null || true
# The player's cards stand from x 95 in steps of 16 pixels at y 442; each
# shows a white strip at its left, the last one its whole face.
for i in 0 1 2 3; do
  x=$((x0 + 95 + 16 * i + 3)); y=$((y0 + 442 + 30))
  b=$(convert "$WORK/shot.png" -crop "8x40+${x}+${y}" -colorspace Gray -format '%[fx:mean]' info:)
  echo "card $((i + 1)) brightness $b"
  awk -v b="$b" 'BEGIN { exit !(b > 0.6) }' || { echo "card $((i + 1)) is not face-up"; exit 1; }
done
# Where no card lies, the table is green felt.
b=$(convert "$WORK/shot.png" -crop "40x40+$((x0 + 500))+$((y0 + 450))" -colorspace Gray -format '%[fx:mean]' info:)
echo "felt brightness $b"
awk -v b="$b" 'BEGIN { exit !(b < 0.5) }' || { echo "no felt beside the hand"; exit 1; }
echo "ok"
