#!/usr/bin/env bash
# Source this: starts a private PulseAudio server with a null sink named
# melodeck_null (what the tests record from) and a keepalive stream.
# Sets MELODECK_PULSE_PID / MELODECK_KEEPALIVE_PID; melodeck_sound_stop ends both.
export XDG_RUNTIME_DIR=$(mktemp -d /tmp/melodeck-xdg.XXXXXX)
chmod 700 "$XDG_RUNTIME_DIR"
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
export PULSE_RUNTIME_PATH="$XDG_RUNTIME_DIR/pulse"
pulse_home=$(mktemp -d /tmp/melodeck-pulsehome.XXXXXX)
HOME="$pulse_home" pulseaudio --daemonize=no -n --exit-idle-time=-1 --disallow-exit \
  --load="module-native-protocol-unix auth-anonymous=1" \
  --load="module-null-sink sink_name=melodeck_null rate=44100" \
  --load="module-always-sink" >"$XDG_RUNTIME_DIR/pulse.log" 2>&1 &
MELODECK_PULSE_PID=$!
for _ in $(seq 1 100); do
  pactl info >/dev/null 2>&1 && break
  sleep 0.1
done
if ! pactl info >/dev/null 2>&1; then
  echo "sound server did not start:" >&2; cat "$XDG_RUNTIME_DIR/pulse.log" >&2
else
  pactl set-default-sink melodeck_null >/dev/null 2>&1 || true
fi
# Without a stream the null sink runs in 2 s blocks and new streams stall.
pacat --playback --latency-msec=20 --raw /dev/zero >/dev/null 2>&1 &
MELODECK_KEEPALIVE_PID=$!
export MELODECK_PULSE_PID MELODECK_KEEPALIVE_PID
melodeck_sound_stop() {
  kill "$MELODECK_KEEPALIVE_PID" 2>/dev/null || true
  kill "$MELODECK_PULSE_PID" 2>/dev/null || true
  wait "$MELODECK_KEEPALIVE_PID" 2>/dev/null || true
  wait "$MELODECK_PULSE_PID" 2>/dev/null || true
}
