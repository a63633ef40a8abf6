#pragma once
extern "C" {
#include <libavutil/frame.h>
}

// Owns one AVFrame; unref() drops the buffers and keeps the frame for reuse.
class FfFrame {
public:
    FfFrame() : m_frame(av_frame_alloc()) {}
    ~FfFrame() { av_frame_free(&m_frame); }
    FfFrame(const FfFrame&) = delete;
    FfFrame& operator=(const FfFrame&) = delete;

    AVFrame* get() const { return m_frame; }
    AVFrame* operator->() const { return m_frame; }
    explicit operator bool() const { return m_frame != nullptr; }
    void unref() { av_frame_unref(m_frame); }

private:
    AVFrame* m_frame;
};
