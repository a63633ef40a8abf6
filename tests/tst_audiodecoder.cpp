#include "platform/audio/AudioDecoder.h"
#include "platform/audio/HeardClock.h"
#include "platform/core/OutputGain.h"
#include "platform/audio/PeakTracker.h"
#include "support/AudioFixtures.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QTemporaryDir>

using namespace AudioFixtures;

namespace {
// A chirp on each side: never periodic, so a sample offset cannot hide.
const QString kLeft = QStringLiteral("0.5*sin(2*PI*(100*t+150*t*t))");
const QString kRight = QStringLiteral("0.25*sin(2*PI*(300*t+40*t*t))");

std::vector<int16_t> decodeAll(AudioDecoder& d)
{
    std::vector<int16_t> out;
    while (d.decode(out) > 0) {
    }
    return out;
}
}

// One step of the heard clock's table: restart (r), follow (f), hold (h) or
// read (q) at a time.
struct ClockStep {
    char op;
    qint64 atMs;
    qint64 heard;   // looks: the frames heard; q: the frame expected
    qint64 limit;
    int rate;
};

class AudioDecoderTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(makeSignal(path("src.wav"), kLeft, kRight, 10));
        const QString src = path("src.wav");
        struct { const char* name; QStringList args; } encodes[] = {
            {"cbr.mp3", {"-c:a", "libmp3lame", "-b:a", "192k"}},
            {"vbr.mp3", {"-c:a", "libmp3lame", "-q:a", "4"}},
            {"a.mp2", {"-c:a", "mp2", "-b:a", "192k"}},
            {"a.wma", {"-c:a", "wmav2", "-b:a", "128k"}},
            {"a.m4a", {"-c:a", "aac", "-b:a", "128k"}},
            {"mono.wav", {"-ac", "1"}},
        };
        for (const auto& e : encodes)
            QVERIFY2(ffmpeg(QStringList{"-i", src} + e.args + QStringList{path(e.name)}), e.name);
        // VBR without a Xing header whose first second is silent: its bit rate
        // at the start says nothing about the rest, so a guessed length is far off.
        QVERIFY(makeSignal(path("vbr_noxing.mp3"), "if(lt(t,2),0,0.4*sin(2*PI*(100*t+150*t*t)))",
                           "if(lt(t,2),0,random(1)*0.5-0.25)", 10,
                           {"-c:a", "libmp3lame", "-q:a", "2", "-write_xing", "0"}));
        QVERIFY(makeSignal(path("rate48k.wav"), kLeft, kRight, 3, {}, 48000));
        TestSupport::writeFile(path("empty.mp3"), {});
        QByteArray junk;
        for (int i = 0; i < 20000; ++i)
            junk.append(char((i * 7919) >> 3));
        TestSupport::writeFile(path("junk.mp3"), junk);
        TestSupport::writeFile(path("text.wav"), QByteArray("not a sound file\r\n").repeated(50));
        QVERIFY(makeSignal(path("minute.mp3"), kLeft, kRight, 60, {"-c:a", "libmp3lame", "-b:a", "128k"}));
        TestSupport::writeFile(path("cut.mp3"), TestSupport::readAll(path("minute.mp3")).left(40000));
        QVERIFY(QDir().mkpath(path("folder.mp3")));
    }

    void lengthIsWhatDecodes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("exactMs");        // the length it must report (-1: near 10 s)
        QTest::addColumn<bool>("frameExact");    // reported frames == decoded frames
        QTest::newRow("wav") << "src.wav" << 10000 << true;
        // A header's count is taken as it is, less the encoder's delay; only
        // its padding at the end (under 30 ms) is left in.
        QTest::newRow("mp3 cbr with header") << "cbr.mp3" << -1 << false;
        QTest::newRow("mp3 vbr with header") << "vbr.mp3" << -1 << false;
        // Without a header the encoder's delay cannot be known: the length is what plays.
        QTest::newRow("mp3 vbr without header") << "vbr_noxing.mp3" << -1 << true;
        QTest::newRow("mp2") << "a.mp2" << -1 << true;
        QTest::newRow("wma") << "a.wma" << -1 << false;
        QTest::newRow("m4a") << "a.m4a" << 10000 << false;
        QTest::newRow("mono wav") << "mono.wav" << 10000 << true;
    }
    void lengthIsWhatDecodes()
    {
        QFETCH(QString, file);
        QFETCH(int, exactMs);
        QFETCH(bool, frameExact);
        AudioDecoder d;
        QVERIFY2(d.open(path(file)), qPrintable(d.errorText()));
        QCOMPARE(d.sampleRate(), 44100);
        if (exactMs >= 0)
            QCOMPARE(d.lengthMs(), qint64(exactMs));
        else
            QVERIFY2(qAbs(d.lengthMs() - 10000) <= 35, qPrintable(QString::number(d.lengthMs())));
        const qint64 announced = d.lengthFrames();
        const qint64 decoded = qint64(decodeAll(d).size() / 2);
        if (frameExact)
            QCOMPARE(decoded, announced);
        else
            QVERIFY(qAbs(decoded - announced) <= d.sampleRate() / 20);
        QVERIFY(d.atEnd());
        // Once the data has ended, its end is the length.
        QCOMPARE(d.lengthFrames(), decoded);
    }

    void seekLandsOnTheFrame_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("slack");   // frames the landing may miss by
        QTest::newRow("wav") << "src.wav" << 0;
        QTest::newRow("mp3") << "cbr.mp3" << 0;
        QTest::newRow("mp3 vbr") << "vbr.mp3" << 0;
        QTest::newRow("mp3 vbr without header") << "vbr_noxing.mp3" << 0;
        QTest::newRow("mp2") << "a.mp2" << 0;
        QTest::newRow("m4a") << "a.m4a" << 0;
        // The WMA decoder's timestamps after a jump are approximate.
        QTest::newRow("wma") << "a.wma" << 4410;
    }
    void seekLandsOnTheFrame()
    {
        QFETCH(QString, file);
        QFETCH(int, slack);
        AudioDecoder d;
        QVERIFY(d.open(path(file)));
        const std::vector<int16_t> all = decodeAll(d);
        for (qint64 target : {qint64(7), qint64(1000), d.lengthFrames() / 3 + 7, d.lengthFrames() * 4 / 5 + 1}) {
            QVERIFY(d.seekToFrame(target));
            QCOMPARE(d.positionFrame(), target);
            std::vector<int16_t> part;
            while (part.size() < 8000 && d.decode(part) > 0) {
            }
            QVERIFY(part.size() >= 8000);
            // Where in the full decode does this stretch fit best?
            qint64 bestOffset = 0;
            double bestError = 1e300;
            int worst = 0;
            for (qint64 off = -slack; off <= slack; ++off) {
                const qint64 at = target + off;
                if (at < 0 || (at + 4000) * 2 > qint64(all.size()))
                    continue;
                double err = 0;
                int w = 0;
                for (int k = 0; k < 4000; ++k) {
                    const int e = std::abs(all[size_t(at + k) * 2] - part[size_t(k) * 2])
                                + std::abs(all[size_t(at + k) * 2 + 1] - part[size_t(k) * 2 + 1]);
                    err += e;
                    w = std::max(w, e);
                }
                if (err < bestError) {
                    bestError = err;
                    bestOffset = off;
                    worst = w;
                }
            }
            QVERIFY2(qAbs(bestOffset) <= slack, qPrintable(QString("target %1 landed %2 off").arg(target).arg(bestOffset)));
            // Lossy decoders may round a little differently after a jump; a
            // frame off, or a frame decoded without its history, is far more.
            if (slack == 0)
                QVERIFY2(worst <= 64, qPrintable(QString("target %1 differs by %2").arg(target).arg(worst)));
        }
        // Back to the start gives the very first frames again.
        QVERIFY(d.seekToFrame(0));
        std::vector<int16_t> head;
        while (head.size() < 2000 && d.decode(head) > 0) {
        }
        int worst = 0;
        for (size_t i = 0; i < 2000; ++i)
            worst = std::max(worst, std::abs(head[i] - all[i]));
        QVERIFY2(worst <= 64, qPrintable(QString::number(worst)));
    }

    void seekBeyondTheEndRestsAtTheEnd()
    {
        AudioDecoder d;
        QVERIFY(d.open(path("cbr.mp3")));
        QVERIFY(d.seekToFrame(d.lengthFrames() + 100000));
        QCOMPARE(d.positionFrame(), d.lengthFrames());
        std::vector<int16_t> rest;
        QCOMPARE(d.decode(rest), 0);
        QVERIFY(d.atEnd());
    }

    void lengthBecomesTheDataAtItsEnd()
    {
        // A minute announced by the header, about 2.5 s of it in the file.
        AudioDecoder d;
        QVERIFY(d.open(path("cut.mp3")));
        QVERIFY2(d.lengthMs() > 50000, qPrintable(QString::number(d.lengthMs())));
        const qint64 decoded = qint64(decodeAll(d).size() / 2);
        QCOMPARE(d.lengthFrames(), decoded);
        QVERIFY2(d.lengthMs() > 1500 && d.lengthMs() < 3500, qPrintable(QString::number(d.lengthMs())));
        // Positions beyond the real end now rest at it.
        QVERIFY(d.seekToFrame(d.sampleRate() * 30));
        QCOMPARE(d.positionFrame(), decoded);
        std::vector<int16_t> rest;
        QCOMPARE(d.decode(rest), 0);
    }

    void keepsTheFileRateAndStereo()
    {
        AudioDecoder d;
        QVERIFY(d.open(path("rate48k.wav")));
        QCOMPARE(d.sampleRate(), 48000);
        QCOMPARE(d.lengthMs(), qint64(3000));
        QCOMPARE(d.lengthFrames(), qint64(144000));
    }

    void monoPlaysAtFullLevelOnBothSides()
    {
        AudioDecoder stereo, mono;
        QVERIFY(stereo.open(path("src.wav")));
        QVERIFY(mono.open(path("mono.wav")));
        const auto s = decodeAll(stereo);
        const auto m = decodeAll(mono);
        QCOMPARE(m.size(), s.size());
        // ffmpeg's downmix is (L+R)/2; played on both sides without the 3 dB loss.
        int worst = 0;
        for (size_t i = 0; i < m.size(); i += 2) {
            QCOMPARE(m[i], m[i + 1]);
            worst = std::max(worst, std::abs(m[i] - (s[i] + s[i + 1]) / 2));
        }
        QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
    }

    void badFilesDoNotOpen_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("zero bytes") << "empty.mp3";
        QTest::newRow("junk named mp3") << "junk.mp3";
        QTest::newRow("text named wav") << "text.wav";
        QTest::newRow("missing") << "no-such-file.mp3";
        QTest::newRow("folder named mp3") << "folder.mp3";
    }
    void badFilesDoNotOpen()
    {
        QFETCH(QString, file);
        AudioDecoder d;
        QVERIFY(!d.open(path(file)));
        QVERIFY(!d.isOpen());
        QVERIFY(!d.errorText().isEmpty());
        QCOMPARE(d.lengthMs(), qint64(0));
        std::vector<int16_t> out;
        QCOMPARE(d.decode(out), 0);
        QVERIFY(!d.seekToFrame(10));
    }

    void gainScalesEachSide_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<int>("expectLeft");
        QTest::addColumn<int>("expectRight");
        QTest::newRow("unity") << 65535 << 65535 << false << 20000 << -12000;
        QTest::newRow("half") << 32768 << 32768 << false << 10000 << -6000;
        QTest::newRow("full left") << 65535 << 0 << false << 20000 << 0;
        QTest::newRow("full right") << 0 << 65535 << false << 0 << -12000;
        QTest::newRow("muted") << 65535 << 65535 << true << 0 << 0;
    }
    void gainScalesEachSide()
    {
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(bool, muted);
        QFETCH(int, expectLeft);
        QFETCH(int, expectRight);
        OutputGain::setWaveOutVolume(quint32(left) | quint32(right) << 16);
        OutputGain::setSessionMuted(muted);
        QCOMPARE(OutputGain::left(), quint16(left));
        QCOMPARE(OutputGain::right(), quint16(right));
        const int16_t in[4] = {20000, -12000, 20000, -12000};
        int16_t out[4] = {};
        OutputGain::apply(in, out, 2);
        QVERIFY(qAbs(out[0] - expectLeft) <= 1);
        QVERIFY(qAbs(out[1] - expectRight) <= 1);
        QCOMPARE(out[2], out[0]);
        OutputGain::setWaveOutVolume(0xFFFFFFFF);
        OutputGain::setSessionMuted(false);
    }

    // The heard frame between looks at the sink: steps of restart (r),
    // follow (f), hold (h) and reading (q), times in ms, 1,000 frames a second.
    void heardClockRunsOnBetweenLooks_data()
    {
        QTest::addColumn<QList<ClockStep>>("steps");
        QTest::newRow("runs at the rate") << QList<ClockStep>{{'r', 0, 1000, 99999, 1000}, {'q', 500, 1500, 0, 0}};
        QTest::newRow("stops at what was written")
            << QList<ClockStep>{{'r', 0, 1000, 1200, 1000}, {'q', 1000, 1200, 0, 0}, {'q', 5000, 1200, 0, 0}};
        QTest::newRow("a look behind the clock: it waits")
            << QList<ClockStep>{{'r', 0, 1000, 99999, 1000}, {'q', 1000, 2000, 0, 0}, {'f', 1000, 1900, 99999, 1000},
                           {'q', 1000, 2000, 0, 0}, {'q', 1200, 2100, 0, 0}};
        QTest::newRow("a look ahead of the clock: it jumps")
            << QList<ClockStep>{{'r', 0, 1000, 99999, 1000}, {'f', 100, 1300, 99999, 1000}, {'q', 200, 1400, 0, 0}};
        QTest::newRow("a new stream starts anew")
            << QList<ClockStep>{{'r', 0, 1000, 99999, 1000}, {'q', 1000, 2000, 0, 0}, {'r', 1000, 500, 99999, 1000},
                           {'q', 1000, 500, 0, 0}};
        QTest::newRow("held while paused, on again after")
            << QList<ClockStep>{{'r', 0, 1000, 99999, 1000}, {'h', 300, 0, 0, 0},    {'q', 5000, 1300, 0, 0},
                           {'f', 5000, 1290, 99999, 1000}, {'q', 5000, 1300, 0, 0}, {'q', 5100, 1390, 0, 0}};
        QTest::newRow("no rate stands still") << QList<ClockStep>{{'r', 0, 700, 99999, 0}, {'q', 3000, 700, 0, 0}};
    }
    void heardClockRunsOnBetweenLooks()
    {
        QFETCH(QList<ClockStep>, steps);
        HeardClock clock;
        for (const ClockStep& s : steps) {
            const qint64 ns = s.atMs * 1000000;
            const HeardClock::Look look{ns, s.heard, s.limit, s.rate};
            switch (s.op) {
            case 'r': clock.restart(look); break;
            case 'f': clock.follow(look); break;
            case 'h': clock.hold(ns); break;
            default: QCOMPARE(clock.heardAt(ns), s.heard); break;
            }
        }
    }

    void peaksAreTakenAtTheHeardFrame()
    {
        // 1,000 silent frames, then a block at half level on the left.
        std::vector<int16_t> buf(2 * 2000, 0);
        for (int i = 1000; i < 2000; ++i)
            buf[size_t(i) * 2] = 16384;
        PeakTracker t;
        t.add(buf.data(), 2000, 5000);   // written after 5,000 earlier frames
        QCOMPARE(t.levelBefore(5000 + 700, 300).left, 0.0f);   // still silent when heard
        QCOMPARE(t.levelBefore(5000 + 1100, 300).left, 0.5f);
        QCOMPARE(t.levelBefore(5000 + 1100, 300).right, 0.0f);
        // Blocks left behind the window are forgotten.
        QCOMPARE(t.levelBefore(5000 + 2000 + 600, 300).left, 0.0f);
        QVERIFY(t.blockCount() == 0);
    }
};

MELODECK_TEST_MAIN(AudioDecoderTest)
#include "tst_audiodecoder.moc"
