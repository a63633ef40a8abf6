#include "platform/core/OutputGain.h"
#include "platform/audio/PeakLevels.h"
#include "platform/audio/EnginePlayerDevice.h"
#include "platform/audio/SoundDevice.h"
#include "support/AudioFixtures.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace AudioFixtures;

namespace {
constexpr int kWaitMs = 20000;
// levels.wav: one silent second, then left at half level and right at a
// quarter until 4 s, then left at an eighth (right unchanged) until 8 s.
const QString kLevelsLeft = QStringLiteral("if(lt(t,1),0,if(lt(t,4),0.5,0.125))*sin(2*PI*440*t)");
const QString kLevelsRight = QStringLiteral("if(lt(t,1),0,0.25)*sin(2*PI*660*t)");
constexpr int kHalf = 16384, kQuarter = 8192, kEighth = 4096;
constexpr int kSilent = 40;   // what counts as nothing heard

bool near(int measured, int expected)
{
    return qAbs(measured - expected) <= qMax(60, expected / 50);   // 2 %
}

void waitMs(int ms)
{
    QTest::qWait(ms);
}

// Frees whoever opens the FIFO for reading (by opening and closing its
// writing end, so the reader sees an empty file) and counts how often that
// happened: a reader blocked in open() would otherwise never return.
class FifoWatch {
public:
    explicit FifoWatch(const QString& fifo) : m_path(QFile::encodeName(fifo))
    {
        m_thread = std::thread([this] {
            while (!m_stop) {
                const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ++m_readers;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~FifoWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    int readers() const { return m_readers; }

private:
    QByteArray m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_readers{0};
    std::thread m_thread;
};

// The device's commands return at once; these checks read the device right
// after a command, so here each command waits until the engine carried it out.
class WaitingDevice : public EnginePlayerDevice {
public:
    void open(const QString& path) override { EnginePlayerDevice::open(path); settle(); }
    void close() override { EnginePlayerDevice::close(); settle(); }
    void play() override { EnginePlayerDevice::play(); settle(); }
    void pause() override { EnginePlayerDevice::pause(); settle(); }
    void resume() override { EnginePlayerDevice::resume(); settle(); }
    void stop() override { EnginePlayerDevice::stop(); settle(); }
    void seekTo(qint32 ms) override { EnginePlayerDevice::seekTo(ms); settle(); }
    void seekToStart() override { EnginePlayerDevice::seekToStart(); settle(); }
    void setRepeat(bool repeat) override { EnginePlayerDevice::setRepeat(repeat); settle(); }
    QString error() const override
    {
        // The open's answer comes back through the event loop.
        QCoreApplication::sendPostedEvents(const_cast<WaitingDevice*>(this));
        return EnginePlayerDevice::error();
    }

private:
    void settle()
    {
        waitForCommands();
        QCoreApplication::sendPostedEvents(this);
    }
};

// Plays the open song to its end; false when it does not end in time.
bool playToTheEnd(WaitingDevice& dev, int timeoutMs)
{
    dev.play();
    QElapsedTimer guard;
    guard.start();
    while (dev.mode() == PlayerDevice::Playing && guard.elapsed() < timeoutMs)
        QTest::qWait(20);
    return dev.mode() != PlayerDevice::Playing;
}

// An MPEG audio file whose first frame carries a VBRI header announcing
// `frames` frames (that first frame is the header's and plays no sound).
QByteArray withVbriHeader(QByteArray mp3, quint32 frames)
{
    const qsizetype first = mp3.indexOf(QByteArray("\xFF\xFB", 2));
    if (first < 0)
        return {};
    QByteArray tag("VBRI");
    auto be16 = [&](quint16 v) { tag.append(char(v >> 8)).append(char(v)); };
    auto be32 = [&](quint32 v) { be16(quint16(v >> 16)); be16(quint16(v)); };
    be16(1);                        // version
    be16(0);                        // delay
    be16(75);                       // quality
    be32(quint32(mp3.size() - first));   // bytes
    be32(frames);
    be16(0);                        // no table of contents
    be16(1);
    be16(2);
    be16(1);
    // Always 32 bytes after the 4-byte frame header.
    const qsizetype at = first + 4 + 32;
    mp3.replace(at, tag.size(), tag);
    return mp3;
}
}

class PlayerDeviceTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Plays levels.wav from 1.5 s for about a second while recording.
    Levels playAndRecord(WaitingDevice& dev)
    {
        dev.open(path("levels.wav"));
        dev.seekTo(1500);
        Recorder rec;
        if (!rec.start())
            return {};
        dev.play();
        waitMs(900);
        dev.stop();
        waitMs(250);
        return measure(rec.stop());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(makeSignal(path("levels.wav"), kLevelsLeft, kLevelsRight, 8));
        QVERIFY(makeSignal(path("short.mp3"), "0.5*sin(2*PI*440*t)", "0.25*sin(2*PI*660*t)", 1.2,
                           {"-c:a", "libmp3lame", "-b:a", "128k"}));
        TestSupport::writeFile(path("empty.mp3"), {});
        QByteArray junk;
        for (int i = 0; i < 30000; ++i)
            junk.append(char((i * 2654435761u) >> 24));
        TestSupport::writeFile(path("corrupt.mp3"), junk);

        // Songs whose header promises far more than the file holds: the
        // first 2.5 s or so of a minute, cut off.
        const QString tone = QStringLiteral("0.4*sin(2*PI*440*t)");
        QVERIFY(makeSignal(path("min_cbr.mp3"), tone, tone, 60, {"-c:a", "libmp3lame", "-b:a", "128k"}));
        QVERIFY(makeSignal(path("min_vbr.mp3"), tone, tone, 60, {"-c:a", "libmp3lame", "-q:a", "4"}));
        QVERIFY(makeSignal(path("min_plain.mp3"), tone, tone, 60,
                           {"-c:a", "libmp3lame", "-b:a", "128k", "-write_xing", "0"}));
        QVERIFY(makeSignal(path("min.wma"), tone, tone, 60, {"-c:a", "wmav2", "-b:a", "128k"}));
        TestSupport::writeFile(path("cut_cbr.mp3"), TestSupport::readAll(path("min_cbr.mp3")).left(40000));
        const QByteArray vbr = TestSupport::readAll(path("min_vbr.mp3"));
        const qint64 vbrBytesPerSecond = vbr.size() / 60;
        TestSupport::writeFile(path("cut_vbr.mp3"), vbr.left(vbrBytesPerSecond * 5 / 2));
        TestSupport::writeFile(path("cut_vbri.mp3"), withVbriHeader(TestSupport::readAll(path("min_plain.mp3")), 12000).left(40000));
        TestSupport::writeFile(path("cut.wma"), TestSupport::readAll(path("min.wma")).left(50000));

        // Things with a song's name that are no regular file.
        QVERIFY(::mkfifo(QFile::encodeName(path("fifo.mp3")).constData(), 0600) == 0);
        QVERIFY(QFile::link(path("fifo.mp3"), path("fifolink.wav")));
        QVERIFY(QDir().mkpath(path("folder.mp3")));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path("zero.wav")));
    }

