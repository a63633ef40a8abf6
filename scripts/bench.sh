#!/usr/bin/env bash
# Sets up, builds and runs every benchmark; each prints its ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
MELODECK_BENCH=1 scripts/setup.sh
source scripts/soundserver.sh
trap melodeck_sound_stop EXIT
export QT_QPA_PLATFORM=offscreen
for b in "${MELODECK_BUILD_DIR:-build}"/bench/bench_*; do
  [[ -f "$b" && -x "$b" ]] || continue
  echo "== $(basename "$b")"
  "$b"
done
