// The desktop media control service: the mapping of the player's state to
// MPRIS 2 properties, and the real program driven by playerctl on a private
// session bus while its songs play through the test sound server.
#include "integration/core/MprisMapping.h"
#include "support/AudioFixtures.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <limits>

using Kind = MprisMapping::SeekAction::Kind;
using SeekAction = MprisMapping::SeekAction;

Q_DECLARE_METATYPE(MprisSnapshot)
Q_DECLARE_METATYPE(SeekAction)

namespace {
constexpr int kWaitMs = 60000;
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.melodeck");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Builds the snapshot of one song that is playing, with songs listed and the volume at 800 on the
// 0 to 1000 slider scale, which the bus shows as 0.8. A serial of 0 means no song has been opened,
// so no track is told even though a path and length are set.
MprisSnapshot song(const QString& path, qint64 lengthMs, int serial = 1)
{
    MprisSnapshot s;
    s.state = PlayState::Playing;
    s.songSerial = serial;
    s.path = path;
    s.lengthMs = lengthMs;
    s.hasSongs = true;
    s.volume = 800;
    return s;
}

// A private session bus for as long as this object lives.
class SessionBus {
public:
    // The named connection is dropped before the daemon dies, so a later connectToBus under the
    // same name opens a fresh connection instead of handing back this dead one.
    ~SessionBus()
    {
        QDBusConnection::disconnectFromBus(kConnection);
        // A private bus keeps nothing worth a clean shutdown.
        m_proc.kill();
        // Reaps the killed daemon, so the QProcess is not destroyed while its child still runs.
        m_proc.waitForFinished(10000);
    }
    // Runs dbus-daemon in the foreground with its address printed on stdout, and takes the first
    // line as the address. It returns false if the daemon never starts, exits before printing, or
    // the address cannot be connected to.
    bool start()
    {
        m_proc.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--nopidfile", "--print-address=1"});
        if (!m_proc.waitForStarted(10000))
            return false;
        // Polls in 200 ms steps until a whole line is ready. If the daemon exits first, the read
        // below gets nothing and start() fails on the empty address.
        while (!m_proc.canReadLine() && m_proc.state() == QProcess::Running)
            m_proc.waitForReadyRead(200);
        m_address = QString::fromLatin1(m_proc.readLine()).trimmed();
        // This is also the first connectToBus under kConnection, so it opens the connection that
        // later calls to connection() share.
        return !m_address.isEmpty() && connection().isConnected();
    }
    QString address() const { return m_address; }
    // Qt hands back the already-open connection when the name is in use, so each caller gets the
    // same one.
    QDBusConnection connection() const { return QDBusConnection::connectToBus(m_address, kConnection); }

private:
    static inline const QString kConnection = QStringLiteral("tst_mpris");
    QProcess m_proc;
    QString m_address;
};

// Follows the player's PropertiesChanged signals.
class ChangeListener : public QObject {
    Q_OBJECT
public:
    // Each signal's changed entries overwrite the older ones, so this holds the newest value told
    // for every property. Invalidated names are ignored.
    QVariantMap told;   // every property as last told
    int count = 0;

public slots:
    // The slot takes the PropertiesChanged arguments: the interface, the changed values and the
    // invalidated names, the last of which is unused here.
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
    {
        // The same signal can come for the player's other interfaces, and those must not mix into
        // told or count.
        if (interface != kPlayerInterface)
            return;
        ++count;
        for (auto it = changed.cbegin(); it != changed.cend(); ++it)
            told.insert(it.key(), it.value());
    }
};
} // namespace

// Calls Properties.Get synchronously. The value comes wrapped in a QDBusVariant and is unwrapped
// here. A reply without arguments gives an invalid QVariant, which fails the string and number
// checks, so a QTRY loop keeps waiting.
QVariant playerProperty(const QDBusConnection& client, const QString& name)
{
    QDBusMessage get = QDBusMessage::createMethodCall(kPlayer, kPath, "org.freedesktop.DBus.Properties", "Get");
    get << kPlayerInterface << name;
    const QDBusMessage reply = client.call(get);
    return reply.arguments().isEmpty() ? QVariant() : reply.arguments().first().value<QDBusVariant>().variant();
}

