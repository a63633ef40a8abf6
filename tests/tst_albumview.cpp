/*
 * Tests the album cover window and the pure sizing and text rules it is built on. The table-driven
 * slots feed sample values straight to the AlbumViewRules functions, and sizes() checks their
 * arithmetic with worked numbers. The later slots build an AlbumCoverWindow over a fresh Settings
 * and the temporary Data folder, then check its picture, label, menu actions, saved size and
 * placement, on-top flag and info box. initTestCase must run first, because it writes the bitmaps
 * these slots compare against. Child widgets and menu actions are found by numeric object names.
 */
#include "settings/core/Settings.h"
#include "settings/core/WindowPlacement.h"
#include "support/TestSupport.h"
#include "tags/ui/AlbumCoverWindow.h"
#include "tags/core/AlbumViewRules.h"
#include "tags/ui/PictureControl.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>

using namespace AlbumViewRules;

class AlbumViewTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir{TestSupport::homeDir() + QStringLiteral("/work-XXXXXX")};   // removed with the test home
    QString m_data;

    // Every pixel has the same colour, so checks only need to read pixel (0,0).
    static QImage solid(QColor c)
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(c);
        return image;
    }

private slots:
    void initTestCase()
    {
        m_data = m_dir.path() + QStringLiteral("/Data/");
        QDir().mkpath(m_data);
        // The gray large default is what an open view shows when nothing has been looked up; the
        // red Folder.jpg lies one level up, beside the song path used below.
        solid(Qt::gray).save(m_data + QStringLiteral("MelodeckLarge.bmp"), "BMP");
        solid(Qt::black).save(m_data + QStringLiteral("BottomCenter.bmp"), "BMP");
        solid(Qt::red).save(m_dir.filePath(QStringLiteral("Folder.jpg")), "PNG");
    }

    void reloadDecision_data()
    {
        QTest::addColumn<QString>("large");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("reload");
        // A reload is skipped only when a real picture is shown and the current title equals the
        // shown one. An empty title, either default bitmap or an empty path always forces a
        // reload.
        QTest::newRow("same title") << "/m/Folder.jpg" << "Song" << "Song" << false;
        QTest::newRow("title changed") << "/m/Folder.jpg" << "Other" << "Song" << true;
        QTest::newRow("no title") << "/m/Folder.jpg" << "" << "" << true;
        QTest::newRow("small default showing") << "/d/Melodeck.bmp" << "Song" << "Song" << true;
        QTest::newRow("large default showing") << "/d/MelodeckLarge.bmp" << "Song" << "Song" << true;
        QTest::newRow("nothing looked up") << "" << "Song" << "Song" << true;
    }
    void reloadDecision()
    {
        QFETCH(QString, large);
        QFETCH(QString, current);
        QFETCH(QString, shown);
        QFETCH(bool, reload);
        QCOMPARE(needsReload(large, current, shown), reload);
    }

    void infoTextRules_data()
    {
        QTest::addColumn<bool>("show");
        QTest::addColumn<QString>("album");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<QString>("expected");
        // The text is artist, newline, title. A lowercase "artist" placeholder blanks only the
        // artist. An album of exactly "Album" blanks everything, but "ALBUM" does not, so that
        // match is case-sensitive.
        QTest::newRow("artist and title") << true << "Lights" << "Neon" << "Neon\nSong";
        QTest::newRow("placeholder artist") << true << "Lights" << "artist" << "\nSong";
        QTest::newRow("album placeholder") << true << "Album" << "Neon" << "";
        QTest::newRow("ALBUM upper still shown") << true << "ALBUM" << "Neon" << "Neon\nSong";
        QTest::newRow("info off") << false << "Lights" << "Neon" << "";
    }
    void infoTextRules()
    {
        QFETCH(bool, show);
        QFETCH(QString, album);
        QFETCH(QString, artist);
        QFETCH(QString, expected);
        QCOMPARE(infoText(show, QStringLiteral("Song"), album, artist, QStringLiteral("Song")), expected);
    }

    void sizes()
    {
        // Any size other than Large toggles to kLarge; Large toggles to kSmall and records Small
        // as acSize.
        QCOMPARE(toggleSize(UserSized).size, kLarge);
        QCOMPARE(toggleSize(Small).size, kLarge);
        QCOMPARE(toggleSize(Large).size, kSmall);
        QCOMPARE(toggleSize(Large).acSize, int(Small));
        // Dragging the right edge of a 345-wide view to 400 gives a height of 445.
        QCOMPARE(dragRect(QRect(100, 100, 400, 390), Qt::RightEdge, 2000), QRect(100, 100, 400, 445));
        // Dragging the left edge inwards keeps 345 x 390, the right edge staying put.
        QCOMPARE(dragRect(QRect(150, 100, 300, 390), Qt::LeftEdge, 2000), QRect(105, 100, 345, 390));
        // The last argument caps both sides, so a 2000 square shrinks to 1000 by 1000 rather than
        // keeping the 45-pixel height margin seen above.
        QCOMPARE(dragRect(QRect(0, 0, 2000, 2000), Qt::RightEdge, 1000).size(), QSize(1000, 1000));
        // One notch down (-120) from 400 falls to kSmall and sets small. From 500 it goes down by
        // 50 to 450 by 495, and one notch up adds 65 to give 565 by 610. From 300 nothing changes.
        QCOMPARE(wheelStep(400, -120).size, kSmall);
        QVERIFY(wheelStep(400, -120).small);
        QCOMPARE(wheelStep(500, -120).size, QSize(450, 495));
        QCOMPARE(wheelStep(500, 120).size, QSize(565, 610));
        QVERIFY(!wheelStep(300, -120).change);
    }

    void viewFollowsTheSong()
    {
        Settings settings;
        AlbumCoverWindow view(settings, m_data, nullptr);
        // Nothing looked up: the large default picture and no text.
        view.openView({});
        QVERIFY(view.isOpen());
        QCOMPARE(view.largePicture(), m_data + QStringLiteral("MelodeckLarge.bmp"));
        auto* picture = view.findChild<PictureControl*>(QStringLiteral("1161"));
        QVERIFY(picture && picture->hasImage());
        QCOMPARE(picture->image().pixelColor(0, 0), QColor(Qt::gray));
        QCOMPARE(view.infoText(), QString());
        // Action 32914 stays disabled until a song has been shown, and refresh() enables it.
        QVERIFY(!view.contextMenu()->findChild<QAction*>(QStringLiteral("32914"))->isEnabled());

        AlbumCoverWindow::Song song{m_dir.filePath(QStringLiteral("a.mp3")), m_dir.filePath(QStringLiteral("Folder.jpg")),
                                QStringLiteral("Night Drive"), QStringLiteral("Lights"), QStringLiteral("Neon")};
        // The label reads artist, then title; the picture switches from gray to the song's red
        // folder image.
        view.refresh(song);
        QCOMPARE(picture->image().pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("1169"))->text(), QStringLiteral("Neon\nNight Drive"));
        QCOMPARE(view.shownSongPath(), song.lookedUpSong);
        QVERIFY(view.contextMenu()->findChild<QAction*>(QStringLiteral("32914"))->isEnabled());
        // Same title: the picture is not read again.
        picture->clear();
        view.refresh(song);
        QVERIFY(!picture->hasImage());
        song.currentTitle = QStringLiteral("Next Song");
        view.refresh(song);
        QVERIFY(picture->hasImage());
    }

    void sizeToggleAndPlacement()
    {
        Settings settings;
        // With acSize 0 the view opens small; each toggle writes 2 for large and 1 for small back
        // to the settings.
        settings.acSize = 0;
        AlbumCoverWindow view(settings, m_data, nullptr);
        view.openView({});
        // Sizes are of the whole window, frame included.
        QCOMPARE(view.frameGeometry().size(), kSmall);
        view.toggleSize();
        QCOMPARE(view.frameGeometry().size(), kLarge);
        QCOMPARE(settings.acSize, 2);
        view.toggleSize();
        QCOMPARE(view.frameGeometry().size(), kSmall);
        QCOMPARE(settings.acSize, 1);
        view.move(40, 50);
        // Closing stores the placement in windowACWP; its normal rect matches the client size, not
        // the frame size checked above.
        view.closeView();
        QVERIFY(!view.isOpen());
        const auto record = WindowPlacement::fromBytes(settings.windowACWP);
        QVERIFY(record.has_value());
        QCOMPARE(record->normalRect().size(), view.size());
        // A new view comes back where the record says.
        AlbumCoverWindow again(settings, m_data, nullptr);
        // The constructor alone restores the saved geometry, without openView().
        QCOMPARE(again.geometry(), record->normalRect());
    }

    void stayOnTopFollowsTheMainWindowOnce()
    {
        Settings settings;
        // The main window is on top but this view is not; the constructor copies the main setting
        // into acOnTop, and action 32798 can then turn it off again.
        settings.alwaysOnTop = 1;
        settings.acOnTop = 0;
        AlbumCoverWindow view(settings, m_data, nullptr);
        QCOMPARE(settings.acOnTop, 1);
        QVERIFY(view.windowFlags() & Qt::WindowStaysOnTopHint);
        QMenu* menu = view.contextMenu();
        QAction* onTop = menu->findChild<QAction*>(QStringLiteral("32798"));
        QVERIFY(onTop->isChecked());
        onTop->trigger();
        QCOMPARE(settings.acOnTop, 0);
        QVERIFY(!(view.windowFlags() & Qt::WindowStaysOnTopHint));
    }

    void showAlbumInfoCommand()
    {
        Settings settings;
        settings.acShowAlbumInfo = 1;
        AlbumCoverWindow view(settings, m_data, nullptr);
        view.openView({m_dir.filePath(QStringLiteral("a.mp3")), m_dir.filePath(QStringLiteral("Folder.jpg")),
                       QStringLiteral("Night Drive"), QStringLiteral("Lights"), QStringLiteral("Neon")});
        auto* text = view.findChild<QLabel*>(QStringLiteral("1169"));
        // Action 32846 flips acShowAlbumInfo and updates the label at once, both off and back on.
        view.contextMenu()->findChild<QAction*>(QStringLiteral("32846"))->trigger();
        QCOMPARE(settings.acShowAlbumInfo, 0);
        QCOMPARE(text->text(), QString());
        view.contextMenu()->findChild<QAction*>(QStringLiteral("32846"))->trigger();
        QCOMPARE(text->text(), QStringLiteral("Neon\nNight Drive"));
    }

    void showInfoBoxStandsOutOnTheStrip()
    {
        Settings settings;
        settings.acShowAlbumInfo = 0;
        AlbumCoverWindow view(settings, m_data, nullptr);
        view.openView({m_dir.filePath(QStringLiteral("a.mp3")), m_dir.filePath(QStringLiteral("Folder.jpg")),
                       QStringLiteral("Night Drive"), QStringLiteral("Lights"), QStringLiteral("Neon")});
        auto* box = view.findChild<QWidget*>(QStringLiteral("1111"));
        auto* strip = view.findChild<QWidget*>(QStringLiteral("1157"));
        QVERIFY(box && strip && box->isVisible());
        // Checked or not, the box's outline is seen against the dark strip.
        for (bool checked : {false, true}) {
            qobject_cast<QAbstractButton*>(box)->setChecked(checked);
            // A 3 by 3 patch just inside the strip's top-right corner (4 left, 2 down) gives the
            // strip's own lightness from its centre pixel.
            const QImage ground = view.grab(QRect(strip->geometry().topRight() - QPoint(4, -2), QSize(3, 3))).toImage();
            const int groundLightness = QColor(ground.pixel(1, 1)).lightness();
            const QImage image = view.grab(box->geometry()).toImage();
            int contrasting = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    contrasting += QColor(image.pixel(x, y)).lightness() - groundLightness >= 80;
            QVERIFY2(contrasting >= 8, checked ? "checked" : "unchecked");
        }
    }
};

MELODECK_TEST_MAIN(AlbumViewTest)
#include "tst_albumview.moc"