    void init()
    {
        OutputGain::setWaveOutVolume(0xFFFFFFFF);
        OutputGain::setSessionMuted(false);
    }

    void withoutDeviceNothingHappens()
    {
        WaitingDevice dev;
        QVERIFY(!dev.exists());
        dev.open(path("levels.wav"));
        dev.play();
        QCOMPARE(dev.mode(), int(PlayerDevice::NotReady));
        QCOMPARE(dev.length(), 0);
        QCOMPARE(dev.position(), 0);
    }

    void modesFollowTheCommands()
    {
        WaitingDevice dev;
        QVERIFY(dev.create());
        QCOMPARE(dev.mode(), int(PlayerDevice::NotReady));
        dev.open(path("levels.wav"));
        QCOMPARE(dev.length(), 8000);
        QCOMPARE(dev.mode(), int(PlayerDevice::Stopped));
        QCOMPARE(dev.position(), 0);
        dev.seekTo(2500);
        QCOMPARE(dev.position(), 2500);
        dev.seekTo(99999);   // beyond the end rests at the end
        QCOMPARE(dev.position(), 8000);
        dev.seekToStart();
        QCOMPARE(dev.position(), 0);
        MELODECK_NEED_SOUND();
        dev.play();
        QCOMPARE(dev.mode(), int(PlayerDevice::Playing));
        dev.pause();
        QCOMPARE(dev.mode(), int(PlayerDevice::Paused));
        dev.resume();
        QCOMPARE(dev.mode(), int(PlayerDevice::Playing));
        dev.seekTo(3000);   // a jump stops a playing song there
        QCOMPARE(dev.mode(), int(PlayerDevice::Stopped));
        QCOMPARE(dev.position(), 3000);
        dev.play();
        QCOMPARE(dev.mode(), int(PlayerDevice::Playing));
        dev.stop();
        QCOMPARE(dev.mode(), int(PlayerDevice::Stopped));
        QVERIFY(dev.position() >= 3000);
        dev.close();
        QCOMPARE(dev.mode(), int(PlayerDevice::NotReady));
        QCOMPARE(dev.length(), 0);
    }

