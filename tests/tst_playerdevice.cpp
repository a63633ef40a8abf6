#include "platform/audio/OutputGain.h"
#include "platform/audio/PeakLevels.h"
#include "platform/audio/PlayerDevice.h"
#include "platform/audio/SoundDevice.h"
#include "support/AudioFixtures.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace AudioFixtures;

namespace {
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
}

class PlayerDeviceTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Plays levels.wav from 1.5 s for about a second while recording.
    Levels playAndRecord(PlayerDevice& dev)
    {
        dev.Open(path("levels.wav"));
        dev.SeekTo(1500);
        Recorder rec;
        if (!rec.start())
            return {};
        dev.Play();
        waitMs(900);
        dev.Stop();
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
    }

    void init()
    {
        OutputGain::setWaveOutVolume(0xFFFFFFFF);
        OutputGain::setSessionMuted(false);
    }

    void withoutDeviceNothingHappens()
    {
        PlayerDevice dev;
        QVERIFY(!dev.exists());
        dev.Open(path("levels.wav"));
        dev.Play();
        QCOMPARE(dev.GetMode(), int(PlayerDevice::NotReady));
        QCOMPARE(dev.GetLength(), 0);
        QCOMPARE(dev.GetPosition(), 0);
    }

    void modesFollowTheCommands()
    {
        PlayerDevice dev;
        QVERIFY(dev.Create());
        QCOMPARE(dev.GetMode(), int(PlayerDevice::NotReady));
        dev.Open(path("levels.wav"));
        QCOMPARE(dev.GetLength(), 8000);
        QCOMPARE(dev.GetMode(), int(PlayerDevice::Stopped));
        QCOMPARE(dev.GetPosition(), 0);
        dev.SeekTo(2500);
        QCOMPARE(dev.GetPosition(), 2500);
        dev.SeekTo(99999);   // beyond the end rests at the end
        QCOMPARE(dev.GetPosition(), 8000);
        dev.SeekToStart();
        QCOMPARE(dev.GetPosition(), 0);
        if (!SoundDevice::available())
            QSKIP("no sound server (run scripts/test.sh)");
        dev.Play();
        QCOMPARE(dev.GetMode(), int(PlayerDevice::Playing));
        dev.Pause();
        QCOMPARE(dev.GetMode(), int(PlayerDevice::Paused));
        dev.Resume();
        QCOMPARE(dev.GetMode(), int(PlayerDevice::Playing));
        dev.SeekTo(3000);   // a jump stops a playing song there
        QCOMPARE(dev.GetMode(), int(PlayerDevice::Stopped));
        QCOMPARE(dev.GetPosition(), 3000);
        dev.Play();
        QCOMPARE(dev.GetMode(), int(PlayerDevice::Playing));
        dev.Stop();
        QCOMPARE(dev.GetMode(), int(PlayerDevice::Stopped));
        QVERIFY(dev.GetPosition() >= 3000);
        dev.Close();
        QCOMPARE(dev.GetMode(), int(PlayerDevice::NotReady));
        QCOMPARE(dev.GetLength(), 0);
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
        PlayerDevice dev;
        QVERIFY(dev.Create());
        dev.Open(path("levels.wav"));
        dev.Open(path(file));   // replaces the song that was open
        QVERIFY(dev.GetLength() <= 5);
        QCOMPARE(dev.GetMode(), int(PlayerDevice::NotReady));
        QVERIFY(!dev.GetError().isEmpty());
        dev.Play();
        dev.SeekTo(100);
        QCOMPARE(dev.GetMode(), int(PlayerDevice::NotReady));
        QCOMPARE(dev.GetPosition(), 0);
        // The device still plays the next good song.
        dev.Open(path("levels.wav"));
        QCOMPARE(dev.GetLength(), 8000);
        QVERIFY(dev.GetError().isEmpty());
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
        if (!soundServerUp() || !SoundDevice::available())
            QSKIP("no sound server (run scripts/test.sh)");
        QFETCH(quint32, waveOut);
        QFETCH(bool, muted);
        QFETCH(int, left);
        QFETCH(int, right);
        OutputGain::setWaveOutVolume(waveOut);
        OutputGain::setSessionMuted(muted);
        PlayerDevice dev;
        QVERIFY(dev.Create());
        const Levels heard = playAndRecord(dev);
        QVERIFY(heard.frames > 44100 / 2);
        const QString got = QStringLiteral("heard L %1 R %2").arg(heard.left).arg(heard.right);
        QVERIFY2(left ? near(heard.left, left) : heard.left <= kSilent, qPrintable(got));
        QVERIFY2(right ? near(heard.right, right) : heard.right <= kSilent, qPrintable(got));
    }

    void pauseIsSilentAndKeepsThePosition()
    {
        if (!soundServerUp() || !SoundDevice::available())
            QSKIP("no sound server (run scripts/test.sh)");
        PlayerDevice dev;
        QVERIFY(dev.Create());
        dev.Open(path("levels.wav"));
        dev.SeekTo(1500);
        dev.Play();
        QTRY_VERIFY_WITH_TIMEOUT(dev.GetPosition() > 1800, 10000);
        dev.Pause();
        waitMs(300);   // what was in flight when the pause came
        const qint32 pausedAt = dev.GetPosition();
        QVERIFY(pausedAt > 1800 && pausedAt < 4000);
        Recorder rec;
        QVERIFY(rec.start());
        waitMs(800);
        const Levels during = measure(rec.stop());
        QVERIFY2(during.left <= kSilent && during.right <= kSilent,
                 qPrintable(QStringLiteral("heard L %1 R %2 while paused").arg(during.left).arg(during.right)));
        QCOMPARE(dev.GetPosition(), pausedAt);
        QCOMPARE(dev.GetMode(), int(PlayerDevice::Paused));
        // Resume goes on from the same place.
        Recorder again;
        QVERIFY(again.start());
        dev.Resume();
        QTRY_VERIFY_WITH_TIMEOUT(dev.GetPosition() > pausedAt + 300, 10000);
        const qint32 resumedAt = dev.GetPosition();
        dev.Stop();
        const Levels after = measure(again.stop());
        QVERIFY(resumedAt < pausedAt + 2000);
        QVERIFY2(near(after.left, kHalf), qPrintable(QString::number(after.left)));
    }

    void seekLandsWhereAsked()
    {
        if (!soundServerUp() || !SoundDevice::available())
            QSKIP("no sound server (run scripts/test.sh)");
        PlayerDevice dev;
        QVERIFY(dev.Create());
        dev.Open(path("levels.wav"));
        dev.SeekTo(1500);
        dev.Play();
        QTRY_VERIFY_WITH_TIMEOUT(dev.GetPosition() > 1700, 10000);
        // Into the quieter part: nothing of the louder one may follow.
        dev.SeekTo(5000);
        QCOMPARE(dev.GetPosition(), 5000);
        Recorder rec;
        QVERIFY(rec.start());
        dev.Play();
        QTRY_VERIFY_WITH_TIMEOUT(dev.GetPosition() > 5600, 10000);
        const qint32 pos = dev.GetPosition();
        dev.Stop();
        const Levels heard = measure(rec.stop());
        QVERIFY(pos < 7000);
        QVERIFY2(near(heard.left, kEighth) && near(heard.right, kQuarter),
                 qPrintable(QStringLiteral("heard L %1 R %2").arg(heard.left).arg(heard.right)));
    }

    void songEndsWhenItsLastSampleWasHeard()
    {
        if (!soundServerUp() || !SoundDevice::available())
            QSKIP("no sound server (run scripts/test.sh)");
        PlayerDevice dev;
        QVERIFY(dev.Create());
        dev.Open(path("short.mp3"));
        const qint32 length = dev.GetLength();
        QVERIFY2(length >= 1200 && length < 1240, qPrintable(QString::number(length)));   // the encoder's padding stays in
        Recorder rec;
        QVERIFY(rec.start());
        dev.Play();
        // Until the end the position stays short of the length: the end is
        // what ends a song, and it is reported once.
        qint32 last = 0;
        bool backwards = false, earlyEnd = false;
        while (dev.GetMode() == PlayerDevice::Playing) {
            const qint32 p = dev.GetPosition();
            backwards |= p < last;
            last = p;
            earlyEnd |= p >= length && dev.GetMode() == PlayerDevice::Playing;
            waitMs(5);
        }
        const QByteArray raw = rec.stop();
        QVERIFY(!backwards);
        QVERIFY(!earlyEnd);
        QCOMPARE(dev.GetMode(), int(PlayerDevice::Stopped));
        QCOMPARE(dev.GetPosition(), length);
        // All of it was heard: about 1.2 s of sound in the recording.
        const auto* s = reinterpret_cast<const int16_t*>(raw.constData());
        qint64 loud = 0;
        for (qint64 i = 0; i < raw.size() / 4; ++i)
            loud += std::abs(int(s[2 * i])) > 2000 ? 1 : 0;
        QVERIFY2(loud > 44100 * 11 / 10 * 6 / 10, qPrintable(QString::number(loud)));   // sine is above 2000 60% of the time
        // Play at the end is an end again, at once.
        dev.Play();
        QCOMPARE(dev.GetMode(), int(PlayerDevice::Stopped));
        QCOMPARE(dev.GetPosition(), length);
    }

    void repeatGoesOnFromTheStart()
    {
        if (!soundServerUp() || !SoundDevice::available())
            QSKIP("no sound server (run scripts/test.sh)");
        PlayerDevice dev;
        QVERIFY(dev.Create());
        dev.Open(path("short.mp3"));
        dev.SetRepeat(true);
        dev.SeekTo(900);
        dev.Play();
        QTRY_VERIFY_WITH_TIMEOUT(dev.GetPosition() > 1000, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(dev.GetPosition() < 500, 10000);
        QCOMPARE(dev.GetMode(), int(PlayerDevice::Playing));
        dev.Stop();
    }

    void peaksFollowWhatIsHeard()
    {
        if (!soundServerUp() || !SoundDevice::available())
            QSKIP("no sound server (run scripts/test.sh)");
        // The levels are those of the song, whatever the volume, balance or mute.
        OutputGain::setWaveOutVolume(0x00004000u);
        OutputGain::setSessionMuted(true);
        PlayerDevice dev;
        QVERIFY(dev.Create());
        dev.Open(path("levels.wav"));
        QCOMPARE(dev.peaks().left, 0.0f);
        dev.Play();
        struct Poll { qint32 pos; float l, r; };
        QList<Poll> polls;
        while (dev.GetPosition() < 2000 && dev.GetMode() == PlayerDevice::Playing) {
            const qint32 pos = dev.GetPosition();
            const PeakTracker::Level lv = dev.peaks();
            polls.append({pos, lv.left, lv.right});
            waitMs(10);
        }
        const PeakTracker::Level global = PeakLevels::current();
        QVERIFY(global.left >= dev.peaks().left - 0.01f);
        dev.Pause();
        QCOMPARE(dev.peaks().left, 0.0f);   // nothing plays
        dev.Stop();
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

    void noSoundServerMeansNoDevice()
    {
        if (qEnvironmentVariableIsSet("MELODECK_CHILD_NO_SERVER")) {
            // The child: the sound server is out of reach.
            QVERIFY(!SoundDevice::available());
            PlayerDevice dev;
            QVERIFY(dev.Create());
            dev.Open(path("levels.wav"));
            dev.Play();   // must neither crash nor hang
            QVERIFY(dev.GetMode() != PlayerDevice::Playing);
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
