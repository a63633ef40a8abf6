// An audio module that is wrong in one way, chosen when it is built:
// FAKE_WRONG_ABI (built for another version of the boundary), FAKE_NO_ENTRY
// (no entry points), FAKE_NULL_ENGINE (makes no engine), FAKE_DEAD_ENGINE
// (an engine whose device cannot be created).
#include "platform/core/AudioBackend.h"
#include <QtGlobal>

#if !defined(FAKE_NO_ENTRY)
namespace {
class DeadEngine final : public AudioBackend {
public:
    bool soundDeviceAvailable() const override { return true; }
    bool create() override { return false; }
    bool exists() const override { return false; }
    void open(const QString&) override {}
    void close() override {}
    void play() override {}
    void pause() override {}
    void resume() override {}
    void stop() override {}
    void seekTo(qint32) override {}
    void seekToStart() override {}
    void setRepeat(bool) override {}
    qint32 position() const override { return 0; }
    qint32 length() const override { return 0; }
    int mode() const override { return 524; }
    Peaks peaks() const override { return {}; }
    Peaks sessionPeaks() const override { return {}; }
};
} // namespace

extern "C" Q_DECL_EXPORT int melodeckAudioModuleAbi()
{
#if defined(FAKE_WRONG_ABI)
    return AudioBackend::kAbi + 1;
#else
    return AudioBackend::kAbi;
#endif
}

extern "C" Q_DECL_EXPORT AudioBackend* melodeckAudioModuleCreate(AudioBackendEvents*, OutputGain::State*)
{
#if defined(FAKE_DEAD_ENGINE)
    return new DeadEngine;
#else
    return nullptr;
#endif
}
#else
extern "C" Q_DECL_EXPORT int somethingElse() { return 0; }
#endif
