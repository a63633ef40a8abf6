#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite, with a private sound server
# (a null sink) for the audio tests. Extra arguments go to ctest.
# Without a working sound server the run fails: the audio tests are part of it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
if ! source scripts/soundserver.sh; then
  echo "scripts/test.sh: FAILED: the test sound server could not be started, so the audio tests cannot run." >&2
  exit 1
fi
trap melodeck_sound_stop EXIT
# The audio tests fail instead of skipping when they find no sound device.
export MELODECK_REQUIRE_SOUND=1
# The desktop tests (tray host, notification service) fail instead of skipping too.
export MELODECK_REQUIRE_DESKTOP=1
export QT_QPA_PLATFORM=offscreen
rc=0
ctest --test-dir "${MELODECK_BUILD_DIR:-build}" --output-on-failure "$@" || rc=$?
exit $rc