    // Commands return at once; the answers come back as events.
    void openEndAndFailureArriveAsEvents()
    {
        EnginePlayerDevice dev;
        QVERIFY(dev.create());
        QSignalSpy opened(&dev, &PlayerDevice::opened);
        QSignalSpy failed(&dev, &PlayerDevice::openFailed);
        QSignalSpy ended(&dev, &PlayerDevice::ended);
        dev.open(path("short.mp3"));
        dev.seekTo(900);
        dev.play();
        QVERIFY(opened.wait(kWaitMs));
        QCOMPARE(opened.first().at(0).toString(), path("short.mp3"));
        const qint32 length = opened.first().at(1).toInt();
        QVERIFY2(length > 1000, qPrintable(QString::number(length)));
        QVERIFY(ended.wait(kWaitMs));
        QCOMPARE(ended.size(), 1);
        QCOMPARE(failed.size(), 0);

        // Only the answer to the last open counts: the first is dropped.
        opened.clear();
        dev.open(path("short.mp3"));
        dev.open(path("missing.mp3"));
        QVERIFY(failed.wait(kWaitMs));
        QCOMPARE(failed.first().at(0).toString(), path("missing.mp3"));
        QVERIFY(!failed.first().at(1).toString().isEmpty());
        QCOMPARE(opened.size(), 0);

        // A song stopped before its end sends no end, even one heard to the
        // end just before the stop reached the engine.
        ended.clear();
        dev.open(path("short.mp3"));
        dev.seekTo(qMax(0, length - 30));
        dev.play();
        dev.stop();
        dev.close();
        dev.waitForCommands();
        QTest::qWait(300);
        QCOMPARE(ended.size(), 0);
    }

    void badFilesFailToOpen_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("corrupt mp3") << "corrupt.mp3";
        QTest::newRow("zero bytes") << "empty.mp3";
        QTest::newRow("missing") << "gone.mp3";
    }
    void badFilesFailToOpen()
    {
        QFETCH(QString, file);
        WaitingDevice dev;
        QVERIFY(dev.create());
        dev.open(path("levels.wav"));
        dev.open(path(file));   // replaces the song that was open
        QVERIFY(dev.length() <= 5);
        QCOMPARE(dev.mode(), int(PlayerDevice::NotReady));
        QVERIFY(!dev.error().isEmpty());
        dev.play();
        dev.seekTo(100);
        QCOMPARE(dev.mode(), int(PlayerDevice::NotReady));
        QCOMPARE(dev.position(), 0);
        // The device still plays the next good song.
        dev.open(path("levels.wav"));
        QCOMPARE(dev.length(), 8000);
        QVERIFY(dev.error().isEmpty());
    }

