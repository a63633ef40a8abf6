#pragma once
#include <QString>
#include <QtGlobal>

// What an audio backend tells its owner, on the thread that created the
// backend, in the order it happened. Answers to commands the owner has since
// replaced (an open followed by another open, a song moved away from) are
// not sent.
class AudioBackendEvents {
public:
    virtual void songOpened(const QString& path, qint32 lengthMs) = 0;
    virtual void songOpenFailed(const QString& path, const QString& error) = 0;
    // The song playing was heard to its end (not sent for a song on Repeat).
    virtual void songEnded() = 0;
    // The open song's data ended before (or after) its header said.
    virtual void songLengthCorrected(qint32 lengthMs) = 0;

protected:
    ~AudioBackendEvents() = default;
};
