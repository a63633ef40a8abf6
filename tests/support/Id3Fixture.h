#pragma once
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <functional>

// Songs for the tag tests, made on the spot: MPEG audio from ffmpeg, and
// ID3v2 tags built byte by byte so each test controls versions and encodings.
namespace Id3Fixture {

enum class Enc { Latin1, Utf16LeBom, Utf16BeBom, Utf16Be, Utf8 };

struct Frame {
    QByteArray id;
    QByteArray data;
    QByteArray flags = QByteArray(2, '\0');
};

// The frame, zlib-compressed the way version 2.3 tags do it.
Frame compressed(const Frame& frame);
// A 128-byte ID3v1 tag for the end of a file.
QByteArray v1Tag(const QString& title, const QString& artist);

// A tagless MPEG layer III stream (cached per set of arguments).
QByteArray mp3Audio(int seconds, int sampleRate = 44100, bool vbr = false);
// A tagless WAV file's bytes.
QByteArray wavAudio(int seconds);

Frame text(const char* id, const QString& value, Enc enc = Enc::Latin1);
Frame comment(const QString& value, Enc enc = Enc::Latin1);
Frame picture(const QByteArray& bytes, const QByteArray& mime, Enc enc = Enc::Latin1);
// A whole tag of version 2.major (2, 3 or 4), with padding bytes after the frames.
QByteArray tag(int major, const QList<Frame>& frames, int padding = 0);
// One frame as a tag of version 2.major stores it, header included.
QByteArray frameBytes(int major, const Frame& frame);
// A tag header with these flags and revision in front of the body as given.
QByteArray rawTag(int major, uchar flags, const QByteArray& body, uchar revision = 0);
// The frames of the ID3v2.3 or 2.4 tag at the start of a file, each as stored
// (header included), read without the player's own tag code.
QList<QByteArray> storedFrames(const QString& path);

// Runs work on another thread and waits for it at most timeoutMs. When it is
// still running then, the FIFO at releasePath is opened for writing and closed,
// which lets a reader blocked on it go on; returns whether work ended in time.
bool finishesWithin(const std::function<void()>& work, int timeoutMs, const QString& releasePath);

QByteArray png(int width = 8, int height = 8, QColor color = Qt::red);
QByteArray jpeg(int width = 8, int height = 8, QColor color = Qt::blue);

// The bytes after the ID3v2 tag: the audio frames (and any ID3v1 tag).
QByteArray audioOf(const QString& path);

// Runs a program; fails the test (qFatal) when it does not exit with 0.
void run(const QString& program, const QStringList& arguments);
}