// The mapping tests feed MprisMapping snapshots and compare its results. The last test runs the
// real program, driving it by playerctl and by direct bus reads. m_dir holds the generated songs
// and a throwaway home folder.
class MprisTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // ---- the real program on a private bus
    QString m_address;
    // Points playerctl at the private bus through its environment and at this player through
    // --player, and returns its trimmed stdout. A timeout returns a marker text that matches no
    // expected value, so the comparison that follows fails and shows it.
    QString playerctl(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("playerctl"), QStringList{"--player=melodeck"} + args);
        if (!p.waitForFinished(kWaitMs))
            return QStringLiteral("<playerctl hung>");
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    QString status() { return playerctl({"status"}); }
    // The same read straight off the bus: quick enough to wait on.
    QDBusConnection* m_client = nullptr;
    // m_client is set only inside playerctlDrivesThePlayer, to a connection local to that test, so
    // prop and every bus helper below may be used only there.
    QVariant prop(const QString& name) { return playerProperty(*m_client, name); }
    QString busStatus() { return prop("PlaybackStatus").toString(); }
    // Metadata arrives as a marshalled a{sv} inside the variant, and qdbus_cast turns it into a
    // map.
    QVariantMap busMetadata() { return qdbus_cast<QVariantMap>(prop("Metadata").value<QDBusArgument>()); }
    QString busTrack() { return busMetadata().value("mpris:trackid").value<QDBusObjectPath>().path(); }
    // Position is in microseconds: 12000000 becomes 12.0 s.
    double busPosition() { return prop("Position").toLongLong() / 1e6; }
    // playerctl prints the value of the one metadata key asked for.
    QString metadata(const QString& key) { return playerctl({"metadata", key}); }
    // playerctl quotes object paths.
    QString track() { return metadata("mpris:trackid").remove(QLatin1Char('\'')); }
    // Text that is not a number, such as the hang marker or empty output, gives -1. That value
    // lies outside every range the checks accept.
    double seconds(const QString& text)
    {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok ? value : -1.0;
    }

