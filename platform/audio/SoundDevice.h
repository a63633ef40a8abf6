#pragma once

// Whether a playback device exists: the test a song start makes before it
// opens anything. The answer comes from the sound system as this process
// first saw it.
class SoundDevice {
public:
    static bool available();
};
