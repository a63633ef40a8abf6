#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite, with a private sound server
# (a null sink) for the audio tests. Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
source scripts/soundserver.sh
trap melodeck_sound_stop EXIT
export QT_QPA_PLATFORM=offscreen
rc=0
ctest --test-dir "${MELODECK_BUILD_DIR:-build}" --output-on-failure "$@" || rc=$?
exit $rc
