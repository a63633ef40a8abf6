#include "platform/audio/FfResampler.h"
extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

int FfResampler::open(const AVChannelLayout& inLayout, AVSampleFormat inFormat, int inRate, int outRate)
{
    reset();
    AVChannelLayout in{};   // must be zeroed before the copy
    int rc = av_channel_layout_copy(&in, &inLayout);
    if (rc < 0)
        return rc;
    if (in.order == AV_CHANNEL_ORDER_UNSPEC)   // a bare channel count: assume the usual layout
        av_channel_layout_default(&in, in.nb_channels);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    rc = swr_alloc_set_opts2(&m_ctx, &stereo, AV_SAMPLE_FMT_S16, outRate, &in, inFormat, inRate, 0, nullptr);
    if (rc >= 0 && in.nb_channels == 1) {
        // The default mono matrix lowers each side by 3 dB; a mono file plays at full level on both.
        const double matrix[2] = {1.0, 1.0};
        rc = swr_set_matrix(m_ctx, matrix, 1);
    }
    av_channel_layout_uninit(&in);
    if (rc >= 0)
        rc = swr_init(m_ctx);
    if (rc < 0)
        reset();
    return rc;
}

int FfResampler::convert(const uint8_t* const* in, int inFrames, int16_t* out, int outFrames)
{
    uint8_t* outPlanes[1] = {reinterpret_cast<uint8_t*>(out)};
    return swr_convert(m_ctx, outPlanes, outFrames, const_cast<const uint8_t**>(in), inFrames);
}
