#pragma once
extern "C" {
#include <libavcodec/packet.h>
}

// Owns one AVPacket; unref() drops the payload and keeps the packet for reuse.
class FfPacket {
public:
    FfPacket() : m_packet(av_packet_alloc()) {}
    ~FfPacket() { av_packet_free(&m_packet); }
    FfPacket(const FfPacket&) = delete;
    FfPacket& operator=(const FfPacket&) = delete;

    AVPacket* get() const { return m_packet; }
    AVPacket* operator->() const { return m_packet; }
    explicit operator bool() const { return m_packet != nullptr; }
    void unref() { av_packet_unref(m_packet); }

private:
    AVPacket* m_packet;
};
