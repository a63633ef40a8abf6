// The audio engine as a module loaded at run time: the device takes
// commands before the module is there and gives them to it in order when it
// comes; a module that is absent or wrong means no playback device, with the
// window's "No Playback Device" message, never a crash.
#include "app/ui/MainWindow.h"
#include "platform/core/AudioModule.h"
#include "platform/core/BackendPlayerDevice.h"
#include "platform/core/ModulePlayerDevice.h"
#include "platform/ui/ScriptedPrompts.h"
#include "playback/core/PlayState.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/ui/Transport.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include "support/AudioFixtures.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// Upper bound in milliseconds for each wait below on the module's background load, a prompt or
// playback; each wait ends as soon as its condition holds, so the bound only matters when the
// condition never comes.
constexpr int kWaitMs = 20000;
// The message text is compared whole, its heading and its explanation joined by one newline; the
// caption is checked separately.
const QString kNoDevice = QStringLiteral(
    "No Playback Device\nNo playback device detected. Please check that your sound device is not disabled");

// A backend that writes down the commands it is given, one word each.
class NotingBackend final : public AudioBackend {
public:
    // The log is held by reference, so the test's list must outlive the backend; sound is what
    // soundDeviceAvailable reports and creatable decides whether create succeeds.
    NotingBackend(QStringList& log, bool sound, bool creatable) : m_log(log), m_sound(sound), m_creatable(creatable) {}
    bool soundDeviceAvailable() const override { return m_sound; }
    // Logs "create" even when it fails, which is why the "engine cannot start" row expects exactly
    // {"create"} and nothing after it.
    bool create() override
    {
        m_log << QStringLiteral("create");
        // exists() turns true only after a create that succeeded, and stays false after a failed
        // one.
        m_created = m_creatable;
        return m_creatable;
    }
    bool exists() const override { return m_created; }
    // Each command is written in the same word form that give() reads, so a row's given list and
    // its carriedOut list can be compared entry by entry.
    void open(const QString& path) override { m_log << QStringLiteral("open:") + path; }
    void close() override { m_log << QStringLiteral("close"); }
    void play() override { m_log << QStringLiteral("play"); }
    void pause() override { m_log << QStringLiteral("pause"); }
    void resume() override { m_log << QStringLiteral("resume"); }
    void stop() override { m_log << QStringLiteral("stop"); }
    void seekTo(qint32 ms) override { m_log << QStringLiteral("seek:%1").arg(ms); }
    void seekToStart() override { m_log << QStringLiteral("seekToStart"); }
    // The flag is written as 0 or 1 through int(), and give() turns it back by comparing the
    // argument with "1".
    void setRepeat(bool repeat) override { m_log << QStringLiteral("repeat:%1").arg(int(repeat)); }
    // Fixed readings that differ from the idle device's 0 and NotReady, so the test can tell when
    // queries reach the backend.
    qint32 position() const override { return 1234; }
    qint32 length() const override { return 5678; }
    int mode() const override { return PlayerDevice::Playing; }
    // Peaks are {left, right, channels}; the song's and the session's readings differ in every
    // field, so a mix-up between peaks() and sessionLevels() would show.
    Peaks peaks() const override { return {0.5f, 0.25f, 2}; }
    Peaks sessionPeaks() const override { return {0.75f, 0.5f, 6}; }

private:
    QStringList& m_log;
    bool m_sound;
    bool m_creatable;
    // False until a create succeeds.
    bool m_created = false;
};

// The device, with its backend handed over by the test.
class HandedDevice : public BackendPlayerDevice {
public:
    // Gives the device its backend through the protected setBackend at a moment the test picks;
    // the device owns it from then on.
    void hand(std::unique_ptr<AudioBackend> backend) { setBackend(std::move(backend)); }
    // Tells the device that no backend will come, as after a module that cannot be used.
    void handNothing() { setNoBackend(); }
    ::AudioBackendEvents& answers() { return events(); }
};

