#!/usr/bin/env bash
# Sets up, builds and starts the player; passes on an optional file or folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --target melodeck shellnudge
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "melodeck: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Run it from a desktop session, or under a virtual display: xvfb-run -a scripts/run.sh [file-or-folder]" >&2
  exit 2
fi
exec "${MELODECK_BUILD_DIR:-build}/melodeck" "$@"
