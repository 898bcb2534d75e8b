#!/usr/bin/env bash
# Started without a desktop session, the program says so in one line and ends
# with exit code 2, instead of Qt's abort.
set -euo pipefail
BIN="$1"
set +e
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 60 "$BIN" 2>&1)
code=$?
set -e
echo "$out"
echo "exit code $code"
[ "$code" -eq 2 ] || { echo "expected exit code 2"; exit 1; }
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || { echo "expected one line"; exit 1; }
grep -q 'precisa de uma sessão gráfica (um display X11 ou Wayland)' <<<"$out" || { echo "the line does not say what is missing"; exit 1; }
echo "ok"
