#!/usr/bin/env bash
# Installs what is missing on Debian 12, builds, then plays or tests.
#   bash tools/setup.sh play   build and start the game
#   bash tools/setup.sh test   build and run the whole test suite
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-play}"

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev libqt6multimedia6
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra
  xdg-utils
)
if [ "$mode" = test ]; then
  # The end-to-end tests drive the real program in a virtual display.
  packages+=(xvfb xauth xdotool x11-utils imagemagick curl python3)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"

case "$mode" in
  play) exec build/bin/zembovelmor ;;
  test) cd build && ctest --output-on-failure -j"$(nproc)" ;;
  *) echo "usage: $0 play|test" >&2; exit 2 ;;
esac
