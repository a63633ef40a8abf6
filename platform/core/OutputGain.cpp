/*
 * Applies the process-wide output gain to interleaved 16-bit stereo frames. s_state points at this
 * copy's own State until follow() redirects it.
 */
#include "platform/core/OutputGain.h"
#include <cstring>

OutputGain::State OutputGain::s_own;
OutputGain::State* OutputGain::s_state = &OutputGain::s_own;

void OutputGain::apply(const int16_t* in, int16_t* out, qsizetype frames)
{
    // Mute overrides the stored volume without changing it.
    if (sessionMuted())
        apply(in, out, frames, 0, 0);
    else
        apply(in, out, frames, left(), right());
}

void OutputGain::apply(const int16_t* in, int16_t* out, qsizetype frames, quint16 left, quint16 right)
{
    // Full gain on both channels copies the frames and no gain clears them, skipping the multiply.
    if (left == 0xFFFF && right == 0xFFFF) {
        std::memcpy(out, in, size_t(frames) * 2 * sizeof(int16_t));
        return;
    }
    if (left == 0 && right == 0) {
        std::memset(out, 0, size_t(frames) * 2 * sizeof(int16_t));
        return;
    }
    // 65535 is unity; 32768 is about -6 dB, as the device's levels were.
    // Single-precision factors keep the loop simple enough to vectorise.
    const float l = float(left) / 65535.0f, r = float(right) / 65535.0f;
    for (qsizetype i = 0; i < frames; ++i) {
        // The float product is truncated toward zero. For example, a sample of 1000 at a left gain
        // of 32768 gives 1000 × 0.500008, stored as 500.
        out[2 * i] = int16_t(float(in[2 * i]) * l);
        out[2 * i + 1] = int16_t(float(in[2 * i + 1]) * r);
    }
}
