#pragma once
#include <QByteArray>
extern "C" {
#include <libavformat/avformat.h>
}

// Owns an opened input (AVFormatContext); closed by the destructor or reset().
class FfFormatContext {
public:
    FfFormatContext() = default;
    ~FfFormatContext() { reset(); }
    FfFormatContext(const FfFormatContext&) = delete;
    FfFormatContext& operator=(const FfFormatContext&) = delete;

    // Opens and probes the file; returns 0 or an FFmpeg error code.
    int open(const QByteArray& path)
    {
        reset();
        // MPEG audio: seek by the packets read, not by the VBR header's coarse table.
        AVDictionary* options = nullptr;
        av_dict_set(&options, "usetoc", "0", 0);
        int rc = avformat_open_input(&m_ctx, path.constData(), nullptr, &options);
        av_dict_free(&options);
        if (rc < 0)
            return rc;
        rc = avformat_find_stream_info(m_ctx, nullptr);
        if (rc < 0)
            reset();
        return rc;
    }
    void reset()
    {
        if (m_ctx)
            avformat_close_input(&m_ctx);
    }

    AVFormatContext* get() const { return m_ctx; }
    AVFormatContext* operator->() const { return m_ctx; }
    explicit operator bool() const { return m_ctx != nullptr; }

private:
    AVFormatContext* m_ctx = nullptr;
};
