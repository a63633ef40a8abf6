#!/usr/bin/env bash
# Installs what is missing (Debian 12, as root) and builds into build/.
# Quick when everything is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev libgl-dev
  libavformat-dev libavcodec-dev libavutil-dev libswresample-dev
  libid3-3.8.3-dev
  pulseaudio pulseaudio-utils sox ffmpeg libid3-tools
  xvfb xauth desktop-file-utils libx11-dev
  clang libclang-rt-14-dev
  # The desktop tests: a window manager, a tray host, a private session bus
  # with a notification service, and a media controller.
  openbox tint2 xdotool x11-utils dbus-daemon python3-dbusmock playerctl
  # Free fonts standing in for the digital read-out, the script title and Arial.
  fonts-dseg fonts-kaushanscript fonts-liberation2
  # The built-in browser's plugin.
  qt6-webengine-dev
)
# Benchmarks only.
BENCH_PACKAGES=(libtag1-dev mpg123 time)

want=("${PACKAGES[@]}")
if [[ "${MELODECK_BENCH:-0}" == 1 ]]; then want+=("${BENCH_PACKAGES[@]}"); fi

missing=()
for p in "${want[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""; [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

BUILD_DIR=${MELODECK_BUILD_DIR:-build}
if [[ ! -f "$BUILD_DIR/build.ninja" ]]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${MELODECK_CMAKE_ARGS:-}
fi
cmake --build "$BUILD_DIR" "$@"
