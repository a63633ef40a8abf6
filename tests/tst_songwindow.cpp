// The song title window: the strip that follows the song, its backgrounds,
// its option row and what it keeps in the settings.
#include "app/ui/MainWindow.h"
#include "app/ui/ShellWiring.h"
#include "app/ui/SongWindowWiring.h"
#include "appearance/core/SongBackgrounds.h"
#include "appearance/core/SongWindowOptions.h"
#include "appearance/ui/SongWindow.h"
#include "appearance/ui/SongWindowHost.h"
#include "appearance/ui/SongWindowPart.h"
#include "playback/core/PlayState.h"
#include "playback/ui/PlaybackPart.h"
#include "playback/ui/Transport.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include "resources/ResourceArt.h"
#include "settings/core/Settings.h"
#include "settings/core/WindowPlacement.h"
#include "support/AudioFixtures.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>
#include <memory>

namespace {
constexpr int kWaitMs = 20000;

QSettings storedSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Harmonvale"),
                     QStringLiteral("Melodeck"));
}

// Settings as a previous run left them.
void storeSettings(const std::function<void(Settings&)>& change)
{
    // Clearing first keeps keys left by an earlier test out of this one, so the saved settings are
    // the defaults plus only what `change` sets.
    storedSettings().clear();
    Settings s;
    change(s);
    // Saved through SettingsStore, so the program window built next reads these settings as a
    // previous run's.
    SettingsStore::save(s, true);
}

// The relative luminance of a colour, as contrast ratios are reckoned.
double luminance(const QColor& c)
{
    // Turns an 8-bit channel into linear light: divide by 255, take the straight segment up to
    // 0.03928 and the 2.4 power curve above it. For example, 255 gives 1.0 and 0 gives 0.
    const auto lin = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // A weighted sum of the linear channels in which green counts most, so white gives 1.0 and
    // black gives 0.
    return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour always goes on top, so the order of the arguments does not matter. Equal
    // colours give 1, and white against black gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The share of the pixels of `area` in `picture` that `text` stands out from
// by a contrast of at least 3 (a sprinkle of snow may be as light as the text).
double readableShare(const QImage& picture, const QRect& area, const QColor& text)
{
    int readable = 0, all = 0;
    // Both loops include the bottom and right edges, as QRect's bottom() and right() do. A 10 by 2
    // area therefore visits 20 pixels, and `all` counts each one.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x, ++all)
            readable += contrast(picture.pixelColor(x, y), text) >= 3.0 ? 1 : 0;
    return double(readable) / all;
}

// A host that answers for the program's own main window, for the strips made
// here with a season the calendar does not give.
class SeasonHost : public SongWindowHost {
public:
    explicit SeasonHost(MainWindow& window) : m_window(window) {}
    QWidget& ownerWindow() override { return m_window; }
    // Fixed answers: never busy and never the dark skin, whatever state the main window is in.
    bool ownerBusy() const override { return false; }
    QString displayTitle() const override { return m_window.displayTitle(); }
    bool darkSkin() const override { return false; }
    QList<int> translucencyFade(int from, int to) const override
    {
        // Fade steps are borrowed from the main window's own song window part, so translucency on
        // this strip changes in the same steps as on the program's strip.
        return m_window.songWindow().translucencyFade(from, to);
    }

private:
    // A reference only. In seasonalStrip the window is created before the host, so the host is
    // destroyed first and never outlives it.
    MainWindow& m_window;
};
} // namespace

