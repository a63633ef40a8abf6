#pragma once
#include <QtGlobal>
#include <atomic>
#include <cstdint>

// The process-wide output level every engine applies, as the wave-out volume
// was: the left channel in the low 16 bits, the right in the high 16 bits,
// each 0..65535. The session mute silences every engine on top of it.
class OutputGain {
public:
    // The level and the mute as the program holds them.
    struct State {
        std::atomic<quint32> volume{0xFFFFFFFFu};
        std::atomic<bool> muted{false};
    };

    static void setWaveOutVolume(quint32 value) { s_state->volume.store(value, std::memory_order_relaxed); }
    static quint32 waveOutVolume() { return s_state->volume.load(std::memory_order_relaxed); }
    static quint16 left() { return quint16(waveOutVolume() & 0xFFFF); }
    static quint16 right() { return quint16(waveOutVolume() >> 16); }

    static void setSessionMuted(bool muted) { s_state->muted.store(muted, std::memory_order_relaxed); }
    static bool sessionMuted() { return s_state->muted.load(std::memory_order_relaxed); }

    // The audio module keeps its own copy of this class: it follows the
    // program's state so that the program's volume reaches its engines.
    // Called before any engine runs.
    static State& state() { return *s_state; }
    static void follow(State& state) { s_state = &state; }

    // Copies interleaved stereo frames from `in` to `out` with the current
    // gains (and the mute) applied.
    static void apply(const int16_t* in, int16_t* out, qsizetype frames);
    // The same with explicit gains, for callers that hold them already.
    static void apply(const int16_t* in, int16_t* out, qsizetype frames, quint16 left, quint16 right);

private:
    static State s_own;
    static State* s_state;
};
