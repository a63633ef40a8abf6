#pragma once
extern "C" {
#include <libavcodec/avcodec.h>
}

// Owns a decoder context opened for one stream.
class FfCodecContext {
public:
    FfCodecContext() = default;
    ~FfCodecContext() { reset(); }
    FfCodecContext(const FfCodecContext&) = delete;
    FfCodecContext& operator=(const FfCodecContext&) = delete;

    // Finds the decoder for the stream's parameters and opens it; 0 or an FFmpeg error code.
    int open(const AVCodecParameters* params)
    {
        reset();
        const AVCodec* codec = avcodec_find_decoder(params->codec_id);
        if (!codec)
            return AVERROR_DECODER_NOT_FOUND;
        m_ctx = avcodec_alloc_context3(codec);
        if (!m_ctx)
            return AVERROR(ENOMEM);
        int rc = avcodec_parameters_to_context(m_ctx, params);
        if (rc >= 0)
            rc = avcodec_open2(m_ctx, codec, nullptr);
        if (rc < 0)
            reset();
        return rc;
    }
    void reset() { avcodec_free_context(&m_ctx); }

    AVCodecContext* get() const { return m_ctx; }
    AVCodecContext* operator->() const { return m_ctx; }
    explicit operator bool() const { return m_ctx != nullptr; }

private:
    AVCodecContext* m_ctx = nullptr;
};