private slots:
    // ---------------------------------------------------------------- mapping

    void playbackStatus_data()
    {
        // Each PlayState maps to the MPRIS status of the same name.
        QTest::addColumn<PlayState>("state");
        QTest::addColumn<QString>("status");
        QTest::newRow("stopped") << PlayState::Stopped << "Stopped";
        QTest::newRow("playing") << PlayState::Playing << "Playing";
        QTest::newRow("paused") << PlayState::Paused << "Paused";
    }
    void playbackStatus()
    {
        QFETCH(PlayState, state);
        QFETCH(QString, status);
        QCOMPARE(MprisMapping::playbackStatus(state), status);
    }

    // The slider runs 0 to 1000 and the bus runs 0 to 1. Values outside the slider's range are
    // clamped.
    void volumeToBus_data()
    {
        QTest::addColumn<int>("slider");
        QTest::addColumn<double>("bus");
        QTest::newRow("silent") << 0 << 0.0;
        QTest::newRow("full") << 1000 << 1.0;
        QTest::newRow("default") << 800 << 0.8;
        QTest::newRow("one step") << 25 << 0.025;
        QTest::newRow("below the slider") << -5 << 0.0;
        QTest::newRow("above the slider") << 1200 << 1.0;
    }
    void volumeToBus()
    {
        QFETCH(int, slider);
        QFETCH(double, bus);
        // QCOMPARE on doubles compares fuzzily, so 0.025 matches even though it has no exact
        // binary form.
        QCOMPARE(MprisMapping::volumeToBus(slider), bus);
    }

    // The bus value is scaled by 1000 and rounded to the nearest step: 0.2506 gives 250.6, then
    // 251, and 0.0004 gives 0.4, then 0. The result is clamped to 0 to 1000.
    void volumeFromBus_data()
    {
        QTest::addColumn<double>("bus");
        QTest::addColumn<int>("slider");
        QTest::newRow("half") << 0.5 << 500;
        QTest::newRow("full") << 1.0 << 1000;
        QTest::newRow("rounded down") << 0.0004 << 0;
        QTest::newRow("rounded up") << 0.2506 << 251;
        QTest::newRow("louder than full") << 1.7 << 1000;
        QTest::newRow("negative") << -0.2 << 0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0;
        // Unlike 1.7, which clamps to full, infinity is treated like NaN and gives silence.
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0;
    }
    void volumeFromBus()
    {
        QFETCH(double, bus);
        QFETCH(int, slider);
        QCOMPARE(MprisMapping::volumeFromBus(bus), slider);
    }

    void metadata_data()
    {
        QTest::addColumn<MprisSnapshot>("snapshot");
        QTest::addColumn<QVariantMap>("expected");
        const QString noTrack = MprisMapping::noTrack();
        // With nothing open, only the track id is told, set to the no-track path.
        QTest::newRow("nothing open") << MprisSnapshot{} << QVariantMap{{"mpris:trackid", noTrack}};
        // A path and length are set but the serial is 0, so the serial decides that no track
        // exists yet.
        MprisSnapshot stoppedWithPath = song("/m/a.mp3", 1000, 0);
        QTest::newRow("no song opened yet") << stoppedWithPath << QVariantMap{{"mpris:trackid", noTrack}};

        // The track id is the serial under the player's Track path. The path becomes a file URL
        // with spaces as %20. The length turns from ms into µs, 183456 into 183456000, as a
        // qint64. The artist is told as a list.
        MprisSnapshot tagged = song("/music/My Band/01 Song.mp3", 183456, 7);
        tagged.title = "The Title";
        tagged.artist = "The Artist";
        tagged.album = "The Album";
        tagged.picturePath = "/music/My Band/Folder.jpg";
        QTest::newRow("tags and picture")
            << tagged
            << QVariantMap{{"mpris:trackid", "/org/melodeck/Melodeck/Track/7"},
                           {"xesam:title", "The Title"},
                           {"xesam:artist", QStringList{"The Artist"}},
                           {"xesam:album", "The Album"},
                           {"xesam:url", "file:///music/My%20Band/01%20Song.mp3"},
                           {"mpris:length", qint64(183456000)},
                           {"mpris:artUrl", "file:///music/My%20Band/Folder.jpg"}};

        // With no tags, the title is the file name less its last suffix, so odd.name.wav becomes
        // odd.name. A length of 0 leaves out mpris:length, and no picture leaves out the art URL.
        MprisSnapshot bare = song("/music/odd.name.wav", 0, 2);
        QTest::newRow("no tags, length unknown")
            << bare
            << QVariantMap{{"mpris:trackid", "/org/melodeck/Melodeck/Track/2"},
                           {"xesam:title", "odd.name"},
                           {"xesam:url", "file:///music/odd.name.wav"}};
    }
    void metadata()
    {
        QFETCH(MprisSnapshot, snapshot);
        QFETCH(QVariantMap, expected);
        // The map compare is type-sensitive, so the length must be a qint64 and the artist a
        // QStringList, as written in the rows.
        QCOMPARE(MprisMapping::metadata(snapshot), expected);
    }

    // The transport commands need listed songs and no running list worker. Seeking needs in
    // addition an open song, that is, a length above 0.
    void commandsOffered_data()
    {
        QTest::addColumn<bool>("hasSongs");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<qint64>("lengthMs");
        QTest::addColumn<bool>("transport");
        QTest::addColumn<bool>("seek");
        QTest::newRow("an empty player") << false << false << qint64(0) << false << false;
        QTest::newRow("songs listed, none open") << true << false << qint64(0) << true << false;
        QTest::newRow("a song open") << true << false << qint64(5000) << true << true;
        QTest::newRow("a list worker runs") << true << true << qint64(5000) << false << false;
    }
    void commandsOffered()
    {
        QFETCH(bool, hasSongs);
        QFETCH(bool, busy);
        QFETCH(qint64, lengthMs);
        QFETCH(bool, transport);
        QFETCH(bool, seek);
        // A length of 0 leaves the empty snapshot, so no song is open and CanSeek is expected
        // false.
        MprisSnapshot s = lengthMs > 0 ? song("/m/a.mp3", lengthMs) : MprisSnapshot{};
        s.hasSongs = hasSongs;
        s.busy = busy;
        const QVariantMap p = MprisMapping::playerProperties(s);
        // The property name is the failure message, so a failing row tells which command was
        // wrong.
        for (const char* name : {"CanPlay", "CanPause", "CanGoNext", "CanGoPrevious"})
            QVERIFY2(p.value(name).toBool() == transport, name);
        QCOMPARE(p.value("CanSeek").toBool(), seek);
        // Position must be read through Get when asked, so it never appears among the told
        // properties.
        QVERIFY(!p.contains("Position"));   // read when asked, never told
    }

    // Each row changes one thing in a playing snapshot and lists the properties whose values then
    // differ.
    void changedProperties_data()
    {
        QTest::addColumn<MprisSnapshot>("before");
        QTest::addColumn<MprisSnapshot>("after");
        QTest::addColumn<QStringList>("changed");
        const MprisSnapshot playing = song("/m/a.mp3", 5000);
        MprisSnapshot paused = playing;
        paused.state = PlayState::Paused;
        MprisSnapshot titled = playing;
        titled.title = "A";
        MprisSnapshot louder = playing;
        louder.volume = 900;
        MprisSnapshot next = song("/m/b.mp3", 5000, 2);
        MprisSnapshot emptied = playing;
        emptied.hasSongs = false;
        QTest::newRow("nothing") << playing << playing << QStringList{};
        QTest::newRow("paused") << playing << paused << QStringList{"PlaybackStatus"};
        QTest::newRow("tags read") << playing << titled << QStringList{"Metadata"};
        QTest::newRow("volume") << playing << louder << QStringList{"Volume"};
        // The next song changes the serial and path but not the state, so only Metadata differs.
        QTest::newRow("next song") << playing << next << QStringList{"Metadata"};
        // Emptying the list drops the four transport commands but leaves CanSeek, since the song
        // with its length is still open.
        QTest::newRow("list emptied")
            << playing << emptied << QStringList{"CanGoNext", "CanGoPrevious", "CanPause", "CanPlay"};
        // From an empty snapshot every told property differs, the empty one being stopped, with no
        // track and a different volume.
        QTest::newRow("first told") << MprisSnapshot{} << playing
                                    << QStringList{"CanGoNext", "CanGoPrevious", "CanPause", "CanPlay", "CanSeek",
                                                   "Metadata", "PlaybackStatus", "Volume"};
    }
    void changedProperties()
    {
        QFETCH(MprisSnapshot, before);
        QFETCH(MprisSnapshot, after);
        QFETCH(QStringList, changed);
        const QVariantMap told = MprisMapping::changed(MprisMapping::playerProperties(before),
                                                       MprisMapping::playerProperties(after));
        // QVariantMap keys come out sorted, so each expected list is written in alphabetical
        // order.
        QCOMPARE(told.keys(), changed);
        // Each told value must be the new one, not the old.
        for (const QString& key : changed)
            QCOMPARE(told.value(key), MprisMapping::playerProperties(after).value(key));
    }

    // Only added or altered keys are told. A key that vanishes from the new set is not reported.
    void changedKeepsNewEntries()
    {
        // A property the last told set lacked counts as changed.
        QCOMPARE(MprisMapping::changed({{"A", 1}}, {{"A", 1}, {"B", 2}}), (QVariantMap{{"B", 2}}));
        QCOMPARE(MprisMapping::changed({{"A", 1}, {"B", 2}}, {{"A", 1}}), QVariantMap{});
    }

    // The offset in µs is cut to whole ms and added to the position. 10000 plus 5000000 µs gives
    // 15000, and a result below 0 becomes 0. Landing exactly on the 60000 end still seeks, but
    // 10001000 µs from 50000 gives 60001 and asks for the next song. 1999 µs counts as 1 ms, so
    // 1000 gives 1001.
    void seekBy_data()
    {
        QTest::addColumn<MprisSnapshot>("snapshot");
        QTest::addColumn<qint64>("positionMs");
        QTest::addColumn<qint64>("offsetUs");
        QTest::addColumn<SeekAction>("action");
        const MprisSnapshot s = song("/m/a.mp3", 60000);
        QTest::newRow("nothing open") << MprisSnapshot{} << qint64(0) << qint64(5000000) << SeekAction{};
        QTest::newRow("forward") << s << qint64(10000) << qint64(5000000) << SeekAction{Kind::SeekTo, 15000};
        QTest::newRow("back") << s << qint64(10000) << qint64(-4000000) << SeekAction{Kind::SeekTo, 6000};
        QTest::newRow("before the start") << s << qint64(10000) << qint64(-20000000) << SeekAction{Kind::SeekTo, 0};
        QTest::newRow("to the end") << s << qint64(50000) << qint64(10000000) << SeekAction{Kind::SeekTo, 60000};
        QTest::newRow("past the end") << s << qint64(50000) << qint64(10001000) << SeekAction{Kind::Next, 0};
        QTest::newRow("part of a millisecond") << s << qint64(1000) << qint64(1999) << SeekAction{Kind::SeekTo, 1001};
    }
    void seekBy()
    {
        QFETCH(MprisSnapshot, snapshot);
        QFETCH(qint64, positionMs);
        QFETCH(qint64, offsetUs);
        QFETCH(SeekAction, action);
        QCOMPARE(MprisMapping::seekBy(snapshot, positionMs, offsetUs), action);
    }

    // An absolute seek is accepted only for the open song's own id, which has serial 3 here, and
    // only for 0 up to the length inclusive. µs are cut to ms: 12345678 gives 12345. Every other
    // case gives the empty action.
    void setPosition_data()
    {
        QTest::addColumn<QString>("trackId");
        QTest::addColumn<qint64>("positionUs");
        QTest::addColumn<SeekAction>("action");
        const QString id = QStringLiteral("/org/melodeck/Melodeck/Track/3");
        QTest::newRow("inside") << id << qint64(12345678) << SeekAction{Kind::SeekTo, 12345};
        QTest::newRow("the start") << id << qint64(0) << SeekAction{Kind::SeekTo, 0};
        QTest::newRow("the end") << id << qint64(60000000) << SeekAction{Kind::SeekTo, 60000};
        QTest::newRow("past the end") << id << qint64(60000001) << SeekAction{};
        QTest::newRow("negative") << id << qint64(-1) << SeekAction{};
        QTest::newRow("another track") << "/org/melodeck/Melodeck/Track/2" << qint64(1000000) << SeekAction{};
        QTest::newRow("no track") << MprisMapping::noTrack() << qint64(1000000) << SeekAction{};
    }
    void setPosition()
    {
        QFETCH(QString, trackId);
        QFETCH(qint64, positionUs);
        QFETCH(SeekAction, action);
        // Every row seeks within the same 60 s song, whose serial 3 matches the id in the accepted
        // rows.
        QCOMPARE(MprisMapping::setPosition(song("/m/a.mp3", 60000, 3), trackId, positionUs), action);
    }

    // ---------------------------------------------------------------- the real program

    void playerctlDrivesThePlayer()
    {
        MELODECK_NEED_SOUND();
        // Where sound is required, a missing tool fails the test rather than skipping it.
        for (const char* tool : {"playerctl", "dbus-daemon"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                if (AudioFixtures::soundRequired())
                    QFAIL(qPrintable(QStringLiteral("%1 is missing (scripts/setup.sh installs it)").arg(tool)));
                QSKIP("playerctl or dbus-daemon is not installed (scripts/setup.sh installs them)");
            }
        }
        // The bus outlives the player: killPlayer is declared later, so it ends the player before
        // the daemon is killed.
        SessionBus bus;
        QVERIFY2(bus.start(), "no private session bus");
        // playerctl() reads m_address to reach this bus.
        m_address = bus.address();

        // Three tagged songs in a folder with its picture.
        const QString folder = m_dir.filePath(QStringLiteral("Some Album"));
        QVERIFY(QDir().mkpath(folder));
        struct Song {
            QString file, title, artist;
        };
        // The titles and artists differ, so the test never assumes which song plays first. It
        // reads the title told and looks up the artist that belongs to it.
        const QList<Song> songs = {{"01 First.mp3", "First Tune", "Alpha Artist"},
                                   {"02 Second.mp3", "Second Tune", "Beta Artist"},
                                   {"03 Third.mp3", "Third Tune", "Gamma Artist"}};
        for (const Song& s : songs) {
            // Each song is a 30 s tone with ID3v2.3 tags. The 30 s is the length checked later.
            QVERIFY(AudioFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=30", "-metadata",
                                           "title=" + s.title, "-metadata", "artist=" + s.artist, "-metadata",
                                           "album=Test Album", "-id3v2_version", "3", "-b:a", "64k",
                                           QDir(folder).filePath(s.file)}));
        }
        const QString picture = QDir(folder).filePath(QStringLiteral("Folder.jpg"));
        // A single red frame becomes the folder picture expected as the art URL.
        QVERIFY(AudioFixtures::ffmpeg({"-f", "lavfi", "-i", "color=c=red:s=32x32", "-frames:v", "1", picture}));
        // An unknown title gives an empty artist, which the callers treat as failure.
        const auto artistOf = [&songs](const QString& title) {
            for (const Song& s : songs)
                if (s.title == title)
                    return s.artist;
            return QString();
        };

        // The program gets its own throwaway home, config, data, cache and runtime folders, so it
        // starts with no saved settings.
        QTemporaryDir home(m_dir.filePath(QStringLiteral("home-XXXXXX")));
        QDir().mkpath(home.filePath("run"));
        // The XDG spec requires the runtime folder to be owner-only.
        QFile::setPermissions(home.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the window come up with no display.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
        env.insert("XDG_CACHE_HOME", home.filePath(".cache"));
        env.insert("XDG_RUNTIME_DIR", home.filePath("run"));
        env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        QProcess player;
        player.setProcessEnvironment(env);
        // Both output streams go into one, so the exit check can show all of it.
        player.setProcessChannelMode(QProcess::MergedChannels);
        // The folder given at start is added and played.
        player.start(QStringLiteral(MELODECK_BINARY_DIR "/melodeck"), {folder});
        QVERIFY2(player.waitForStarted(kWaitMs), qPrintable(player.errorString()));
        // Ends the player on any early return from a failed check.
        const auto killPlayer = qScopeGuard([&player] {
            if (player.state() != QProcess::NotRunning) {
                player.kill();
                player.waitForFinished(10000);
            }
        });

        // The player takes its name once its window is up, with the folder listed.
        QDBusConnection client = bus.connection();
        // Valid only while client lives, that is, until this test returns.
        m_client = &client;
        // The player takes its bus name only once its window is up.
        QTRY_VERIFY_WITH_TIMEOUT(client.interface()->isServiceRegistered(kPlayer).value(), kWaitMs);
        ChangeListener listener;
        // The slot signature string must match propertiesChanged exactly, or connect fails.
        QVERIFY(client.connect(kPlayer, kPath, "org.freedesktop.DBus.Properties", "PropertiesChanged", &listener,
                               SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
        // Exactly one player is on the private bus.
        QCOMPARE(playerctl({"--list-all"}), QStringLiteral("melodeck"));
        // A folder given at start is added and played.
        QTRY_COMPARE_WITH_TIMEOUT(busStatus(), QStringLiteral("Playing"), kWaitMs);
        QCOMPARE(status(), QStringLiteral("Playing"));
        QTRY_VERIFY_WITH_TIMEOUT(busTrack() != MprisMapping::noTrack(), kWaitMs);
        // playerctl prints the object path in quotes, which track() strips.
        QCOMPARE(track(), busTrack());

        // Stop: no track any more.
        playerctl({"stop"});
        QTRY_COMPARE_WITH_TIMEOUT(busStatus(), QStringLiteral("Stopped"), kWaitMs);
        QCOMPARE(status(), QStringLiteral("Stopped"));
        // The signal can lag behind the property read, so the listener gets its own wait.
        QTRY_COMPARE_WITH_TIMEOUT(listener.told.value("PlaybackStatus").toString(), QStringLiteral("Stopped"), kWaitMs);
        QCOMPARE(track(), MprisMapping::noTrack());
        // Stopping keeps the list, so play stays offered.
        QCOMPARE(prop("CanPlay"), QVariant(true));

        // Play: the first song plays, its tags and picture are told.
        playerctl({"play"});
        QTRY_COMPARE_WITH_TIMEOUT(busStatus(), QStringLiteral("Playing"), kWaitMs);
        QCOMPARE(status(), QStringLiteral("Playing"));
        QTRY_COMPARE_WITH_TIMEOUT(listener.told.value("PlaybackStatus").toString(), QStringLiteral("Playing"), kWaitMs);
        // The artist key appears only once the tags have been read.
        QTRY_VERIFY_WITH_TIMEOUT(busMetadata().contains("xesam:artist"), kWaitMs);
        const QString first = metadata("xesam:title");
        QVERIFY2(!artistOf(first).isEmpty(), qPrintable(first));
        QCOMPARE(metadata("xesam:artist"), artistOf(first));
        QCOMPARE(metadata("xesam:album"), QStringLiteral("Test Album"));
        // The folder name's space is %20 in both URLs.
        QCOMPARE(metadata("mpris:artUrl"), QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded));
        QVERIFY(metadata("xesam:url").startsWith(QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded) + '/'));
        // playerctl prints the length in µs. It must come within 0.5 s of the 30 s tone.
        const double lengthS = seconds(metadata("mpris:length")) / 1e6;
        QVERIFY2(std::abs(lengthS - 30.0) < 0.5, qPrintable(metadata("mpris:length")));
        // It is heard: the position moves on.
        QTRY_VERIFY_WITH_TIMEOUT(busPosition() > 0.3, kWaitMs);

        // Pause holds the song; a paused seek lands where it was asked.
        playerctl({"pause"});
        QTRY_COMPARE_WITH_TIMEOUT(busStatus(), QStringLiteral("Paused"), kWaitMs);
        QCOMPARE(status(), QStringLiteral("Paused"));
        QTRY_COMPARE_WITH_TIMEOUT(listener.told.value("PlaybackStatus").toString(), QStringLiteral("Paused"), kWaitMs);
        playerctl({"position", "12"});
        // While paused, the position must rest within 0.5 s of 12.
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(busPosition() - 12.0) < 0.5, kWaitMs);
        QVERIFY(std::abs(seconds(playerctl({"position"})) - 12.0) < 0.5);
        // The seek stays on the same song.
        QCOMPARE(metadata("xesam:title"), first);
        playerctl({"play"});
        QTRY_COMPARE_WITH_TIMEOUT(busStatus(), QStringLiteral("Playing"), kWaitMs);
        QCOMPARE(status(), QStringLiteral("Playing"));
        // At least 11.5 shows that playing resumed from the seek, not from the start.
        QVERIFY(seconds(playerctl({"position"})) >= 11.5);

        // Next: another of the songs, told with its own track.
        const QString firstTrack = track();
        playerctl({"next"});
        // The track id changes first, and the tags follow once they are read.
        QTRY_VERIFY_WITH_TIMEOUT(busTrack() != firstTrack, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(busMetadata().contains("xesam:artist"), kWaitMs);
        const QString second = metadata("xesam:title");
        // The new title must be another of the three songs.
        QVERIFY2(second != first && !artistOf(second).isEmpty(), qPrintable(second));
        QCOMPARE(metadata("xesam:artist"), artistOf(second));
        QTRY_COMPARE_WITH_TIMEOUT(busStatus(), QStringLiteral("Playing"), kWaitMs);
        QCOMPARE(status(), QStringLiteral("Playing"));
        // PropertiesChanged told the new song as well.
        QTRY_COMPARE_WITH_TIMEOUT(
            qdbus_cast<QVariantMap>(listener.told.value("Metadata").value<QDBusArgument>()).value("xesam:title"),
            QVariant(second), kWaitMs);

        // Volume: set through the volume slider and read back from it.
        const struct {
            const char* set;
            double read;
        } volumes[] = {{"0.25", 0.25}, {"1", 1.0}, {"0.0404", 0.04}};
        // Each set value passes through the 0 to 1000 slider and back: 0.0404 gives 40.4, then 40,
        // which reads as 0.04.
        for (const auto& v : volumes) {
            playerctl({"volume", v.set});
            // The bus, playerctl and the signal must all agree on the value read back.
            QTRY_VERIFY2_WITH_TIMEOUT(std::abs(prop("Volume").toDouble() - v.read) < 1e-6, v.set, kWaitMs);
            QVERIFY2(std::abs(seconds(playerctl({"volume"})) - v.read) < 1e-6, v.set);
            QTRY_VERIFY2_WITH_TIMEOUT(std::abs(listener.told.value("Volume").toDouble() - v.read) < 1e-6, v.set,
                                      kWaitMs);
        }

        // Quit is the exit command: the player ends cleanly and leaves the bus.
        QDBusMessage quit = QDBusMessage::createMethodCall(kPlayer, kPath, "org.mpris.MediaPlayer2", "Quit");
        // A plain reply comes back before the program exits.
        QCOMPARE(client.call(quit).type(), QDBusMessage::ReplyMessage);
        QVERIFY2(player.waitForFinished(kWaitMs), "the player did not end on Quit");
        QCOMPARE(player.exitStatus(), QProcess::NormalExit);
        // On a non-zero exit, the program's merged output becomes the failure message.
        QVERIFY2(player.exitCode() == 0, player.readAll().constData());
        // The bus name must be released once the program has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!client.interface()->isServiceRegistered(kPlayer).value(), kWaitMs);
    }
};

MELODECK_TEST_MAIN(MprisTest)
#include "tst_mpris.moc"
