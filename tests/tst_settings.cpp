/*
 * Tests the settings store, window placement records and the scan-order file against files under
 * the test home. A private native-format, user-scope QSettings handle opens the same user store
 * that SettingsStore loads from, so tests can plant raw values and inspect what a save wrote; its
 * fallbacks are off so system-scope values never mix in. initTestCase points system scope at a
 * folder under the test home so install data can be planted there, and init wipes the user store
 * before each test so each starts from defaults. The load flags, judged by the tests, are a start
 * argument, meter availability and the system drop-shadow setting.
 */
#include "settings/core/ScanOrderFile.h"
#include "settings/core/Settings.h"
#include "settings/ui/WidgetPlacement.h"
#include "settings/core/WindowPlacement.h"
#include <QFileInfo>
#include <QScreen>
#include <QWidget>
#include "support/TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Created once on first use and shared by every helper below.
QSettings* rawStore()
{
    static QSettings* s = new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                                        QStringLiteral("Harmonvale"), QStringLiteral("Melodeck"));
    s->setFallbacksEnabled(false);   // only what the user's own file holds
    return s;
}

void wipe()
{
    rawStore()->clear();
    // Syncing writes the cleared store to disk so a following load sees it empty.
    rawStore()->sync();
}

void put(const QString& section, const QString& key, const QVariant& value)
{
    // Keys take the form section/key, which QSettings keeps as the key inside a [section] group.
    rawStore()->setValue(section + QLatin1Char('/') + key, value);
    rawStore()->sync();
}

QVariant get(const QString& section, const QString& key)
{
    // Syncing first picks up what SettingsStore has written to the file since this handle last
    // read it.
    rawStore()->sync();
    return rawStore()->value(section + QLatin1Char('/') + key);
}

