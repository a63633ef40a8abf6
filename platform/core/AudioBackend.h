#pragma once
#include "platform/core/OutputGain.h"
#include <QString>
#include <QtGlobal>

class AudioBackendEvents;

// The audio engine as the program sees it across the boundary of the audio
// module, which is loaded at run time: plain virtual calls, no Qt meta
// objects, so that every class with signals exists once, in the program.
// The commands and readings are those of PlayerDevice: commands never wait,
// readings describe what the engine has done so far.
class AudioBackend {
public:
    // Raised whenever this interface or the entry points change; the program
    // loads only a module built with the same number.
    static constexpr int kAbi = 2;

    virtual ~AudioBackend() = default;

    // The test a song start makes: is there a playback device at all?
    virtual bool soundDeviceAvailable() const = 0;
    // Starts the engine's thread; false when there is no device.
    virtual bool create() = 0;
    virtual bool exists() const = 0;

    virtual void open(const QString& path) = 0;
    virtual void close() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
    virtual void seekTo(qint32 ms) = 0;
    virtual void seekToStart() = 0;
    virtual void setRepeat(bool repeat) = 0;

    virtual qint32 position() const = 0;
    virtual qint32 length() const = 0;
    virtual int mode() const = 0;   // the PlayerDevice mode numbers
    // Both channels of the frame heard now, worked out in one look, and the
    // channel count of the file they come from (0 while none is open).
    struct Peaks {
        float left = 0;
        float right = 0;
        int channels = 0;
    };
    // This engine's song.
    virtual Peaks peaks() const = 0;
    // Everything the program plays (every engine of the process at once),
    // as the meters show it: the highest level of each channel, with the
    // channel count of the songs open.
    virtual Peaks sessionPeaks() const = 0;
};

// The module's entry points, looked up by name.
namespace AudioModuleEntry {
// int (): the module's kAbi.
inline constexpr char kAbiSymbol[] = "melodeckAudioModuleAbi";
// AudioBackend* (AudioBackendEvents* events, OutputGain::State* gain): a new
// engine that answers through `events` and plays at the program's `gain`;
// null when it cannot be made. The caller owns it.
inline constexpr char kCreateSymbol[] = "melodeckAudioModuleCreate";
using AbiFunction = int (*)();
using CreateFunction = AudioBackend* (*)(AudioBackendEvents*, OutputGain::State*);
}
