#pragma once
extern "C" {
#include <libswresample/swresample.h>
}

// Owns a SwrContext that converts decoded frames to interleaved S16 stereo.
class FfResampler {
public:
    FfResampler() = default;
    ~FfResampler() { reset(); }
    FfResampler(const FfResampler&) = delete;
    FfResampler& operator=(const FfResampler&) = delete;

    // 0 or an FFmpeg error code.
    int open(const AVChannelLayout& inLayout, AVSampleFormat inFormat, int inRate, int outRate);
    void reset() { swr_free(&m_ctx); }

    // Converts `inFrames` frames into `out` (room for at least `outFrames`
    // frames); returns frames written or a negative error code.
    int convert(const uint8_t* const* in, int inFrames, int16_t* out, int outFrames);

    SwrContext* get() const { return m_ctx; }
    explicit operator bool() const { return m_ctx != nullptr; }

private:
    SwrContext* m_ctx = nullptr;
};