// Holds a temporary directory under the test home for generated audio. The directory is removed
// along with the test object.
class SongWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir{TestSupport::homeDir() + QStringLiteral("/work-XXXXXX")};

    // Every test window starts from stored settings: storeSettings wipes and rewrites them, then
    // programWindow builds a window that reads them. The default `change` leaves every setting at
    // its default.
    std::unique_ptr<MainWindow> window(const std::function<void(Settings&)>& change = [](Settings&) {})
    {
        storeSettings(change);
        return TestSupport::programWindow();
    }

    // "Title Bar" pressed as the user presses it; the strip once it has opened.
    static SongWindow* openStrip(MainWindow& w)
    {
        // A user-style click on control 1113. The strip is only returned once it is visible and
        // its animation has finished, so positions and sizes checked afterwards are not mid-slide.
        // On timeout it returns null, so the caller's QVERIFY fails instead of using the strip.
        TestSupport::userClick(w.control(1113));
        SongWindow* strip = w.songWindow().part().window();
        if (!strip || !QTest::qWaitFor([&] { return strip->isVisible() && !strip->isAnimating(); }, kWaitMs))
            return nullptr;
        return strip;
    }

    template <class T> static T* control(SongWindow* strip, int id)
    {
        // Controls carry their numeric id as their object name, so id 1124 finds the child named
        // "1124". The result is null if there is none.
        return strip->findChild<T*>(QString::number(id));
    }

    // The strip as it looks, drawn into an image.
    static QImage look(SongWindow* strip) { return strip->grab().toImage(); }