// Gives the device the commands named by the words NotingBackend writes.
void give(PlayerDevice& device, const QStringList& words)
{
    // Replays the words in order as device calls; a word with an unknown name fails the running
    // test.
    for (const QString& word : words) {
        // The name is the text before the first colon and the argument everything after it, empty
        // when there is none: "open:/m/a.mp3" gives "open" and "/m/a.mp3", "seek:250" gives a seek
        // to 250, and a path holding colons stays whole.
        const QString name = word.section(QLatin1Char(':'), 0, 0);
        const QString arg = word.section(QLatin1Char(':'), 1);
        // create must be accepted even while no backend is there, so its result is checked rather
        // than ignored.
        if (name == QLatin1String("create"))
            QVERIFY(device.create());
        else if (name == QLatin1String("open"))
            device.open(arg);
        else if (name == QLatin1String("close"))
            device.close();
        else if (name == QLatin1String("play"))
            device.play();
        else if (name == QLatin1String("pause"))
            device.pause();
        else if (name == QLatin1String("resume"))
            device.resume();
        else if (name == QLatin1String("stop"))
            device.stop();
        else if (name == QLatin1String("seek"))
            device.seekTo(arg.toInt());
        else if (name == QLatin1String("seekToStart"))
            device.seekToStart();
        else if (name == QLatin1String("repeat"))
            device.setRepeat(arg == QLatin1String("1"));
        else
            QFAIL(qPrintable(QStringLiteral("no command ") + word));
    }
}

// Path of a test module of the given kind: a folder named after the kind under the build-given
// MELODECK_FAKE_MODULES, holding a file named like the real module so the loader takes it for the
// audio module; fakeModule("NO_ENTRY") gives that folder, "/NO_ENTRY/" and
// AudioModule::fileName().
QString fakeModule(const char* kind)
{
    return QStringLiteral(MELODECK_FAKE_MODULES "/") + QLatin1String(kind) + QLatin1Char('/') + AudioModule::fileName();
}
} // namespace

// The temporary folder holds the text file named like the module and the song file, made once in
// initTestCase and removed with the test object.
class AudioModuleTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Module files that are not Melodeck's audio module, by the name of the row.
    QString brokenModule(const QString& row) const
    {
        // Nothing is ever written under "absent/", so this path names a file that does not exist.
        if (row == QLatin1String("absent"))
            return path(QStringLiteral("absent/") + AudioModule::fileName());
        // The text file written in initTestCase: present and named right, but not a library.
        if (row == QLatin1String("not a library"))
            return path(QStringLiteral("text/") + AudioModule::fileName());
        if (row == QLatin1String("another version"))
            return fakeModule("WRONG_ABI");
        if (row == QLatin1String("no entry points"))
            return fakeModule("NO_ENTRY");
        if (row == QLatin1String("makes no engine"))
            return fakeModule("NULL_ENGINE");
        // Any other tag falls through to here; the rows use this for "engine without device".
        return fakeModule("DEAD_ENGINE");
    }

