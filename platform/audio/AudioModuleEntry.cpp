// The entry points of the audio module: the only names it exports.
#include "platform/audio/EngineBackend.h"
#include "platform/core/AudioBackend.h"
#include <QtGlobal>

extern "C" Q_DECL_EXPORT int melodeckAudioModuleAbi()
{
    return AudioBackend::kAbi;
}

extern "C" Q_DECL_EXPORT AudioBackend* melodeckAudioModuleCreate(AudioBackendEvents* events, OutputGain::State* gain)
{
    if (!events || !gain)
        return nullptr;
    // The engines here apply the level the program sets, not this module's own copy.
    OutputGain::follow(*gain);
    return new EngineBackend(*events);
}
