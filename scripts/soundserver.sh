#!/usr/bin/env bash
# Source this: starts a private PulseAudio server with a null sink named
# melodeck_null (what the tests record from) and a keepalive stream.
# Sets MELODECK_PULSE_PID / MELODECK_KEEPALIVE_PID; melodeck_sound_stop ends both.
# Returns non-zero (and says why) when the server does not start.
export XDG_RUNTIME_DIR=$(mktemp -d /tmp/melodeck-xdg.XXXXXX)
chmod 700 "$XDG_RUNTIME_DIR"
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
export PULSE_RUNTIME_PATH="$XDG_RUNTIME_DIR/pulse"
pulse_home=$(mktemp -d /tmp/melodeck-pulsehome.XXXXXX)
MELODECK_KEEPALIVE_PID=""
HOME="$pulse_home" pulseaudio --daemonize=no -n --exit-idle-time=-1 --disallow-exit \
  --load="module-native-protocol-unix auth-anonymous=1" \
  --load="module-null-sink sink_name=melodeck_null rate=44100" \
  --load="module-always-sink" >"$XDG_RUNTIME_DIR/pulse.log" 2>&1 &
MELODECK_PULSE_PID=$!
export MELODECK_PULSE_PID
melodeck_sound_stop() {
  [[ -n "$MELODECK_KEEPALIVE_PID" ]] && kill "$MELODECK_KEEPALIVE_PID" 2>/dev/null
  kill "$MELODECK_PULSE_PID" 2>/dev/null
  [[ -n "$MELODECK_KEEPALIVE_PID" ]] && wait "$MELODECK_KEEPALIVE_PID" 2>/dev/null
  wait "$MELODECK_PULSE_PID" 2>/dev/null
  return 0
}
for _ in $(seq 1 100); do
  pactl info >/dev/null 2>&1 && break
  kill -0 "$MELODECK_PULSE_PID" 2>/dev/null || break   # it gave up
  sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
  echo "The test sound server (PulseAudio with a null sink) did not start:" >&2
  cat "$XDG_RUNTIME_DIR/pulse.log" >&2
  melodeck_sound_stop
  return 1 2>/dev/null || exit 1
fi
pactl set-default-sink melodeck_null >/dev/null 2>&1 || true
# Without a stream the null sink runs in 2 s blocks and new streams stall.
pacat --playback --latency-msec=20 --raw /dev/zero >/dev/null 2>&1 &
MELODECK_KEEPALIVE_PID=$!
export MELODECK_KEEPALIVE_PID
