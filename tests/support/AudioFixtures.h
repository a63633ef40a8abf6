#pragma once
#include "platform/audio/SoundDevice.h"
#include <QDir>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

// Sound files made on the spot with ffmpeg, and recordings of what the test
// sound server's null sink played (scripts/test.sh starts it).
namespace AudioFixtures {

// Runs ffmpeg quietly with these arguments; true when it made the file.
inline bool ffmpeg(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), QStringList{"-loglevel", "error", "-y"} + args);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A stereo test signal from ffmpeg's expression source (left|right), `seconds` long.
inline bool makeSignal(const QString& path, const QString& left, const QString& right, double seconds,
                       const QStringList& encodeArgs = {}, int rate = 44100)
{
    const QString expr = QStringLiteral("aevalsrc='%1|%2':s=%3:d=%4").arg(left, right).arg(rate).arg(seconds);
    return ffmpeg(QStringList{"-f", "lavfi", "-i", expr} + encodeArgs + QStringList{path});
}

// A stereo tone of exactly `frames` frames at `rate`, encoded by the path's
// extension and `encodeArgs`. Frame counts that no whole number of
// milliseconds or microseconds matches are what real songs have.
inline bool makeFrames(const QString& path, qint64 frames, int rate = 44100, const QStringList& encodeArgs = {})
{
    const QString expr = QStringLiteral("aevalsrc='0.4*sin(2*PI*440*t)|0.2*sin(2*PI*550*t)':s=%1").arg(rate);
    return ffmpeg(QStringList{"-f", "lavfi", "-i", expr, "-af", QStringLiteral("atrim=end_sample=%1").arg(frames)}
                  + encodeArgs + QStringList{path});
}

// Is the test sound server reachable?
inline bool soundServerUp()
{
    QProcess p;
    p.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// scripts/test.sh starts a sound server and sets MELODECK_REQUIRE_SOUND=1:
// there a missing server fails the audio tests; run by hand without one
// they are skipped.
inline bool soundRequired()
{
    return qEnvironmentVariableIntValue("MELODECK_REQUIRE_SOUND") == 1;
}

inline bool soundAvailable()
{
    return soundServerUp() && SoundDevice::available();
}

struct Levels {
    int left = 0;     // highest absolute sample, 0..32768
    int right = 0;
    qint64 frames = 0;
};

inline Levels measure(const QByteArray& raw)
{
    Levels lv;
    const auto* s = reinterpret_cast<const int16_t*>(raw.constData());
    lv.frames = raw.size() / 4;
    for (qint64 i = 0; i < lv.frames; ++i) {
        lv.left = std::max(lv.left, std::abs(int(s[2 * i])));
        lv.right = std::max(lv.right, std::abs(int(s[2 * i + 1])));
    }
    return lv;
}

// Records the null sink's monitor (S16 stereo 44.1 kHz) while `during` runs.
class Recorder {
public:
    bool start()
    {
        m_proc.start(QStringLiteral("parec"),
                     {"-d", "melodeck_null.monitor", "--format=s16le", "--rate=44100", "--channels=2",
                      "--latency-msec=20", "--raw"});
        if (!m_proc.waitForStarted(10000))
            return false;
        // The monitor always carries the keepalive's silence: once bytes flow, the stream is connected.
        for (int i = 0; i < 200 && m_proc.bytesAvailable() == 0; ++i)
            QTest::qWait(25);
        QTest::qWait(100);
        m_proc.readAllStandardOutput();
        return m_proc.state() == QProcess::Running;
    }
    // The frames recorded so far: what follows was heard after this call.
    qint64 mark()
    {
        m_data += m_proc.readAllStandardOutput();
        return m_data.size() / 4;
    }
    QByteArray stop()
    {
        QTest::qWait(100);
        QByteArray data = std::exchange(m_data, {}) + m_proc.readAllStandardOutput();
        m_proc.terminate();
        m_proc.waitForFinished(10000);
        data += m_proc.readAllStandardOutput();
        return data.left(data.size() / 4 * 4);
    }

private:
    QProcess m_proc;
    QByteArray m_data;
};

} // namespace AudioFixtures

// The first line of a test that plays sound.
#define MELODECK_NEED_SOUND()                                                                 \
    do {                                                                                      \
        if (!AudioFixtures::soundAvailable()) {                                               \
            if (AudioFixtures::soundRequired())                                               \
                QFAIL("no sound server, but scripts/test.sh requires one (MELODECK_REQUIRE_SOUND=1)"); \
            QSKIP("no sound server (run scripts/test.sh)");                                   \
        }                                                                                     \
    } while (false)
