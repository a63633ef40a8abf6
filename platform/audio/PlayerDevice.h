#pragma once
#include "platform/audio/EngineStatus.h"
#include "platform/audio/PeakTracker.h"
#include <QString>
#include <QtGlobal>
#include <memory>

class AudioEngine;
class QThread;

// The media player device: the operations the player's transport uses, with
// positions and lengths in milliseconds and the device's mode numbers. The
// engine runs on a thread of its own; commands wait for it, while position,
// mode and peaks are read without waiting. With no device created every
// operation does nothing and GetMode answers 524.
class PlayerDevice {
public:
    enum Mode { NotReady = 524, Stopped = 525, Playing = 526, Paused = 529 };

    PlayerDevice();
    ~PlayerDevice();
    PlayerDevice(const PlayerDevice&) = delete;
    PlayerDevice& operator=(const PlayerDevice&) = delete;

    bool create();
    bool exists() const { return m_engine != nullptr; }

    void close();
    void open(const QString& path);
    void disableErrorDialogs() {}    // this device never shows dialogs
    void seekToStart();
    void seekTo(qint32 ms);
    void setTimeFormatMs() {}        // always milliseconds
    void validateMedia() {}          // lengths are measured when a song opens
    qint32 getLength() const;
    void setRepeat(bool repeat);
    void play();
    void pause();
    void resume();
    void stop();
    qint32 getPosition() const;
    int getMode() const;

    // Why the last Open failed, in words for the user.
    QString getError() const { return m_error; }
    // This device's levels: 0..1 per channel, as heard; 0 while nothing plays.
    PeakTracker::Level peaks() const;

private:
    template <class F> void call(F&& work);

    QThread* m_thread = nullptr;
    AudioEngine* m_engine = nullptr;   // lives on m_thread
    std::unique_ptr<EngineStatus> m_status;
    QString m_error;
};