bool has(const QString& section, const QString& key)
{
    rawStore()->sync();
    return rawStore()->contains(section + QLatin1Char('/') + key);
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private:
    QString m_machineDir;

private slots:
    void initTestCase()
    {
        m_machineDir = TestSupport::homeDir() + QStringLiteral("/machine");
        QDir().mkpath(m_machineDir);
        // System scope for the native format now resolves under the test home, so the install-data
        // test can write its machine file there.
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, m_machineDir);
    }

    // Each test starts with an empty user store.
    void init() { wipe(); }

    void storeLivesInTheUserConfigFolder()
    {
        SettingsStore::writeInt(SettingsStore::kSettings, QStringLiteral("Random"), 1);
        // On this platform the native user store is an INI-style file under XDG_CONFIG_HOME, named
        // by organisation and application.
        const QString conf = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/Harmonvale/Melodeck.conf");
        QVERIFY2(QFile::exists(conf), qPrintable(conf));
        QFile f(conf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        // The section name and the integer written as plain text show this is the file
        // SettingsStore writes to.
        QVERIFY(text.contains("[Settings]"));
        QVERIFY(text.contains("Random=1"));
    }

    void defaultsWithNoStoreAtAll()
    {
        const QString conf = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/Harmonvale/Melodeck.conf");
        // The file itself is removed, not only its keys, so the test can check that loading
        // creates nothing.
        QFile::remove(conf);
        const Settings s = SettingsStore::load(false, true);
        QCOMPARE(s.random, 0);
        QCOMPARE(s.playAll, 1);
        QCOMPARE(s.loopPlaylist, 1);
        QCOMPARE(s.volumeSetting, 800);
        QCOMPARE(s.transparencyLevel, 15);
        QCOMPARE(s.skin, QStringLiteral("Black"));
        QCOMPARE(s.theme, QStringLiteral("Melodeck Black.skn"));
        QCOMPARE(s.songWindowSkin, QStringLiteral("Black"));
        QCOMPARE(s.lastPlaylist, QString());
        QCOMPARE(s.allowM4a, 0);
        QCOMPARE(s.searchPathOption, 1);
        QCOMPARE(s.dropShadowForSkins, 1);
        QCOMPARE(s.showGrid, true);
        // Colours are compared as unsigned values.
        QCOMPARE(s.fontColorPL, 0xDDDDDDu);
        QCOMPARE(s.fontColorSD, 0x00D700u);
        QCOMPARE(s.levelMeterColor, 0x39E600u);
        // Every custom colour slot defaults to white.
        for (quint32 c : s.customColors)
            QCOMPARE(c, 0xFFFFFFu);
        QVERIFY(s.window1WP.isEmpty());
        QVERIFY(!QFile::exists(conf));   // loading writes nothing
    }

    void clampingOnRead_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("loaded");
        // Volume 0 or below is not raised to the lowest value but reset to the default 800, while
        // 1 is kept.
        QTest::newRow("volume 0") << "Volume Setting" << 0 << 800;
        QTest::newRow("volume negative") << "Volume Setting" << -7 << 800;
        QTest::newRow("volume 1") << "Volume Setting" << 1 << 1;
        QTest::newRow("volume 1000") << "Volume Setting" << 1000 << 1000;
        // Above the range, volume is cut to 1000.
        QTest::newRow("volume 1500") << "Volume Setting" << 1500 << 1000;
        // Transparency is clamped to 0..50 on both sides rather than reset.
        QTest::newRow("transparency 70") << "TransparencyLevel" << 70 << 50;
        QTest::newRow("transparency 50") << "TransparencyLevel" << 50 << 50;
        QTest::newRow("transparency 0") << "TransparencyLevel" << 0 << 0;
        QTest::newRow("transparency -4") << "TransparencyLevel" << -4 << 0;
    }

    void clampingOnRead()
    {
        QFETCH(QString, key);
        QFETCH(int, stored);
        QFETCH(int, loaded);
        put(SettingsStore::kSettings, key, stored);
        const Settings s = SettingsStore::load(false, true);
        // One data column drives two keys; the key name picks which loaded field to compare.
        QCOMPARE(key == QLatin1String("Volume Setting") ? s.volumeSetting : s.transparencyLevel, loaded);
    }

    void transparencyClampedOnWrite()
    {
        Settings s;
        // Saving clamps as well: 99 is written as 50 and -1 as 0.
        s.transparencyLevel = 99;
        SettingsStore::save(s, true);
        QCOMPARE(get(SettingsStore::kSettings, QStringLiteral("TransparencyLevel")).toInt(), 50);
        s.transparencyLevel = -1;
        SettingsStore::save(s, true);
        QCOMPARE(get(SettingsStore::kSettings, QStringLiteral("TransparencyLevel")).toInt(), 0);
    }

    void valueOfTheWrongKindFallsBackToDefault()
    {
        // A text where a number belongs and raw bytes where a text belongs are planted; load falls
        // back to each default.
        put(SettingsStore::kSettings, QStringLiteral("PlayAll"), QStringLiteral("yes"));
        put(SettingsStore::kSettings, QStringLiteral("Skin"), QByteArray("\x01\x02", 2));
        const QString conf = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/Harmonvale/Melodeck.conf");
        QFile f(conf);
        QVERIFY(f.open(QIODevice::Append));
        f.write("Font=Sans, Bold\n");   // still in [Settings], written by hand
        f.close();
        const Settings s = SettingsStore::load(false, true);
        QCOMPARE(s.playAll, 1);
        QCOMPARE(s.skin, QStringLiteral("Black"));
        // QSettings reads an unquoted "Sans, Bold" as a list of two strings, yet the load turns it
        // back into the single text.
        QCOMPARE(s.font, QStringLiteral("Sans, Bold"));
    }

    void roundTripKeepsEveryValue()
    {
        // Last Playlist is written only for an existing file, so a file is made first.
        const QString playlist = TestSupport::writeFile(TestSupport::homeDir() + QStringLiteral("/pl/rock.txt"), "x");
        Settings s;
        s.lastPlaylist = playlist;
        s.skin = QStringLiteral("Blue");
        s.theme = QStringLiteral("/opt/skins/Other.skn");
        s.font = QStringLiteral("Sans");
        s.random = 1;
        s.playAll = 0;
        s.loopPlaylist = 0;
        s.volumeSetting = 333;
        s.transparencyLevel = 42;
        s.lastSongPlayed = 17;
        s.listEditorSize = 900;
        s.externSkinPath = QStringLiteral("/tmp/x.skn");
        s.incWma = 0;
        s.cs1 = 1;
        s.dualLRMeters = 0;
        s.chromeNeonPeaks3D = 1;
        s.showGrid = false;
        s.backgroundColorPL = 0x123456;
        s.levelMeterColor = 0x00FF00;
        // A 44-byte blob is stored and read back unchanged.
        s.window1WP = QByteArray(44, 'a');
        SettingsStore::save(s, true);

        const Settings r = SettingsStore::load(false, true);
        QCOMPARE(r.lastPlaylist, playlist);
        QCOMPARE(r.skin, s.skin);
        QCOMPARE(r.theme, s.theme);
        // themeFolder is the theme path up to and including its last slash.
        QCOMPARE(r.themeFolder(), QStringLiteral("/opt/skins/"));
        QCOMPARE(r.font, s.font);
        QCOMPARE(r.random, 1);
        QCOMPARE(r.playAll, 0);
        QCOMPARE(r.loopPlaylist, 0);
        QCOMPARE(r.volumeSetting, 333);
        QCOMPARE(r.transparencyLevel, 42);
        QCOMPARE(r.lastSongPlayed, 17);
        QCOMPARE(r.listEditorSize, 900);
        QCOMPARE(r.externSkinPath, s.externSkinPath);
        QCOMPARE(r.incWma, 0);
        QCOMPARE(r.cs1, 1);
        QCOMPARE(r.dualLRMeters, 0);
        QCOMPARE(r.chromeNeonPeaks3D, 1);
        QCOMPARE(r.showGrid, false);
        QCOMPARE(r.backgroundColorPL, 0x123456u);
        QCOMPARE(r.levelMeterColor, 0x00FF00u);
        QCOMPARE(r.window1WP, s.window1WP);
        // Integers are stored as numbers, texts as texts.
        QCOMPARE(get(SettingsStore::kSettings, QStringLiteral("Volume Setting")).toInt(), 333);
        QCOMPARE(get(SettingsStore::kSettings, QStringLiteral("Skin")).toString(), QStringLiteral("Blue"));
        // Show Grid, a bool in memory, is stored under the peak-meter section as the integer 0.
        QCOMPARE(get(SettingsStore::kPeakMeter, QStringLiteral("Show Grid")).toInt(), 0);
    }

    void startedWithArgumentLeavesLastPlaylistUnread()
    {
        put(SettingsStore::kSettings, QStringLiteral("Last Playlist"), QStringLiteral("/somewhere/list.txt"));
        // The first flag skips reading Last Playlist, so it stays empty even though the store
        // holds one.
        QCOMPARE(SettingsStore::load(true, true).lastPlaylist, QString());
        QCOMPARE(SettingsStore::load(false, true).lastPlaylist, QStringLiteral("/somewhere/list.txt"));
    }

    void writeConditions()
    {
        // Prior values that a save must leave alone when its condition fails.
        put(SettingsStore::kSettings, QStringLiteral("Last Playlist"), QStringLiteral("old.txt"));
        put(SettingsStore::kSettings, QStringLiteral("Font"), QStringLiteral("OldFont"));
        put(SettingsStore::kSettings, QStringLiteral("SongWindowSkin"), QStringLiteral("Blue"));
        put(SettingsStore::kSettings, QStringLiteral("Last Song Played"), 5);
        put(SettingsStore::kSettings, QStringLiteral("ListEditorSize"), 700);
        put(SettingsStore::kSettings, QStringLiteral("ExternSkinPath"), QStringLiteral("old.skn"));
        put(SettingsStore::kSettings, QStringLiteral("Update Check"), QStringLiteral("2026-01-01"));

        Settings s;
        // Each field below fails its write condition: a playlist that does not exist, an empty
        // font, the Christmas song-window skin, a zero row and size, and an empty skin path.
        s.lastPlaylist = TestSupport::homeDir() + QStringLiteral("/missing.txt");
        s.font.clear();
        s.songWindowSkin = QStringLiteral("Christmas");
        s.lastSongPlayed = 0;
        s.listEditorSize = 0;
        s.externSkinPath.clear();
        SettingsStore::save(s, true);

        QCOMPARE(get(SettingsStore::kSettings, QStringLiteral("Last Playlist")).toString(), QStringLiteral("old.txt"));
        QCOMPARE(get(SettingsStore::kSettings, QStringLiteral("Font")).toString(), QStringLiteral("OldFont"));
        QCOMPARE(get(SettingsStore::kSettings, QStringLiteral("SongWindowSkin")).toString(), QStringLiteral("Blue"));
        QCOMPARE(get(SettingsStore::kSettings, QStringLiteral("Last Song Played")).toInt(), 5);
        QCOMPARE(get(SettingsStore::kSettings, QStringLiteral("ListEditorSize")).toInt(), 700);
        QCOMPARE(get(SettingsStore::kSettings, QStringLiteral("ExternSkinPath")).toString(), QStringLiteral("old.skn"));
        // A key the save does not write keeps its planted value.
        QCOMPARE(get(SettingsStore::kSettings, QStringLiteral("Update Check")).toString(), QStringLiteral("2026-01-01"));
        // No placement is written for the third window while Settings holds none.
        QVERIFY(!has(SettingsStore::kMainFrame, QStringLiteral("Window3WP")));

        // A row is remembered only together with a playlist name.
        s.lastPlaylist.clear();
        // Row 9 without a playlist name is not written, so the earlier 5 stays.
        s.lastSongPlayed = 9;
        SettingsStore::save(s, true);
        QCOMPARE(get(SettingsStore::kSettings, QStringLiteral("Last Song Played")).toInt(), 5);
    }

    void editorPlaylistTakesTheEmptyPlace()
    {
        const QString saved = TestSupport::writeFile(TestSupport::homeDir() + QStringLiteral("/pl/editor.txt"), "x");
        Settings s;
        // With the current playlist empty, the third argument, an editor playlist path, fills Last
        // Playlist.
        SettingsStore::save(s, true, saved);
        QCOMPARE(get(SettingsStore::kSettings, QStringLiteral("Last Playlist")).toString(), saved);

        // The current playlist wins over the editor's.
        const QString current = TestSupport::writeFile(TestSupport::homeDir() + QStringLiteral("/pl/current.txt"), "x");
        s.lastPlaylist = current;
        SettingsStore::save(s, true, saved);
        QCOMPARE(get(SettingsStore::kSettings, QStringLiteral("Last Playlist")).toString(), current);

        // A folder is not a playlist.
        wipe();
        s.lastPlaylist = TestSupport::homeDir();
        SettingsStore::save(s, true);
        QVERIFY(!has(SettingsStore::kSettings, QStringLiteral("Last Playlist")));
    }

    void showGridTrueOnlyForExactlyOne_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("shown");
        // A missing key keeps the default true; only a stored 1 gives true, so 2 and -1 read as
        // false.
        QTest::newRow("missing") << QVariant() << true;
        QTest::newRow("1") << QVariant(1) << true;
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("2") << QVariant(2) << false;
        QTest::newRow("-1") << QVariant(-1) << false;
    }

    void showGridTrueOnlyForExactlyOne()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, shown);
        // An invalid QVariant marks the missing case, so nothing is planted.
        if (stored.isValid())
            put(SettingsStore::kPeakMeter, QStringLiteral("Show Grid"), stored);
        QCOMPARE(SettingsStore::load(false, true).showGrid, shown);
    }

    void meterValuesOnlyWhileMetersAreAvailable()
    {
        put(SettingsStore::kPeakMeter, QStringLiteral("Level_Meter"), 0);
        put(SettingsStore::kCustomColors, QStringLiteral("LevelMeterColor"), 0x0000FF);
        // With meters unavailable, stored meter values are ignored and the defaults come back: the
        // meter on and the default colour.
        const Settings without = SettingsStore::load(false, false);
        QCOMPARE(without.levelMeter, 1);
        QCOMPARE(without.levelMeterColor, 0x39E600u);
        const Settings with = SettingsStore::load(false, true);
        QCOMPARE(with.levelMeter, 0);
        QCOMPARE(with.levelMeterColor, 0x0000FFu);

        wipe();
        // Saving with meters unavailable leaves both meter keys out; Random shows the save still
        // wrote the other settings.
        SettingsStore::save(Settings(), false);
        QVERIFY(!has(SettingsStore::kPeakMeter, QStringLiteral("Level_Meter")));
        QVERIFY(!has(SettingsStore::kCustomColors, QStringLiteral("LevelMeterColor")));
        QVERIFY(has(SettingsStore::kSettings, QStringLiteral("Random")));
    }

    void dropShadowNeedsTheSystemSetting()
    {
        put(SettingsStore::kSettings, QStringLiteral("Drop Shadow For Skins"), 1);
        // The third load flag gates the stored value: when off, the load gives 0 whatever is
        // stored.
        QCOMPARE(SettingsStore::load(false, true, false).dropShadowForSkins, 0);
        QCOMPARE(SettingsStore::load(false, true, true).dropShadowForSkins, 1);
    }

    void whiteCustomColourIsRemoved()
    {
        std::array<quint32, 16> colors;
        // Sixteen slots start white; only non-white slots are written, each under its index as
        // key.
        colors.fill(0xFFFFFF);
        colors[0] = 0x112233;
        colors[15] = 0x000000;
        SettingsStore::saveCustomColors(colors);
        QCOMPARE(get(SettingsStore::kCustomColors, QStringLiteral("0")).toInt(), 0x112233);
        // Black is stored as 0, so a missing key, not a zero, marks a white slot.
        QCOMPARE(get(SettingsStore::kCustomColors, QStringLiteral("15")).toInt(), 0);
        QVERIFY(!has(SettingsStore::kCustomColors, QStringLiteral("1")));

        colors[0] = 0xFFFFFF;   // set back to white: the stored value goes away
        SettingsStore::saveCustomColors(colors);
        QVERIFY(!has(SettingsStore::kCustomColors, QStringLiteral("0")));
        // Loading fills a missing key with white.
        QCOMPARE(SettingsStore::loadCustomColors()[0], 0xFFFFFFu);
        QCOMPARE(SettingsStore::loadCustomColors()[15], 0u);
    }

    void installDataIsReadOnlyAndBounded()
    {
        const QString machineConf = m_machineDir + QStringLiteral("/Harmonvale/Melodeck.conf");
        // The space in the key is percent-encoded, as QSettings writes it in INI keys.
        TestSupport::writeFile(machineConf, "[SOFTWARE]\ninstall%20data=/opt/melodeck\n");
        QCOMPARE(SettingsStore::installData(), QStringLiteral("/opt/melodeck"));
        QCOMPARE(SettingsStore::load(false, true).installData, QStringLiteral("/opt/melodeck"));
        // The user's store neither copies nor sees it.
        SettingsStore::save(SettingsStore::load(false, true), true);
        QVERIFY(!has(SettingsStore::kInstallSection, SettingsStore::kInstallData));
        QCOMPARE(SettingsStore::readString(SettingsStore::kInstallSection, SettingsStore::kInstallData), QString());
        QFile f(machineConf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The machine file is left byte for byte as written.
        QCOMPARE(f.readAll(), QByteArray("[SOFTWARE]\ninstall%20data=/opt/melodeck\n"));
        f.close();

        // A 301-character path is refused and reads as empty.
        const QByteArray longPath = "/" + QByteArray(300, 'd');
        TestSupport::writeFile(machineConf, "[SOFTWARE]\ninstall%20data=" + longPath + "\n");
        QCOMPARE(SettingsStore::installData(), QString());
        // With no machine file at all the result is empty too.
        QFile::remove(machineConf);
        QCOMPARE(SettingsStore::installData(), QString());
    }

    void singleValueHelpers()
    {
        SettingsStore::writeInt(QStringLiteral("Settings"), QStringLiteral("AcSize"), 1);
        QCOMPARE(SettingsStore::readInt(QStringLiteral("Settings"), QStringLiteral("AcSize"), 0), 1);
        QCOMPARE(SettingsStore::readInt(QStringLiteral("Settings"), QStringLiteral("Nothing"), 7), 7);
        SettingsStore::writeString(QStringLiteral("Settings"), QStringLiteral("Update Check"), QStringLiteral("12/16/2026"));
        QCOMPARE(SettingsStore::readString(QStringLiteral("Settings"), QStringLiteral("Update Check")), QStringLiteral("12/16/2026"));
        // The bytes hold a zero and 0xff, so they must come back intact through the binary
        // helpers.
        const QByteArray bin("\x00\x01\xff", 3);
        SettingsStore::writeBinary(SettingsStore::kMainFrame, QStringLiteral("WindowWeb"), bin);
        QCOMPARE(SettingsStore::readBinary(SettingsStore::kMainFrame, QStringLiteral("WindowWeb")), bin);
        SettingsStore::remove(SettingsStore::kMainFrame, QStringLiteral("WindowWeb"));
        QVERIFY(!SettingsStore::contains(SettingsStore::kMainFrame, QStringLiteral("WindowWeb")));
    }
    void placementByteLayout()
    {
        WindowPlacement wp;
        wp.flags = WindowPlacement::kRestoreToMaximized;
        wp.showCommand = WindowPlacement::kShowMaximized;
        wp.minPosition = QPoint(-32000, -32000);
        wp.maxPosition = QPoint(-1, -1);
        // setNormalRect stores the rectangle as edges; normalRect must give back the same x, y,
        // width and height.
        wp.setNormalRect(QRect(10, 20, 300, 200));
        const QByteArray b = wp.toBytes();
        // The expected record is compared as hex so a mismatch shows which bytes differ.
        const QByteArray expected = QByteArray::fromHex(
            "2c000000" "02000000" "03000000"
            "0083ffff" "0083ffff"
            "ffffffff" "ffffffff"
            "0a000000" "14000000" "36010000" "dc000000");
        QCOMPARE(b.toHex(), expected.toHex());
        // fromBytes gives an optional, and the record read back equals the one written.
        QCOMPARE(WindowPlacement::fromBytes(b), std::optional<WindowPlacement>(wp));
        QCOMPARE(wp.normalRect(), QRect(10, 20, 300, 200));
    }

    void placementRecordWithWrongLengthIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        WindowPlacement wp;
        wp.setNormalRect(QRect(0, 0, 100, 100));
        const QByteArray good = wp.toBytes();
        QByteArray badField = good;
        // Only the leading length field is changed, so the record's size alone is not enough; the
        // field must match too.
        badField[0] = 40;
        QTest::newRow("empty") << QByteArray();
        // A record four bytes short or long is refused as well.
        QTest::newRow("short") << good.left(40);
        QTest::newRow("long") << good + QByteArray(4, 0);
        QTest::newRow("length field") << badField;
    }

    void placementRecordWithWrongLengthIsIgnored()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!WindowPlacement::fromBytes(bytes));
        QWidget w;
        w.resize(200, 100);
        // With no usable record the widget is centred in its screen's available area, within one
        // pixel for rounding.
        WidgetPlacement::applyOrCentre(&w, bytes);
        const QRect area = w.screen()->availableGeometry();
        QVERIFY(qAbs(w.frameGeometry().center().x() - area.center().x()) <= 1);
        QVERIFY(qAbs(w.frameGeometry().center().y() - area.center().y()) <= 1);
    }

    void placementStoredUnderMainFrameAndAppliedToAWindow()
    {
        QWidget a;
        a.setGeometry(QRect(40, 50, 320, 240));
        // store writes the widget's placement under the main-frame section with the given key as a
        // 44-byte record.
        WidgetPlacement::store(&a, WindowPlacement::kSongTitle);
        QCOMPARE(get(SettingsStore::kMainFrame, WindowPlacement::kSongTitle).toByteArray().size(), 44);
        const auto read = WindowPlacement::read(WindowPlacement::kSongTitle);
        QVERIFY(read);
        QCOMPARE(read->showCommand, WindowPlacement::kShowNormal);

        QWidget b;
        WidgetPlacement::restore(&b, WindowPlacement::kSongTitle);
        // restore applies the stored normal rectangle to another widget.
        QCOMPARE(b.geometry(), QRect(40, 50, 320, 240));

        WindowPlacement maxed = *read;
        maxed.showCommand = WindowPlacement::kShowMaximized;
        QWidget c;
        // A maximized show command makes apply maximize the widget.
        QVERIFY(WidgetPlacement::apply(&c, maxed));
        QVERIFY(c.windowState() & Qt::WindowMaximized);

        WindowPlacement empty = *read;
        empty.right = empty.left;   // no width: not a usable window
        // apply reports failure for a record with no width.
        QVERIFY(!WidgetPlacement::apply(&c, empty));
    }
    void scanOrderFileLivesInTheDataFolder()
    {
        // The scan-order file is an INI file under XDG_DATA_HOME, kept apart from the settings
        // store.
        const QString expected = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/Harmonvale/Melodeck.ini");
        // Its folder is removed first so load finds no file and gives an empty list.
        QDir(QFileInfo(expected).absolutePath()).removeRecursively();
        QCOMPARE(ScanOrderFile::path(), expected);
        QVERIFY(ScanOrderFile::load().isEmpty());
        ScanOrderFile::save({QStringLiteral("/music/a")});
        QVERIFY(QFile::exists(expected));
        QFile f(expected);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        // Either spelling of the group is accepted, since the space may be written
        // percent-encoded.
        QVERIFY2(text.contains("[Multiple%20Scan%20Order]") || text.contains("[Multiple Scan Order]"), text.constData());
        QVERIFY(text.contains("0=/music/a"));
    }

    void scanOrderShorterListLeavesNoOldKeys()
    {
        QStringList ten;
        for (int i = 0; i < 10; ++i)
            ten << QStringLiteral("/music/%1").arg(i);
        // Eleven paths are saved but only ten come back.
        ScanOrderFile::save(ten + QStringList{QStringLiteral("/music/eleventh")});
        QCOMPARE(ScanOrderFile::load(), ten);

        // The empty entry is skipped and the rest renumbered, since load gives both /x and /y, and
        // keys left from the longer list are removed, leaving exactly two.
        ScanOrderFile::save({QStringLiteral("/x"), QString(), QStringLiteral("/y")});
        QCOMPARE(ScanOrderFile::load(), (QStringList{QStringLiteral("/x"), QStringLiteral("/y")}));
        QSettings ini(ScanOrderFile::path(), QSettings::IniFormat);
        ini.beginGroup(QStringLiteral("Multiple Scan Order"));
        QCOMPARE(ini.childKeys().size(), 2);
    }

    void scanOrderReadingStopsAtAGapAndCutsLongValues()
    {
        const QByteArray longValue = "/" + QByteArray(1200, 'p');
        // Key 2 is missing, so reading stops there and /after-gap is never read; the
        // 1201-character value is cut to 999 characters.
        TestSupport::writeFile(ScanOrderFile::path(),
                               "[Multiple%20Scan%20Order]\n0=/a\n1=" + longValue + "\n3=/after-gap\n");
        const QStringList paths = ScanOrderFile::load();
        QCOMPARE(paths.size(), 2);
        QCOMPARE(paths[1].size(), 999);
    }

    void searchFolderFallsBackToFirstScanFolder()
    {
        const QString folder = TestSupport::homeDir() + QStringLiteral("/Music");
        QDir().mkpath(folder);
        // With no stored Search Folder, the first scan path becomes the default folder since it
        // exists.
        ScanOrderFile::save({folder, QStringLiteral("/elsewhere")});
        Settings s = SettingsStore::load(false, true);
        QCOMPARE(s.searchFolder, folder);
        // Both paths load, /elsewhere included, although it does not exist.
        QCOMPARE(s.searchPaths.size(), 2);

        put(SettingsStore::kSettings, QStringLiteral("Search Folder"), QStringLiteral("/chosen"));
        // A stored Search Folder wins over the scan list and is taken even though it does not
        // exist.
        QCOMPARE(SettingsStore::load(false, true).searchFolder, QStringLiteral("/chosen"));

        wipe();
        ScanOrderFile::save({TestSupport::homeDir() + QStringLiteral("/gone")});
        // A first scan path that does not exist leaves the default folder empty.
        QCOMPARE(SettingsStore::load(false, true).searchFolder, QString());

        // Saving the settings writes the list back.
        s.searchPaths = QStringList{QStringLiteral("/only")};
        SettingsStore::save(s, true);
        QCOMPARE(ScanOrderFile::load(), QStringList{QStringLiteral("/only")});
    }
};

MELODECK_TEST_MAIN(SettingsTest)
#include "tst_settings.moc"
