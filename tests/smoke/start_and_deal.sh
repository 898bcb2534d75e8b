#!/usr/bin/env bash
# The program starts with its splash, opens the 800 x 600 table and deals the
# player four cards, face-up (start_game waits for them).
source "$(dirname "$0")/lib.sh"

start_game
geometry=$(xdotool getwindowgeometry "$WID")
echo "$geometry"
echo "$geometry" | grep -q 'Geometry: 800x600' || { echo "table is not 800 x 600"; exit 1; }

echo "the player's four cards are face-up"
x0=$(window_x); y0=$(window_y)
cp "$WORK/shot.png" "${ZEMBO_SMOKE_SHOT:-/dev/null}" 2>/dev/null || true
# Where no card lies, the table is green felt.
b=$(convert "$WORK/shot.png" -crop "40x40+$((x0 + 500))+$((y0 + 450))" -colorspace Gray -format '%[fx:mean]' info:)
echo "felt brightness $b"
awk -v b="$b" 'BEGIN { exit !(b < 0.5) }' || { echo "no felt beside the hand"; exit 1; }
echo "ok"