private slots:
    // Runs once, before any test function.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        TestSupport::writeFile(path(QStringLiteral("text/") + AudioModule::fileName()),
                               "This is a text file named like the audio module.\n");
        // 4096 'x' bytes, not audio; it is opened only through broken modules.
        TestSupport::writeFile(path(QStringLiteral("song.wav")), QByteArray(4096, 'x'));
    }

    // Runs after every test function and data row, putting the loader back on the built module
    // after windowTellsNoPlaybackDevice points it elsewhere with setFolder.
    void cleanup() { TestSupport::useBuiltAudioModule(); }

    // Each row gives commands before any backend exists and names what the backend's log must hold
    // right after handover.
    void commandsWaitInOrderForTheBackend_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<bool>("sound");       // the backend finds a playback device
        QTest::addColumn<bool>("creatable");   // and can start its engine
        QTest::addColumn<QStringList>("carriedOut");
        // How many times the device emits missing during the handover.
        QTest::addColumn<int>("missing");
        const QStringList start = {"create", "close", "open:/m/a.mp3", "repeat:1", "seekToStart", "play"};
        QTest::newRow("a song start waits") << start << true << true << start << 0;
        // No sound: nothing is carried out, not even create, and missing is emitted once because a
        // song was wanted.
        QTest::newRow("no playback device") << start << false << true << QStringList() << 1;
        // The engine will not start: only create reaches it, the rest is dropped, and missing is
        // emitted once.
        QTest::newRow("engine cannot start") << start << true << false << QStringList{"create"} << 1;
        // No song is wanted any more: the commands go through, nothing is said.
        const QStringList stopped = {"create", "open:/m/a.mp3", "play", "seekToStart", "stop", "close"};
        // Here the backend has no sound, yet all six commands still reach it and missing stays
        // silent.
        QTest::newRow("stopped before it came") << stopped << false << true << stopped << 0;
        // Options alone want no song, so a missing sound device goes unreported.
        QTest::newRow("options only") << QStringList{"create", "repeat:0"} << false << true
                                      << QStringList{"create", "repeat:0"} << 0;
        // Commands before create are not kept: the backend gets nothing, though it could play.
        QTest::newRow("nothing before create") << QStringList{"open:/m/a.mp3", "play"} << true << true
                                               << QStringList() << 0;
    }

    void commandsWaitInOrderForTheBackend()
    {
        QFETCH(QStringList, given);
        QFETCH(bool, sound);
        QFETCH(bool, creatable);
        QFETCH(QStringList, carriedOut);
        QFETCH(int, missing);
        HandedDevice device;
        // Made before give so that a missing emitted while commands are given would count too.
        QSignalSpy missingSpy(&device, &PlayerDevice::missing);
        give(device, given);
        // Until the backend comes the device looks ready and idle.
        QCOMPARE(device.soundDeviceAvailable(), true);
        QCOMPARE(device.exists(), given.contains(QStringLiteral("create")));
        QCOMPARE(device.mode(), int(PlayerDevice::NotReady));
        QCOMPARE(device.position(), 0);
        QStringList log;
        // The waiting commands are replayed within this call, so the log is compared at once with
        // no wait.
        device.hand(std::make_unique<NotingBackend>(log, sound, creatable));
        QCOMPARE(log, carriedOut);
        QCOMPARE(missingSpy.size(), missing);
        // The queue is empty after handover in every row, whether its commands were carried out or
        // dropped.
        QCOMPARE(device.waitingCommands(), 0);
        // From now on every command goes straight to the backend.
        device.pause();
        QCOMPARE(log.last(), QStringLiteral("pause"));
        // 1234 is NotingBackend's fixed reading, showing that queries now reach the backend too.
        QCOMPARE(device.position(), 1234);
    }

    void noBackendDropsTheWaitingSong_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<int>("missing");
        // An open with play waiting means a song was wanted, so the empty handover reports missing
        // once.
        QTest::newRow("a song waited") << QStringList{"create", "open:/m/a.mp3", "play"} << 1;
        // The open was closed again before handover, so nothing is reported.
        QTest::newRow("closed again") << QStringList{"create", "open:/m/a.mp3", "close"} << 0;
        QTest::newRow("no song") << QStringList{"create", "repeat:1"} << 0;
    }

    void noBackendDropsTheWaitingSong()
    {
        QFETCH(QStringList, given);
        QFETCH(int, missing);
        HandedDevice device;
        QSignalSpy missingSpy(&device, &PlayerDevice::missing);
        give(device, given);
        // Drops every waiting command and leaves the device with no backend for good.
        device.handNothing();
        QCOMPARE(missingSpy.size(), missing);
        QCOMPARE(device.waitingCommands(), 0);
        // With no backend the device now reports no sound and no device, and refuses create.
        QVERIFY(!device.soundDeviceAvailable());
        QVERIFY(!device.exists());
        QVERIFY(!device.create());
        device.open(QStringLiteral("/m/b.mp3"));   // does nothing, says nothing
        // The open just given produced no further missing.
        QCOMPARE(missingSpy.size(), missing);
        QCOMPARE(device.mode(), int(PlayerDevice::NotReady));
    }

    // Calls on the events interface come out as the device's signals, while queries read the
    // handed backend.
    void answersBecomeTheDevicesSignals()
    {
        HandedDevice device;
        QStringList log;
        device.hand(std::make_unique<NotingBackend>(log, true, true));
        QSignalSpy opened(&device, &PlayerDevice::opened);
        QSignalSpy failed(&device, &PlayerDevice::openFailed);
        QSignalSpy ended(&device, &PlayerDevice::ended);
        QSignalSpy corrected(&device, &PlayerDevice::lengthCorrected);
        // openFailed carries the path then the reason, and error() keeps the reason until a later
        // song opens.
        device.answers().songOpenFailed(QStringLiteral("/m/a.mp3"), QStringLiteral("no codec"));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("no codec"));
        QCOMPARE(device.error(), QStringLiteral("no codec"));
        // A successful open clears error() and reports the path and the length in milliseconds.
        device.answers().songOpened(QStringLiteral("/m/b.mp3"), 4321);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().at(0).toString(), QStringLiteral("/m/b.mp3"));
        QCOMPARE(opened.first().at(1).toInt(), 4321);
        QCOMPARE(device.error(), QString());
        device.answers().songLengthCorrected(4000);
        QCOMPARE(corrected.size(), 1);
        QCOMPARE(corrected.first().at(0).toInt(), 4000);
        device.answers().songEnded();
        QCOMPARE(ended.size(), 1);
        // peaks() forwards the backend's song reading field by field.
        QCOMPARE(device.peaks().left, 0.5f);
        QCOMPARE(device.peaks().right, 0.25f);
        QCOMPARE(device.peaks().channels, 2u);
        // The session's meter is a reading of its own, not this engine's song.
        QCOMPARE(device.sessionLevels().left, 0.75f);
        QCOMPARE(device.sessionLevels().right, 0.5f);
        QCOMPARE(device.sessionLevels().channels, 6u);
        QCOMPARE(device.length(), 5678);
    }

    void brokenModuleMeansNoDevice_data()
    {
        QTest::addColumn<QString>("reason");   // in the loader's failure, when it fails
        QTest::addColumn<bool>("loads");
        QTest::newRow("absent") << QStringLiteral("was not found") << false;
        // An empty reason is contained in any text, so these rows check only that some failure was
        // reported.
        QTest::newRow("not a library") << QString() << false;
        // The text names the version found and the one expected, both from kAbi: were kAbi 3, the
        // failure would have to contain "version 4 of the audio boundary, not 3".
        QTest::newRow("another version") << QStringLiteral("version %1 of the audio boundary, not %2").arg(AudioBackend::kAbi + 1).arg(AudioBackend::kAbi) << false;
        QTest::newRow("no entry points") << QStringLiteral("is not Melodeck's audio module") << false;
        // These modules load; the engine they give is what fails, so the state ends Loaded and no
        // failure text is checked.
        QTest::newRow("makes no engine") << QString() << true;
        QTest::newRow("engine without device") << QString() << true;
    }

    void brokenModuleMeansNoDevice()
    {
        QFETCH(QString, reason);
        QFETCH(bool, loads);
        // The row's data tag picks the module through brokenModule, so every tag must be one of
        // the names it knows.
        ModulePlayerDevice device(brokenModule(QString::fromLatin1(QTest::currentDataTag())));
        QSignalSpy missing(&device, &PlayerDevice::missing);
        // create is accepted while the module loads; open and play wait for it.
        QVERIFY(device.create());
        device.open(path(QStringLiteral("song.wav")));
        device.play();
        // Still Loading right after the calls: the load only finishes as the event loop turns,
        // which missing.wait does.
        QCOMPARE(device.module().state(), AudioModule::State::Loading);
        QVERIFY(missing.wait(kWaitMs));
        // A module that never loads ends Failed; one whose engine is unusable ends Loaded.
        QCOMPARE(device.module().state(), loads ? AudioModule::State::Loaded : AudioModule::State::Failed);
        if (!loads)
            QVERIFY2(!device.module().failure().isEmpty() && device.module().failure().contains(reason),
                     qPrintable(device.module().failure()));
        // Whichever way it failed, the device ends with no backend, no waiting commands and
        // exactly one missing.
        QVERIFY(!device.exists());
        QCOMPARE(device.mode(), int(PlayerDevice::NotReady));
        QCOMPARE(device.waitingCommands(), 0);
        QCOMPARE(missing.size(), 1);
    }

    void windowTellsNoPlaybackDevice_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("messages");   // after two presses of Play
        // For a module that does not load, the first Play brings the message when the load fails
        // and the second brings it again at once.
        QTest::newRow("absent") << QStringLiteral("absent") << 2;
        QTest::newRow("not a library") << QStringLiteral("not a library") << 2;
        QTest::newRow("another version") << QStringLiteral("another version") << 2;
        // Once loaded, an engine that cannot start stops playback silently,
        // as a device that cannot be created always did.
        QTest::newRow("engine without device") << QStringLiteral("engine without device") << 1;
    }

    // The song start goes ahead while the module loads; the message comes
    // when it turns out to be unusable, and at once on the next Play.
    void windowTellsNoPlaybackDevice()
    {
        QFETCH(QString, row);
        QFETCH(int, messages);
        // Points the loader at the broken module's folder before the window is made; cleanup
        // restores it afterwards.
        AudioModule::setFolder(QFileInfo(brokenModule(row)).path());
        // Made before the window; the window's questions are recorded in asked.
        ScriptedPrompts prompts;
        auto w = TestSupport::programWindow();
        // One song, selected, so Play has something to start.
        w->playlist().model().setMaster({path(QStringLiteral("song.wav"))});
        w->playlist().view().selectOnly(0);
        // The first press of Play.
        w->control<QAbstractButton>(1016)->click();
        QTRY_COMPARE_WITH_TIMEOUT(prompts.asked.size(), 1, kWaitMs);
        // The failed start leaves the transport stopped.
        QCOMPARE(w->playback().transport().state(), PlayState::Stopped);
        // The second press: an unloadable module answers it with the message again, an engine
        // without device stays silent.
        w->control<QAbstractButton>(1016)->click();
        QTRY_COMPARE_WITH_TIMEOUT(w->playback().transport().state(), PlayState::Stopped, kWaitMs);
        QCOMPARE(prompts.asked.size(), messages);
        // Every message, first or second, has the same caption and text.
        for (const ScriptedPrompts::Asked& asked : std::as_const(prompts.asked)) {
            QCOMPARE(asked.caption, QStringLiteral("Melodeck"));
            QCOMPARE(asked.text, kNoDevice);
        }
        // Nothing the window did brought the device out of NotReady.
        QCOMPARE(w->playback().transport().device().mode(), int(PlayerDevice::NotReady));
    }

    // The module built beside the program takes the song given before it
    // was loaded and plays it.
    void builtModulePlaysWhatCameBefore()
    {
        MELODECK_NEED_SOUND();
        const QString song = path(QStringLiteral("tone.wav"));
        // A three-second 440 Hz sine in both channels at 0.3 amplitude; its length is why opened
        // reports 3000.
        QVERIFY(AudioFixtures::makeSignal(song, "0.3*sin(2*PI*440*t)", "0.3*sin(2*PI*440*t)", 3));
        // Default construction uses the module built beside the program.
        ModulePlayerDevice device;
        QSignalSpy opened(&device, &PlayerDevice::opened);
        QVERIFY(device.create());
        device.open(song);
        device.play();
        QCOMPARE(device.module().state(), AudioModule::State::Loading);
        // open and play wait while the module loads; create is not among the waiting commands.
        QCOMPARE(device.waitingCommands(), 2);
        // Playing shows that the waiting open and play were carried out once the module arrived.
        QTRY_COMPARE_WITH_TIMEOUT(device.mode(), int(PlayerDevice::Playing), kWaitMs);
        QCOMPARE(device.module().state(), AudioModule::State::Loaded);
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, kWaitMs);
        QCOMPARE(opened.first().at(1).toInt(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(device.position() > 0, kWaitMs);
        // Stopped and closed before the device goes out of scope.
        device.stop();
        device.close();
    }
};

MELODECK_TEST_MAIN(AudioModuleTest)
#include "tst_audiomodule.moc"
