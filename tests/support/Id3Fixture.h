#pragma once
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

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

QByteArray png(int width = 8, int height = 8, QColor color = Qt::red);
QByteArray jpeg(int width = 8, int height = 8, QColor color = Qt::blue);

// The bytes after the ID3v2 tag: the audio frames (and any ID3v1 tag).
QByteArray audioOf(const QString& path);

// Runs a program; fails the test (qFatal) when it does not exit with 0.
void run(const QString& program, const QStringList& arguments);
}