    void everySongEndsAtItsLastFrame_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("frames");    // made with exactly this many (0: the encoder's own)
        QTest::addColumn<int>("rate");
        QTest::addColumn<QStringList>("encode");
        const QStringList none;
        // 88,200 frames last a whole number of microseconds at 44.1 kHz; the others do not.
        QTest::newRow("wav 88,200 frames") << "f88200.wav" << qint64(88200) << 44100 << none;
        QTest::newRow("wav 88,201 frames") << "f88201.wav" << qint64(88201) << 44100 << none;
        QTest::newRow("wav 48 kHz 96,007 frames") << "f96007.wav" << qint64(96007) << 48000 << none;
        QTest::newRow("wav 22,050 Hz 33,333 frames") << "f33333.wav" << qint64(33333) << 22050 << none;
        QTest::newRow("mp3 libmp3lame 2 s") << "lame.mp3" << qint64(88200) << 44100
                                            << QStringList{"-c:a", "libmp3lame", "-b:a", "128k"};
        QTest::newRow("mp3 libmp3lame vbr") << "lamevbr.mp3" << qint64(70001) << 44100
                                            << QStringList{"-c:a", "libmp3lame", "-q:a", "5"};
        QTest::newRow("m4a aac") << "aac.m4a" << qint64(88200) << 44100 << QStringList{"-c:a", "aac", "-b:a", "128k"};
        QTest::newRow("wma wmav2") << "wmav2.wma" << qint64(88200) << 44100 << QStringList{"-c:a", "wmav2", "-b:a", "128k"};
        QTest::newRow("mp2") << "layer2.mp2" << qint64(88200) << 44100 << QStringList{"-c:a", "mp2", "-b:a", "192k"};
    }
    void everySongEndsAtItsLastFrame()
    {
        MELODECK_NEED_SOUND();
        QFETCH(QString, file);
        QFETCH(qint64, frames);
        QFETCH(int, rate);
        QFETCH(QStringList, encode);
        QVERIFY(makeFrames(path(file), frames, rate, encode));
        WaitingDevice dev;
        QVERIFY(dev.create());
        dev.open(path(file));
        QVERIFY2(dev.error().isEmpty(), qPrintable(dev.error()));
        QVERIFY(dev.length() > 500);
        QVERIFY2(playToTheEnd(dev, dev.length() + 15000),
                 qPrintable(QStringLiteral("still playing at %1 of %2 ms").arg(dev.position()).arg(dev.length())));
        QCOMPARE(dev.mode(), int(PlayerDevice::Stopped));
        QCOMPARE(dev.position(), dev.length());
        // The length is what was played: the frames made, give or take an encoder's frame.
        const qint64 madeMs = frames * 1000 / rate;
        QVERIFY2(qAbs(dev.length() - madeMs) <= 50,
                 qPrintable(QStringLiteral("length %1 ms, made %2 ms").arg(dev.length()).arg(madeMs)));
    }

    void shortDataEndsTheSongAndCorrectsTheLength_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("announcedAtLeast");   // ms the header promises
        QTest::newRow("mp3 cbr, Info header of 60 s") << "cut_cbr.mp3" << 50000;
        QTest::newRow("mp3 vbr, Xing header of 60 s") << "cut_vbr.mp3" << 50000;
        QTest::newRow("mp3, VBRI header of minutes") << "cut_vbri.mp3" << 100000;
        QTest::newRow("wma cut short") << "cut.wma" << 0;
    }
    void shortDataEndsTheSongAndCorrectsTheLength()
    {
        MELODECK_NEED_SOUND();
        QFETCH(QString, file);
        QFETCH(int, announcedAtLeast);
        WaitingDevice dev;
        QVERIFY(dev.create());
        dev.open(path(file));
        QVERIFY2(dev.error().isEmpty(), qPrintable(dev.error()));
        const qint32 announced = dev.length();
        QVERIFY2(announced >= announcedAtLeast, qPrintable(QString::number(announced)));
        QVERIFY2(playToTheEnd(dev, 30000),
                 qPrintable(QStringLiteral("still playing at %1 of %2 ms").arg(dev.position()).arg(dev.length())));
        QCOMPARE(dev.mode(), int(PlayerDevice::Stopped));
        // About 2.5 s of sound is in each file: that is the song's length now.
        QVERIFY2(dev.length() > 1500 && dev.length() < 3500, qPrintable(QString::number(dev.length())));
        QCOMPARE(dev.position(), dev.length());
        // Play again from the start: the end comes at the same place.
        dev.seekToStart();
        const qint32 corrected = dev.length();
        QVERIFY(playToTheEnd(dev, 30000));
        QCOMPARE(dev.length(), corrected);
        QCOMPARE(dev.position(), corrected);
    }

    void nonRegularFilesAreNeverOpened_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("fifo");   // the FIFO behind the name, if any
        QTest::newRow("fifo named mp3") << "fifo.mp3" << "fifo.mp3";
        QTest::newRow("link to a fifo") << "fifolink.wav" << "fifo.mp3";
        QTest::newRow("folder named mp3") << "folder.mp3" << QString();
        QTest::newRow("link to a character device") << "zero.wav" << QString();
    }
    void nonRegularFilesAreNeverOpened()
    {
        QFETCH(QString, file);
        QFETCH(QString, fifo);
        std::unique_ptr<FifoWatch> watch;
        if (!fifo.isEmpty())
            watch = std::make_unique<FifoWatch>(path(fifo));
        WaitingDevice dev;
        QVERIFY(dev.create());
        dev.open(path("levels.wav"));
        dev.open(path(file));
        QCOMPARE(dev.mode(), int(PlayerDevice::NotReady));
        QCOMPARE(dev.length(), 0);
        QVERIFY(!dev.error().isEmpty());
        dev.play();
        QCOMPARE(dev.mode(), int(PlayerDevice::NotReady));
        if (watch)
            QVERIFY2(watch->readers() == 0, "the FIFO was opened");
        // A regular file after it opens as ever.
        dev.open(path("levels.wav"));
        QCOMPARE(dev.length(), 8000);
    }

    void whatIsHeardFollowsVolumeBalanceAndMute_data()
    {
        QTest::addColumn<quint32>("waveOut");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::newRow("full") << 0xFFFFFFFFu << false << kHalf << kQuarter;
        QTest::newRow("half volume") << 0x80008000u << false << kHalf / 2 << kQuarter / 2;
        QTest::newRow("balance full left") << 0x0000FFFFu << false << kHalf << 0;
        QTest::newRow("balance full right") << 0xFFFF0000u << false << 0 << kQuarter;
        QTest::newRow("session mute") << 0xFFFFFFFFu << true << 0 << 0;
        QTest::newRow("volume zero") << 0u << false << 0 << 0;
    }
    void whatIsHeardFollowsVolumeBalanceAndMute()
    {
        MELODECK_NEED_SOUND();
        QFETCH(quint32, waveOut);
        QFETCH(bool, muted);
        QFETCH(int, left);
        QFETCH(int, right);
        OutputGain::setWaveOutVolume(waveOut);
        OutputGain::setSessionMuted(muted);
        WaitingDevice dev;
        QVERIFY(dev.create());
        const Levels heard = playAndRecord(dev);
        QVERIFY(heard.frames > 44100 / 2);
        const QString got = QStringLiteral("heard L %1 R %2").arg(heard.left).arg(heard.right);
        QVERIFY2(left ? near(heard.left, left) : heard.left <= kSilent, qPrintable(got));
        QVERIFY2(right ? near(heard.right, right) : heard.right <= kSilent, qPrintable(got));
    }

    void pauseIsSilentAndKeepsThePosition()
    {
        MELODECK_NEED_SOUND();
        WaitingDevice dev;
        QVERIFY(dev.create());
        dev.open(path("levels.wav"));
        dev.seekTo(1500);
        dev.play();
        QTRY_VERIFY_WITH_TIMEOUT(dev.position() > 1800, 10000);
        dev.pause();
        waitMs(300);   // what was in flight when the pause came
        const qint32 pausedAt = dev.position();
        QVERIFY(pausedAt > 1800 && pausedAt < 4000);
        Recorder rec;
        QVERIFY(rec.start());
        waitMs(800);
        const Levels during = measure(rec.stop());
        QVERIFY2(during.left <= kSilent && during.right <= kSilent,
                 qPrintable(QStringLiteral("heard L %1 R %2 while paused").arg(during.left).arg(during.right)));
        QCOMPARE(dev.position(), pausedAt);
        QCOMPARE(dev.mode(), int(PlayerDevice::Paused));
        // Resume goes on from the same place.
        Recorder again;
        QVERIFY(again.start());
        dev.resume();
        QTRY_VERIFY_WITH_TIMEOUT(dev.position() > pausedAt + 300, 10000);
        const qint32 resumedAt = dev.position();
        dev.stop();
        const Levels after = measure(again.stop());
        QVERIFY(resumedAt < pausedAt + 2000);
        QVERIFY2(near(after.left, kHalf), qPrintable(QString::number(after.left)));
    }

    // Pause and Stop silence the sink at once: what the sink still holds is
    // not played out. The bound is generous; what was written ahead is more.
    void pauseAndStopSilenceAtOnce_data()
    {
        QTest::addColumn<bool>("pause");
        QTest::newRow("pause") << true;
        QTest::newRow("stop") << false;
    }
    void pauseAndStopSilenceAtOnce()
    {
        MELODECK_NEED_SOUND();
        QFETCH(bool, pause);
        WaitingDevice dev;
        QVERIFY(dev.create());
        dev.open(path("levels.wav"));
        dev.seekTo(1500);
        Recorder rec;
        QVERIFY(rec.start());
        dev.play();
        QTRY_VERIFY_WITH_TIMEOUT(dev.position() > 2000, 10000);
        const qint64 at = rec.mark();
        if (pause)
            dev.pause();
        else
            dev.stop();
        waitMs(800);
        const QByteArray raw = rec.stop();
        const auto* s = reinterpret_cast<const int16_t*>(raw.constData());
        const qint64 frames = raw.size() / 4;
        qint64 lastLoud = -1;
        bool loudBefore = false;
        for (qint64 i = 0; i < frames; ++i) {
            if (std::abs(int(s[2 * i])) > kEighth) {
                lastLoud = i;
                loudBefore |= i < at;
            }
        }
        QVERIFY2(loudBefore, "nothing heard before the command");
        QVERIFY2(frames > at + 44100 / 2, "too little recorded after the command");
        const qint64 tailMs = std::max<qint64>(0, lastLoud - at) * 1000 / 44100;
        QVERIFY2(tailMs <= 120, qPrintable(QStringLiteral("heard %1 ms after the command").arg(tailMs)));
    }

    void seekLandsWhereAsked()
    {
        MELODECK_NEED_SOUND();
        WaitingDevice dev;
        QVERIFY(dev.create());
        dev.open(path("levels.wav"));
        dev.seekTo(1500);
        dev.play();
        QTRY_VERIFY_WITH_TIMEOUT(dev.position() > 1700, 10000);
        // Into the quieter part: nothing of the louder one may follow.
        dev.seekTo(5000);
        QCOMPARE(dev.position(), 5000);
        Recorder rec;
        QVERIFY(rec.start());
        dev.play();
        QTRY_VERIFY_WITH_TIMEOUT(dev.position() > 5600, 10000);
        const qint32 pos = dev.position();
        dev.stop();
        const Levels heard = measure(rec.stop());
        QVERIFY(pos < 7000);
        QVERIFY2(near(heard.left, kEighth) && near(heard.right, kQuarter),
                 qPrintable(QStringLiteral("heard L %1 R %2").arg(heard.left).arg(heard.right)));
    }

    void songEndsWhenItsLastSampleWasHeard()
    {
        MELODECK_NEED_SOUND();
        WaitingDevice dev;
        QVERIFY(dev.create());
        dev.open(path("short.mp3"));
        const qint32 length = dev.length();
        QVERIFY2(length >= 1200 && length < 1240, qPrintable(QString::number(length)));   // the encoder's padding stays in
        Recorder rec;
        QVERIFY(rec.start());
        dev.play();
        // Until the end the position stays short of the length: the end is
        // what ends a song, and it is reported once.
        qint32 last = 0;
        bool backwards = false, earlyEnd = false;
        while (dev.mode() == PlayerDevice::Playing) {
            const qint32 p = dev.position();
            backwards |= p < last;
            last = p;
            earlyEnd |= p >= length && dev.mode() == PlayerDevice::Playing;
            waitMs(5);
        }
        const QByteArray raw = rec.stop();
        QVERIFY(!backwards);
        QVERIFY(!earlyEnd);
        QCOMPARE(dev.mode(), int(PlayerDevice::Stopped));
        // The encoder's padding is not played: the end of the data is the length.
        QVERIFY2(dev.length() >= 1200 && dev.length() <= length, qPrintable(QString::number(dev.length())));
        QCOMPARE(dev.position(), dev.length());
        // All of it was heard: about 1.2 s of sound in the recording.
        const auto* s = reinterpret_cast<const int16_t*>(raw.constData());
        qint64 loud = 0;
        for (qint64 i = 0; i < raw.size() / 4; ++i)
            loud += std::abs(int(s[2 * i])) > 2000 ? 1 : 0;
        QVERIFY2(loud > 44100 * 11 / 10 * 6 / 10, qPrintable(QString::number(loud)));   // sine is above 2000 60% of the time
        // Play at the end is an end again, at once.
        dev.play();
        QCOMPARE(dev.mode(), int(PlayerDevice::Stopped));
        QCOMPARE(dev.position(), dev.length());
    }

    void repeatGoesOnFromTheStart()
    {
        MELODECK_NEED_SOUND();
        WaitingDevice dev;
        QVERIFY(dev.create());
        dev.open(path("short.mp3"));
        dev.setRepeat(true);
        dev.seekTo(900);
        dev.play();
        QTRY_VERIFY_WITH_TIMEOUT(dev.position() > 1000, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(dev.position() < 500, 10000);
        QCOMPARE(dev.mode(), int(PlayerDevice::Playing));
        dev.stop();
    }

    void peaksFollowWhatIsHeard()
    {
        MELODECK_NEED_SOUND();
        // The levels are those of the song, whatever the volume, balance or mute.
        OutputGain::setWaveOutVolume(0x00004000u);
        OutputGain::setSessionMuted(true);
        WaitingDevice dev;
        QVERIFY(dev.create());
        dev.open(path("levels.wav"));
        QCOMPARE(dev.peaks().left, 0.0f);
        dev.play();
        struct Poll { qint32 pos; float l, r; };
        QList<Poll> polls;
        while (dev.position() < 2000 && dev.mode() == PlayerDevice::Playing) {
            const qint32 pos = dev.position();
            const PlayerDevice::Levels lv = dev.peaks();
            polls.append({pos, lv.left, lv.right});
            waitMs(10);
        }
        const PeakTracker::Level global = PeakLevels::current().level;
        QVERIFY(global.left >= dev.peaks().left - 0.01f);
        dev.pause();
        QCOMPARE(dev.peaks().left, 0.0f);   // nothing plays
        dev.stop();
        QCOMPARE(dev.peaks().right, 0.0f);
        int silent = 0, loud = 0;
        for (const Poll& p : std::as_const(polls)) {
            // Written 100+ ms ahead of what is heard, a level taken when writing would show here.
            if (p.pos > 100 && p.pos < 950) {
                QVERIFY2(p.l == 0.0f && p.r == 0.0f,
                         qPrintable(QStringLiteral("at %1 ms: %2 / %3").arg(p.pos).arg(p.l).arg(p.r)));
                ++silent;
            }
            if (p.pos > 1100) {
                QVERIFY2(qAbs(p.l - 0.5f) < 0.02f && qAbs(p.r - 0.25f) < 0.02f,
                         qPrintable(QStringLiteral("at %1 ms: %2 / %3").arg(p.pos).arg(p.l).arg(p.r)));
                ++loud;
            }
        }
        QVERIFY(silent > 10);
        QVERIFY(loud > 10);
    }

    void sessionTakesTheHighestOfEveryEngine_data()
    {
        QTest::addColumn<QList<float>>("engines");   // left, right, channels for each
        QTest::addColumn<QList<float>>("session");
        QTest::newRow("none") << QList<float>{} << QList<float>{0, 0, 0};
        QTest::newRow("one") << QList<float>{0.5f, 0.25f, 2} << QList<float>{0.5f, 0.25f, 2};
        QTest::newRow("each channel on its own") << QList<float>{0.5f, 0.1f, 2, 0.2f, 0.75f, 1}
                                                 << QList<float>{0.5f, 0.75f, 2};
        QTest::newRow("an idle engine adds nothing") << QList<float>{0, 0, 0, 0.3f, 0.4f, 6}
                                                     << QList<float>{0.3f, 0.4f, 6};
        QTest::newRow("the most channels open") << QList<float>{0, 0, 6, 0.9f, 0.9f, 2}
                                                << QList<float>{0.9f, 0.9f, 6};
    }

    void sessionTakesTheHighestOfEveryEngine()
    {
        QFETCH(QList<float>, engines);
        QFETCH(QList<float>, session);
        QList<EngineStatus::Reading> readings;
        for (qsizetype i = 0; i + 2 < engines.size(); i += 3)
            readings.append({{engines[i], engines[i + 1]}, int(engines[i + 2])});
        const EngineStatus::Reading r = PeakLevels::combine(readings.constData(), readings.size());
        QCOMPARE(r.level.left, session[0]);
        QCOMPARE(r.level.right, session[1]);
        QCOMPARE(r.channels, int(session[2]));
    }

    void channelCountFollowsTheOpenFile_data()
    {
        QTest::addColumn<int>("channels");
        for (int n : {1, 2, 6})
            QTest::addRow("%d", n) << n;
    }

    void channelCountFollowsTheOpenFile()
    {
        MELODECK_NEED_SOUND();
        QFETCH(int, channels);
        const QString file = path(QStringLiteral("ch%1.wav").arg(channels));
        QVERIFY(AudioFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=1", "-ac",
                                       QString::number(channels), file}));
        WaitingDevice player;
        WaitingDevice other;   // the editor's device, say
        QVERIFY(player.create());
        QVERIFY(other.create());
        QCOMPARE(player.sessionLevels().channels, 0u);
        player.open(file);
        QCOMPARE(player.peaks().channels, unsigned(channels));
        QCOMPARE(other.peaks().channels, 0u);
        // Every device of the program reads the same session.
        QCOMPARE(player.sessionLevels().channels, unsigned(channels));
        QCOMPARE(other.sessionLevels().channels, unsigned(channels));
        player.close();
        QCOMPARE(player.peaks().channels, 0u);
        QCOMPARE(other.sessionLevels().channels, 0u);
    }

    void noSoundServerMeansNoDevice()
    {
        if (qEnvironmentVariableIsSet("MELODECK_CHILD_NO_SERVER")) {
            // The child: the sound server is out of reach.
            QVERIFY(!SoundDevice::available());
            WaitingDevice dev;
            QVERIFY(dev.create());
            dev.open(path("levels.wav"));
            dev.play();   // must neither crash nor hang
            QVERIFY(dev.mode() != PlayerDevice::Playing);
            return;
        }
        int exitCode = -1;
        const QByteArray out = TestSupport::runWithoutSoundServer(
            QStringLiteral("noSoundServerMeansNoDevice"), m_dir.path(), 60000, &exitCode);
        QVERIFY2(exitCode == 0, out.constData());
        QVERIFY2(out.contains("PASS   : PlayerDeviceTest::noSoundServerMeansNoDevice()"), out.constData());
    }
};

MELODECK_TEST_MAIN(PlayerDeviceTest)
#include "tst_playerdevice.moc"