private slots:
    // ---- The backgrounds ----------------------------------------------------------

    void chooserRowsAndPictures_data()
    {
        // Each row gives a stored background name, whether the seasonal chooser is used, the row
        // that name selects and the bitmap id it shows. A bitmap of 0 means no picture.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("seasonal");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("bitmap");
        QTest::newRow("Black") << "Black" << false << 0 << 203;
        QTest::newRow("Wood") << "Wood" << false << 6 << 205;
        QTest::newRow("None hides the picture") << "None" << false << 7 << 0;
        // A name the chooser does not list falls to row 1 and to bitmap 203, the same picture as
        // Black.
        QTest::newRow("unknown: second row, black picture") << "Purple" << false << 1 << 203;
        QTest::newRow("Christmas out of season: second row, its own picture") << "Christmas" << false << 1 << 243;
        QTest::newRow("Christmas in season: first row") << "Christmas" << true << 0 << 243;
        // The seasonal list puts Christmas in front, so the everyday rows move down one: Black
        // goes from row 0 to row 1.
        QTest::newRow("Black in season: one row down") << "Black" << true << 1 << 203;
        QTest::newRow("Marble Bright in season") << "Marble Bright" << true << 6 << 290;
    }
    void chooserRowsAndPictures()
    {
        QFETCH(QString, name);
        QFETCH(bool, seasonal);
        QFETCH(int, row);
        QFETCH(int, bitmap);
        const QStringList items = SongBackgrounds::chooserItems(seasonal);
        // The seasonal list has exactly one item more than the everyday list, 9 against 8.
        QCOMPARE(items.size(), seasonal ? 9 : 8);
        QCOMPARE(SongBackgrounds::chooserRow(items, name), row);
        // bitmapFor takes no season argument: Christmas maps to 243 both in and out of season.
        QCOMPARE(SongBackgrounds::bitmapFor(name), bitmap);
    }

    // Every picture exists, and the title and the labels read on it.
    void everyBackgroundKeepsItsTextsReadable()
    {
        for (const SongBackgrounds::Background& b : SongBackgrounds::all()) {
            // Entries with bitmap 0 show no picture, so there is nothing to load or read text
            // against.
            if (b.bitmap == 0)
                continue;
            QVERIFY2(ResourceArt::hasBitmap(b.bitmap), qPrintable(b.name));
            // Loaded at the strip's own size, so the bands below fall on the same pixels the strip
            // shows.
            const QImage picture = ResourceArt::bitmap(b.bitmap, SongWindow::kSize).toImage();
            QCOMPARE(picture.size(), SongWindow::kSize);
            // The title's band across the middle, and the option row's band at the bottom.
            const QRect titleBand(40, 20, picture.width() - 80, 40);
            // Rows 76 to 89, inside the strip's 97-pixel height.
            const QRect rowBand(10, 76, 600, 14);
            const double title = readableShare(picture, titleBand, b.colors.title);
            const double labels = readableShare(picture, rowBand, b.colors.labels);
            // Up to 3% of the pixels in each band may fall short of a contrast of 3.
            QVERIFY2(title >= 0.97, qPrintable(QStringLiteral("%1 title %2").arg(b.name).arg(title)));
            QVERIFY2(labels >= 0.97, qPrintable(QStringLiteral("%1 labels %2").arg(b.name).arg(labels)));
        }
    }

    // ---- The state the option row changes ---------------------------------------------

    // What is shown and stored after trying a background in the option row.
    void backgroundsKeptInAndOutOfSeason_data()
    {
        // Columns: the season flag, the stored seasonal choice `cs`, whether the row is saved or
        // cancelled, the background shown before and after, and `cs` and the everyday skin
        // afterwards.
        QTest::addColumn<bool>("seasonal");
        QTest::addColumn<QString>("cs");
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("shownFirst");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<QString>("csAfter");
        QTest::addColumn<QString>("skinAfter");
        // In season with nothing kept yet, Christmas shows first. Choosing Wood writes it to `cs`,
        // while songWindowSkin stays Blue.
        QTest::newRow("season, nothing kept yet") << true << "" << true << "Christmas" << "Wood" << "Wood" << "Blue";
        QTest::newRow("season, kept before") << true << "Gray" << true << "Gray" << "Wood" << "Wood" << "Blue";
        // Wood went into `cs` as soon as it was chosen, yet Cancel puts Gray back both on screen
        // and in `cs`.
        QTest::newRow("season, cancelled") << true << "Gray" << false << "Gray" << "Gray" << "Gray" << "Blue";
        // Out of season a choice reaches songWindowSkin only on Save, and `cs` stays empty.
        QTest::newRow("everyday, saved") << false << "" << true << "Blue" << "Wood" << "" << "Wood";
        QTest::newRow("everyday, cancelled") << false << "" << false << "Blue" << "Blue" << "" << "Blue";
    }
    void backgroundsKeptInAndOutOfSeason()
    {
        QFETCH(bool, seasonal);
        QFETCH(QString, cs);
        QFETCH(bool, save);
        QFETCH(QString, shownFirst);
        QFETCH(QString, shownAfter);
        QFETCH(QString, csAfter);
        QFETCH(QString, skinAfter);
        Settings settings;
        settings.songWindowSkin = QStringLiteral("Blue");
        settings.cs = cs;
        // The options write into `settings`, which the checks below read directly.
        SongWindowOptions options(settings, seasonal);
        QCOMPARE(options.background(), shownFirst);
        options.openOptions();
        options.chooseBackground(QStringLiteral("Black"));
        // Two choices in a row: only the last one, Wood, shows in the expected results.
        options.chooseBackground(QStringLiteral("Wood"));
        if (seasonal)
            QCOMPARE(settings.cs, QStringLiteral("Wood"));   // kept at once
        if (save)
            options.save();
        else
            options.cancel();
        QCOMPARE(options.background(), shownAfter);
        QCOMPARE(settings.cs, csAfter);
        QCOMPARE(settings.songWindowSkin, skinAfter);
    }

    void fontAndTranslucencyOnlyStoredBySave()
    {
        Settings settings;
        SongWindowOptions options(settings, false);
        // With the font setting empty, the face falls back to KaushanScript-Regular.
        QCOMPARE(options.fontFace(), QStringLiteral("KaushanScript-Regular"));   // "Font" empty
        options.openOptions();
        options.chooseFont(QStringLiteral("Liberation Serif"));
        options.setTranslucent(true);
        // Before Save, the tried font and translucency live only in the options: the settings
        // still hold an empty font and 0.
        QCOMPARE(settings.font, QString());
        QCOMPARE(settings.transparentSW, 0);
        options.cancel();
        QCOMPARE(options.fontFace(), QStringLiteral("KaushanScript-Regular"));
        QVERIFY(!options.translucent());
        // A second round, this time saved. Save stores the font name and 1 for translucency, and
        // it also closes the option row.
        options.openOptions();
        options.chooseFont(QStringLiteral("Liberation Serif"));
        options.setTranslucent(true);
        options.save();
        QCOMPARE(settings.font, QStringLiteral("Liberation Serif"));
        QCOMPARE(settings.transparentSW, 1);
        QVERIFY(!options.optionsOpen());
    }

    // ---- The window ------------------------------------------------------------------

    void titleBarOpensAStripThatFollowsTheTitle()
    {
        auto w = window();
        QVERIFY(!w->songWindow().isShown());
        SongWindow* strip = openStrip(*w);
        QVERIFY(strip);
        QVERIFY(w->songWindow().isShown());
        QVERIFY(strip->isWindow());
        QCOMPARE(strip->parentWidget(), w.get());
        QVERIFY(strip->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(strip->windowFlags() & Qt::WindowStaysOnTopHint);
        // The strip's fixed size, the same as SongWindow::kSize in the placement test.
        QCOMPARE(strip->size(), QSize(1299, 97));
        // No song: the program's name.
        QCOMPARE(strip->title(), QStringLiteral("Melodeck"));
        QCOMPARE(control<QLabel>(strip, 1112)->text(), QStringLiteral("Melodeck"));
        // A title set on the main window reaches label 1112 at once, with no wait.
        w->setDisplayTitle(QStringLiteral("Night Train"));
        QCOMPARE(control<QLabel>(strip, 1112)->text(), QStringLiteral("Night Train"));
        // The hint shows for a while and goes; the main window has the focus back.
        QVERIFY(control<QLabel>(strip, 1156)->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!control<QLabel>(strip, 1156)->isVisible(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(w->isActiveWindow(), kWaitMs);
        // "Title Bar" again: it goes away, and the tray's "Title Bar" is no longer checked.
        TestSupport::userClick(w->control(1113));
        QVERIFY(!w->songWindow().isShown());
        QTRY_VERIFY_WITH_TIMEOUT(!strip->isVisible(), kWaitMs);
        ShellWiring shell(*w);
        // The tray wiring reads its check state from the strip's shown state.
        QVERIFY(!shell.titleBarShown());
        // And back, still following.
        QVERIFY(openStrip(*w) == strip);
        QVERIFY(shell.titleBarShown());
        QCOMPARE(strip->title(), QStringLiteral("Night Train"));
    }

    void stripFollowsTheSongPlayed()
    {
        MELODECK_NEED_SOUND();
        const QString song = m_dir.filePath(QStringLiteral("strip.mp3"));
        // A 20-second 440 Hz sine MP3 whose title tag the strip is expected to pick up once the
        // song plays.
        QVERIFY(AudioFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=frequency=440:duration=20", "-c:a", "libmp3lame",
                                       "-metadata", "title=Lanterns Over Water", "-metadata", "artist=Harbour",
                                       song}));
        auto w = window([](Settings& s) { s.random = 0; });
        SongWindow* strip = openStrip(*w);
        QVERIFY(strip);
        // The view is refreshed later, so the test waits for control 1016 to become enabled before
        // selecting row 0 and clicking it.
        w->playlist().model().setMaster({song});
        w->playlist().refreshListViewLater(1);
        QTRY_VERIFY_WITH_TIMEOUT(w->control(1016)->isEnabled(), kWaitMs);
        w->playlist().view().selectOnly(0);
        w->control<QAbstractButton>(1016)->click();
        QTRY_VERIFY_WITH_TIMEOUT(w->playback().transport().state() == PlayState::Playing, kWaitMs);
        // The strip's title only has to contain the tag's title, since other text such as the
        // artist may be added around it.
        QTRY_VERIFY_WITH_TIMEOUT(strip->title().contains(QStringLiteral("Lanterns Over Water")), kWaitMs);
        // Stops playback so sound does not run on into the next test.
        w->control<QAbstractButton>(1008)->click();   // Stop
    }

    // Trying backgrounds, a font and translucency, then Cancel: the strip is
    // exactly as it was.
    void cancelRestoresTheStripExactly_data()
    {
        QTest::addColumn<int>("translucentAtStart");
        QTest::newRow("opaque") << 0;
        QTest::newRow("translucent") << 1;
    }
    void cancelRestoresTheStripExactly()
    {
        QFETCH(int, translucentAtStart);
        auto w = window([&](Settings& s) {
            s.songWindowSkin = QStringLiteral("Brick");
            s.transparentSW = translucentAtStart;
        });
        SongWindow* strip = openStrip(*w);
        QVERIFY(strip);
        // Waits for the hint to go, so the "before" image does not contain it.
        QTRY_VERIFY_WITH_TIMEOUT(!control<QLabel>(strip, 1156)->isVisible(), kWaitMs);
        const double opacity = strip->windowOpacity();
        // Translucent means opacity 0.8, opaque means 1.0.
        QCOMPARE(opacity, translucentAtStart ? 0.8 : 1.0);
        const QImage before = look(strip);
        const QFont titleFont = control<QLabel>(strip, 1112)->font();

        TestSupport::userDoubleClick(strip);
        auto* backgrounds = control<QComboBox>(strip, 1124);
        auto* fonts = control<QComboBox>(strip, 1115);
        auto* transparent = control<QCheckBox>(strip, 1111);
        QVERIFY(backgrounds->isVisible() && fonts->isVisible() && transparent->isVisible());
        QCOMPARE(backgrounds->currentText(), QStringLiteral("Brick"));
        // Two Down keys from Brick land on Marble Bright. Its picture, bitmap 290, appears in
        // label 1114 at once, before anything is saved.
        QTest::keyClick(backgrounds, Qt::Key_Down);   // Gray
        QTest::keyClick(backgrounds, Qt::Key_Down);   // Marble Bright
        QCOMPARE(strip->findChild<QLabel*>(QStringLiteral("1114"))->pixmap().toImage(),
                 ResourceArt::bitmap(290, SongWindow::kSize).toImage());
        // Moves the font chooser one row in whichever direction exists: Up unless it is on row 0,
        // otherwise Down.
        QTest::keyClick(fonts, fonts->currentIndex() > 0 ? Qt::Key_Up : Qt::Key_Down);
        QVERIFY(control<QLabel>(strip, 1112)->font().family() != titleFont.family());
        TestSupport::userClick(transparent);
        // The opacity change is faded, so the value is polled rather than read once.
        QTRY_COMPARE_WITH_TIMEOUT(strip->windowOpacity(), translucentAtStart ? 1.0 : 0.8, kWaitMs);

        TestSupport::userClick(strip->findChild<QAbstractButton*>(QStringLiteral("1121")));   // Cancel
        QVERIFY(!backgrounds->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(strip->windowOpacity(), opacity, kWaitMs);
        QCOMPARE(transparent->isChecked(), translucentAtStart == 1);
        QCOMPARE(control<QLabel>(strip, 1112)->font(), titleFont);
        QCOMPARE(backgrounds->currentText(), QStringLiteral("Brick"));
        // A pixel-for-pixel comparison: the background, the font and any other drawing must all be
        // back exactly as they were.
        QCOMPARE(look(strip), before);
        // Nothing was stored.
        QCOMPARE(w->settings().songWindowSkin, QStringLiteral("Brick"));
        QCOMPARE(w->settings().transparentSW, translucentAtStart);
        QCOMPARE(w->settings().font, QString());
    }

    // A stored background the chooser does not list selects its second row and
    // still shows the stored name's own picture when it has one.
    void unknownStoredBackground_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("bitmap");
        QTest::newRow("no such background") << "Purple" << 203;
        // Names match case-sensitively, so "black" is treated like any unknown name rather than as
        // Black.
        QTest::newRow("name of another case") << "black" << 203;
    }
    void unknownStoredBackground()
    {
        QFETCH(QString, stored);
        QFETCH(int, bitmap);
        auto w = window([&](Settings& s) { s.songWindowSkin = stored; });
        SongWindow* strip = openStrip(*w);
        QVERIFY(strip);
        auto* backgrounds = control<QComboBox>(strip, 1124);
        // The everyday chooser with 8 items. Row 1, "Black/Gold", is selected for both stored
        // names, and the picture is the given bitmap, 203 in both rows.
        QCOMPARE(backgrounds->count(), 8);
        QCOMPARE(backgrounds->currentIndex(), 1);
        QCOMPARE(backgrounds->currentText(), QStringLiteral("Black/Gold"));
        QCOMPARE(strip->findChild<QLabel*>(QStringLiteral("1114"))->pixmap().toImage(),
                 ResourceArt::bitmap(bitmap, SongWindow::kSize).toImage());
    }

    // In the season the chooser starts with "Christmas", the picture and the
    // choice made are the season's, and the everyday choice stays.
    void seasonalStrip()
    {
        // Wood is the stored everyday skin. The part is built with the season flag set to true on
        // a SeasonHost, so the season comes from that argument.
        auto w = window([](Settings& s) { s.songWindowSkin = QStringLiteral("Wood"); });
        SeasonHost host(*w);
        SongWindowPart part(host, w->settings(), true);
        // toggle opens the strip; the wait below then stands in for openStrip, which works on the
        // program's own part.
        part.toggle();
        SongWindow* strip = part.window();
        QVERIFY(strip);
        QTRY_VERIFY_WITH_TIMEOUT(strip->isVisible() && !strip->isAnimating(), kWaitMs);
        auto* backgrounds = control<QComboBox>(strip, 1124);
        QCOMPARE(backgrounds->itemText(0), QStringLiteral("Christmas"));
        QCOMPARE(backgrounds->currentIndex(), 0);
        QCOMPARE(strip->findChild<QLabel*>(QStringLiteral("1114"))->pixmap().toImage(),
                 ResourceArt::bitmap(243, SongWindow::kSize).toImage());
        TestSupport::userDoubleClick(strip);
        QVERIFY(control<QComboBox>(strip, 1124)->isVisible());
        // Label 1157 is hidden over the Christmas picture and must appear once Black is chosen.
        QVERIFY(!control<QLabel>(strip, 1157)->isVisible());   // no logo on the Christmas picture
        QTest::keyClick(backgrounds, Qt::Key_Down);   // Black
        QVERIFY(control<QLabel>(strip, 1157)->isVisible());
        // In season a choice is stored at once, both in the window's settings and under "Cs" in
        // the store, before Save is pressed.
        QCOMPARE(w->settings().cs, QStringLiteral("Black"));
        QCOMPARE(SettingsStore::readString(SettingsStore::kSettings, QStringLiteral("Cs")), QStringLiteral("Black"));
        TestSupport::userClick(strip->findChild<QAbstractButton*>(QStringLiteral("1116")));   // Save Changes
        // Save leaves the everyday skin at Wood; only `cs` holds Black.
        QCOMPARE(w->settings().songWindowSkin, QStringLiteral("Wood"));
        QCOMPARE(w->settings().cs, QStringLiteral("Black"));
    }

    // Dragged by the user, the strip keeps its place; saved at the end, the
    // next run opens it there with the choices saved.
    void placementAndChoicesStored()
    {
        // Declared outside the first window's block, so the second run can compare against it.
        QPoint moved;
        {
            auto w = window();
            SongWindow* strip = openStrip(*w);
            QVERIFY(strip);
            const QPoint start = strip->pos();
            QWindow* handle = strip->windowHandle();
            // Presses at (300, 40) on the native window, moves in two steps and releases 40 pixels
            // right and 50 down, as a drag does.
            QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(300, 40));
            QTest::mouseMove(handle, QPoint(310, 50));
            QTest::mouseMove(handle, QPoint(340, 90));
            QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(340, 90));
            QTRY_VERIFY_WITH_TIMEOUT(strip->pos() != start, kWaitMs);
            // Lets any queued move land before the position is read.
            QTest::qWait(50);   // any move still on its way has arrived
            moved = strip->pos();
            QCOMPARE(strip->size(), SongWindow::kSize);
            // Decodes the placement stored in window3WP. Bytes that do not decode give an empty
            // rect, which never equals the expected one.
            const auto stored = [&] {
                const auto record = WindowPlacement::fromBytes(w->settings().window3WP);
                return record ? record->normalRect() : QRect();
            };
            QTRY_COMPARE_WITH_TIMEOUT(stored(), QRect(moved, SongWindow::kSize), kWaitMs);

            TestSupport::userDoubleClick(strip);
            QTest::keyClick(control<QComboBox>(strip, 1124), Qt::Key_Down);   // Black/Gold
            TestSupport::userClick(control<QCheckBox>(strip, 1111));
            TestSupport::userClick(strip->findChild<QAbstractButton*>(QStringLiteral("1116")));
            // The window closes inside the block, and the unique_ptr destroys it at the brace. The
            // store is then read as that run left it.
            w->closeNow();
        }
        QSettings stored = storedSettings();
        // Settings land under the "Settings/" group and the placement under "MainFrame/".
        QCOMPARE(stored.value(QStringLiteral("Settings/SongWindowSkin")).toString(), QStringLiteral("Black/Gold"));
        QCOMPARE(stored.value(QStringLiteral("Settings/TransparentSW")).toInt(), 1);
        QVERIFY(stored.contains(QStringLiteral("MainFrame/Window3WP")));

        auto w = TestSupport::programWindow();
        SongWindow* strip = openStrip(*w);
        QVERIFY(strip);
        // Polled, since the restored position may be applied after the strip opens.
        QTRY_COMPARE_WITH_TIMEOUT(strip->pos(), moved, kWaitMs);
        QCOMPARE(control<QComboBox>(strip, 1124)->currentText(), QStringLiteral("Black/Gold"));
        QVERIFY(control<QCheckBox>(strip, 1111)->isChecked());
        // A stored translucency of 1 opens the strip at opacity 0.8.
        QCOMPARE(strip->windowOpacity(), 0.8);
    }

    // Under the "Dark" skin the two choosers' lists drop down on light grey;
    // back under another skin they take the skin's colours.
    void choosersUnderTheDarkSkin()
    {
        auto w = window();
        SongWindow* strip = openStrip(*w);
        QVERIFY(strip);
        TestSupport::userDoubleClick(strip);
        // The list as it drops down: the ground right of an item's text (not the current one's).
        const auto listGround = [&](int id) {
            auto* box = control<QComboBox>(strip, id);
            box->showPopup();
            QAbstractItemView* list = box->view();
            // Samples an item other than the current one, since the current item is drawn
            // highlighted.
            const QRect item = list->visualRect(list->model()->index(box->currentIndex() == 0 ? 1 : 0, 0));
            // Four pixels in from the viewport's right edge at the item's middle height, past the
            // text. The point is mapped into list coordinates because the grab covers the whole
            // list, frame included.
            const QPoint at = list->viewport()->mapTo(list, QPoint(list->viewport()->width() - 4, item.center().y()));
            const QColor ground = list->grab().toImage().pixelColor(at);
            box->hidePopup();
            return ground;
        };
        for (int id : {1124, 1115})
            QVERIFY(listGround(id) != QColor(220, 220, 220));
        // Switching skins on the open strip recolours both drop-down lists without reopening
        // anything.
        w->appearance().setSkin(QStringLiteral("Dark"));
        for (int id : {1124, 1115})
            QCOMPARE(listGround(id), QColor(220, 220, 220));
        w->appearance().setSkin(QStringLiteral("Black"));
        for (int id : {1124, 1115})
            QVERIFY(listGround(id) != QColor(220, 220, 220));
    }

    // "Keep On Screen" brings a strip that lies partly off the desktop back in.
    void keepOnScreenTakesTheStripBackIn()
    {
        QRect area;
        {
            // A throwaway window, closed at the end of its block, only to learn the available
            // screen area before the settings are rewritten.
            auto w = window();
            area = w->screen()->availableGeometry();
        }
        WindowPlacement below;
        // The top sits 30 pixels above the bottom of the available area, so a 97-high strip
        // reaches bottom + 66, well below the area.
        below.setNormalRect(QRect(QPoint(area.left() + 5, area.bottom() - 30), SongWindow::kSize));
        auto w = window([&](Settings& s) { s.window3WP = below.toBytes(); });
        SongWindow* strip = openStrip(*w);
        QVERIFY(strip);
        // The stored placement is applied as it is: bottom = area.bottom() - 30 + 97 - 1.
        QCOMPARE(strip->geometry().bottom(), area.bottom() - 30 + SongWindow::kSize.height() - 1);
        auto* keep = w->control<QAbstractButton>(1254);
        // Control 1254 starts unchecked; clicking it turns the setting on.
        QVERIFY(keep && !keep->isChecked());
        keep->click();
        // The strip is pulled up until its frame's bottom edge meets the bottom of the available
        // area.
        QTRY_COMPARE_WITH_TIMEOUT(strip->frameGeometry().bottom(), area.bottom(), kWaitMs);
        // Wider than the screen here or not, its left edge stays in view.
        QVERIFY(strip->frameGeometry().left() >= area.left());
    }

    // Outside December 24 and 25 the seasonal lights are reset: shown and animated.
    void seasonalLightsResetOutOfSeason()
    {
        const QDate today = QDate::currentDate();
        // Skipped on the days the code treats as in season, when no reset is expected.
        if (today.month() == 12 && (today.day() == 24 || today.day() == 25))
            QSKIP("in season today");
        // x1 is stored as 1 and x2 as 0; the program is expected to reset them to 0 and 1 on
        // start.
        storeSettings([](Settings& s) {
            s.x1 = 1;
            s.x2 = 0;
        });
        // Written straight into the store after storeSettings has saved, so the stored "Cs" is
        // Wood when the program starts.
        SettingsStore::writeString(SettingsStore::kSettings, QStringLiteral("Cs"), QStringLiteral("Wood"));
        auto w = TestSupport::programWindow();
        QCOMPARE(w->settings().x1, 0);
        QCOMPARE(w->settings().x2, 1);
        // `cs` is cleared both in memory and in the store.
        QCOMPARE(w->settings().cs, QString());
        QCOMPARE(SettingsStore::readString(SettingsStore::kSettings, QStringLiteral("Cs")), QString());
    }

    // The close mark and the menu's "Hide" close the strip; keys other than
    // F5 and the option row's Escape do nothing to it.
    void closingAndKeys()
    {
        auto w = window();
        SongWindow* strip = openStrip(*w);
        QVERIFY(strip);
        const QPoint place = strip->pos();
        // Escape outside the option row leaves the strip shown.
        QTest::keyClick(strip, Qt::Key_Escape);   // swallowed outside the option row
        QVERIFY(w->songWindow().isShown());
        // Label 1272 is the close mark; the strip slides away and the main window takes the focus
        // back.
        TestSupport::userClick(control<QLabel>(strip, 1272));
        QVERIFY(!w->songWindow().isShown());
        QTRY_VERIFY_WITH_TIMEOUT(!strip->isVisible(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(w->isActiveWindow(), kWaitMs);

        QVERIFY(openStrip(*w));
        // Reopened at the position it had before it slid out.
        QCOMPARE(strip->pos(), place);   // back where it was before it slid out
        // F5 opens the option row. The Escape that follows hides the whole strip, not just the
        // row.
        QTest::keyClick(strip, Qt::Key_F5);
        QVERIFY(control<QComboBox>(strip, 1124)->isVisible());
        QTest::keyClick(strip, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!strip->isVisible(), kWaitMs);

        QVERIFY(openStrip(*w));
        QMenu* menu = strip->contextMenu();
        // The context menu holds exactly two actions, and triggering the second hides the strip.
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Options"));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Hide"));
        menu->actions().at(1)->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!strip->isVisible(), kWaitMs);
    }
};

MELODECK_TEST_MAIN(SongWindowTest)
#include "tst_songwindow.moc"
