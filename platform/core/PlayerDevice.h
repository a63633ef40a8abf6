#pragma once
#include <QObject>
#include <QString>
#include <QtGlobal>

// The media player device the transport drives, with positions and lengths
// in milliseconds and the device's mode numbers. Commands never wait: they
// are carried out in order on the device's own time, and what takes a while
// (opening a song and measuring its length, the song's end, a length found
// to be wrong while playing) comes back as a signal on the caller's thread.
// Position, mode, length and levels are read at any moment without waiting;
// they describe what the device has done so far.
class PlayerDevice : public QObject {
    Q_OBJECT
public:
    enum Mode { NotReady = 524, Stopped = 525, Playing = 526, Paused = 529 };
    struct Levels {
        float left = 0;    // 0..1, as heard; 0 while nothing plays
        float right = 0;
        unsigned channels = 0;   // of the song open; 0 while none is
    };

    using QObject::QObject;
    ~PlayerDevice() override = default;

    // The test a song start makes before it opens anything: is there a
    // playback device at all? A device still getting ready answers yes;
    // should it turn out to have none, `missing` follows.
    virtual bool soundDeviceAvailable() const = 0;
    // Makes the device ready for commands; false when there is no device.
    virtual bool create() = 0;
    virtual bool exists() const = 0;

    virtual void open(const QString& path) = 0;   // answered by opened or openFailed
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
    virtual int mode() const = 0;
    // Why the last open failed, in words for the user.
    virtual QString error() const = 0;
    // This device's song.
    virtual Levels peaks() const = 0;
    // Everything the program plays, on this device or any other (the
    // playlist editor's), as the meters show it.
    virtual Levels sessionLevels() const = 0;

signals:
    // The song asked for last is open, stopped at its start.
    void opened(const QString& path, qint32 lengthMs);
    void openFailed(const QString& path, const QString& error);
    // The song playing was heard to its end (not sent for a song on Repeat).
    void ended();
    // The open song's data ended before (or after) its header said.
    void lengthCorrected(qint32 lengthMs);
    // The device turned out to have no sound after a song was given to it
    // (its engine could not be loaded, or there is no playback device): the
    // commands waiting for it were dropped.
    void missing();
};
