// The tags part inside the real main window: picture 1003, the album cover
// view from a double click, the buttons and the timers that look pictures up.
#include "app/ui/MainWindow.h"
#include "app/ui/WindowTimers.h"
#include "platform/ui/ScriptedPrompts.h"
#include "playlist/core/PlayCursor.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include "playlist/ui/PlaylistView.h"
#include "support/Id3Fixture.h"
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include "tags/core/AlbumArtTag.h"
#include "tags/ui/AlbumCoverWindow.h"
#include "tags/core/AlbumViewRules.h"
#include "tags/ui/AddAlbumArtDialog.h"
#include "tags/ui/PictureControl.h"
#include "tags/ui/TagsPart.h"
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <memory>

using TestSupport::userClick;
using TestSupport::userKey;

namespace {
// Runs `act` on the next modal window that comes up over `below`, as a user
// would meet it. Should it never close (its input blocked), it is closed
// after a while so that the test fails instead of hanging.
void whenModalOpens(QWidget* below, std::function<void(QWidget*)> act, bool* stuck)
{
    QTimer::singleShot(10, [below, act, stuck] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == below) {
            whenModalOpens(below, act, stuck);
            return;
        }
        act(modal);
        QPointer<QWidget> guard(modal);
        QTimer::singleShot(20000, [guard, stuck] {
            if (guard && guard->isVisible()) {
                *stuck = true;
                if (auto* dialog = qobject_cast<QDialog*>(guard.data()))
                    dialog->done(QDialog::Rejected);
            }
        });
    });
}

QString mp3(const QString& name, const QString& title)
{
    using namespace Id3Fixture;
    return TestSupport::writeFile(TestSupport::homeDir() + QStringLiteral("/songs/") + name,
                                  tag(3, {text("TIT2", title)}) + mp3Audio(1));
}
} // namespace

class TagsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Harmonvale"), QStringLiteral("Melodeck"))
            .clear();
    }

    void pictureAndViewInTheWindow()
    {
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        auto* picture = dlg->control<PictureControl>(1003);
        QVERIFY(picture);
        QVERIFY(dlg->tags());
        QCOMPARE(dlg->tags()->picture(), picture);

        // An empty list: the timers look nothing up and the buttons do nothing.
        dlg->windowTimers().fire(MainWindowTimer::TextAnimation);
        for (TagsTimer timer : {TagsTimer::CaretRowPicture, TagsTimer::PictureRefresh, TagsTimer::AlbumViewToFront})
            dlg->tags()->runTimer(timer);
        dlg->control<QAbstractButton>(1170)->click();
        dlg->control<QAbstractButton>(1171)->click();
        QVERIFY(prompts.asked.isEmpty());

        emit picture->doubleClicked();
        QVERIFY(dlg->tags()->albumViewOpen());
        AlbumCoverWindow* view = dlg->tags()->albumView();
        QCOMPARE(view->windowTitle(), QStringLiteral("Melodeck - Album Cover View"));
        QCOMPARE(view->largePicture(), dlg->dataFolder() + QStringLiteral("MelodeckLarge.bmp"));
        dlg->tags()->runTimer(TagsTimer::AlbumViewToFront);
        emit picture->doubleClicked();
        QVERIFY(!dlg->tags()->albumViewOpen());
        emit picture->doubleClicked();
        QCOMPARE(dlg->tags()->albumView(), view);   // kept, shown again

        // Closing the player closes the view and keeps its placement.
        dlg->closeNow();
        QVERIFY(!view->isVisible());
        QVERIFY(!dlg->settings().windowACWP.isEmpty());
    }

    // F11 while the main window runs modally, as the program runs it: the
    // view comes up in front and takes the mouse and the keys.
    void coverViewTakesInputBesideTheModalMainWindow()
    {
        ScriptedPrompts prompts;
        auto dlg = TestSupport::programWindow();
        Settings& settings = dlg->settings();
        QTRY_COMPARE(QGuiApplication::focusWindow(), dlg->windowHandle());
        userKey(Qt::Key_F11);
        AlbumCoverWindow* view = dlg->tags()->albumView();
        QVERIFY(view && view->isVisible());
        QVERIFY(dlg->tags()->albumViewOpen());   // the key's release did not close it again
        QCOMPARE(view->windowHandle()->transientParent(), dlg->windowHandle());
        QTRY_COMPARE(QGuiApplication::focusWindow(), view->windowHandle());

        // The size grip (the height follows the width), then Size.
        QCOMPARE(view->frameGeometry().size(), AlbumViewRules::kSmall);
        QWidget* grip = view->findChild<QWidget*>(QStringLiteral("59936"));
        const QSize before = view->size();
        const QPoint press = grip->mapTo(view, grip->rect().center());
        QTest::mousePress(view->windowHandle(), Qt::LeftButton, Qt::NoModifier, press);
        QTest::mouseMove(view->windowHandle(), press + QPoint(40, 10));
        QTest::mouseRelease(view->windowHandle(), Qt::LeftButton, Qt::NoModifier, press + QPoint(40, 10));
        QCOMPARE(view->size(), before + QSize(40, 40));
        QCOMPARE(settings.acSize, int(AlbumViewRules::UserSized));
        userClick(view->findChild<QPushButton*>(QStringLiteral("1203")));
        QCOMPARE(view->frameGeometry().size(), AlbumViewRules::kLarge);
        QCOMPARE(settings.acSize, int(AlbumViewRules::Large));

        // A click on the picture leaves the window where it is, so that a
        // double click reaches it (large to small); a drag moves the window.
        QSignalSpy moves(view, &AlbumCoverWindow::moveStarted);
        QWidget* picture = view->findChild<QWidget*>(QStringLiteral("1161"));
        userClick(picture);
        TestSupport::userDoubleClick(picture);
        QCOMPARE(view->frameGeometry().size(), AlbumViewRules::kSmall);
        QCOMPARE(moves.count(), 0);
        QCoreApplication::processEvents();   // the picture's double click is not the background's
        QCOMPARE(QGuiApplication::focusWindow(), view->windowHandle());
        const QPoint from = picture->mapTo(view, QPoint(20, 20));
        QTest::mousePress(view->windowHandle(), Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(view->windowHandle(), from + QPoint(30, 0));
        QTest::mouseRelease(view->windowHandle(), Qt::LeftButton, Qt::NoModifier, from + QPoint(30, 0));
        QCOMPARE(moves.count(), 1);
        userClick(view->findChild<QPushButton*>(QStringLiteral("1203")));
        QCOMPARE(view->frameGeometry().size(), AlbumViewRules::kLarge);

        // The check box and a double click on the text both switch the info.
        const int info = settings.acShowAlbumInfo;
        userClick(view->findChild<QCheckBox*>(QStringLiteral("1111")));
        QCOMPARE(settings.acShowAlbumInfo, 1 - info);
        TestSupport::userDoubleClick(view->findChild<QLabel*>(QStringLiteral("1169")));
        QCOMPARE(settings.acShowAlbumInfo, info);

        // A right click opens the context menu; its items work.
        userClick(view->findChild<QWidget*>(QStringLiteral("1161")), Qt::RightButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* onTop = menu->findChild<QAction*>(QStringLiteral("32798"));
        const int acOnTop = settings.acOnTop;
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(onTop).center());
        QCOMPARE(settings.acOnTop, 1 - acOnTop);
        QVERIFY(!menu->isVisible());

        // F11 inside the view closes it, the focus goes back to the main
        // window, and F11 there brings the view again.
        QTRY_COMPARE(QGuiApplication::focusWindow(), view->windowHandle());
        userKey(Qt::Key_F11);
        QVERIFY(!dlg->tags()->albumViewOpen());
        QTRY_COMPARE(QGuiApplication::focusWindow(), dlg->windowHandle());
        userKey(Qt::Key_F11);
        QVERIFY(dlg->tags()->albumViewOpen());
        QCOMPARE(dlg->tags()->albumView(), view);
        // Its Close button closes it.
        userClick(view->findChild<QPushButton*>(QStringLiteral("1")));
        QVERIFY(!dlg->tags()->albumViewOpen());
        QVERIFY(!view->isVisible());
    }

    // The real message box and add-picture window, over the modal main
    // window and over the view: each takes its clicks.
    void boxesAndTheAddWindowTakeInput()
    {
        ScriptedPrompts scripted;
        const QString song = mp3(QStringLiteral("info.mp3"), QStringLiteral("Boxed Title"));
        auto dlg = TestSupport::programWindow();
        dlg->playlist().model().setMaster({song});
        dlg->playlist().view().selectOnly(0);
        Prompts::setInstance(nullptr);   // the real boxes
        bool stuck = false;

        // File Information from the view's menu: a box owned by the view.
        userKey(Qt::Key_F11);
        AlbumCoverWindow* view = dlg->tags()->albumView();
        QTRY_COMPARE(view->shownSongPath(), song);   // once the worker looked it up
        userClick(view->findChild<QWidget*>(QStringLiteral("1161")), Qt::RightButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QString shown;
        whenModalOpens(dlg.get(), [&shown](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            shown = box ? box->windowTitle() + QLatin1Char('|') + box->text() : modal->windowTitle();
            if (box)
                userClick(box->button(QMessageBox::Ok));
        }, &stuck);
        QAction* info = menu->findChild<QAction*>(QStringLiteral("32819"));
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(info).center());
        QVERIFY(!stuck);
        QVERIFY2(shown.startsWith(QStringLiteral("Melodeck - File Information|Title : Boxed Title")), qPrintable(shown));
        QVERIFY(view->isVisible());
        userClick(view->findChild<QPushButton*>(QStringLiteral("1")));

        // File Information from button 1170: a box owned by the main window.
        shown.clear();
        dlg->playCursor().setCurrentSong(song);
        whenModalOpens(dlg.get(), [&shown](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            shown = box ? box->text() : modal->windowTitle();
            if (box)
                userClick(box->button(QMessageBox::Ok));
        }, &stuck);
        userClick(dlg->control(1170));
        QVERIFY(!stuck);
        QVERIFY2(shown.startsWith(QStringLiteral("Title : Boxed Title")), qPrintable(shown));

        // The add-picture window from button 1171: Do It, then Close.
        Prompts::setInstance(&scripted);
        const QString picture = TestSupport::writeFile(TestSupport::homeDir() + QStringLiteral("/songs/art.png"),
                                                       Id3Fixture::png(12, 12, Qt::green));
        scripted.files.enqueue({picture});
        bool finished = false;
        whenModalOpens(dlg.get(), [&finished](QWidget* modal) {
            auto* window = qobject_cast<AddAlbumArtDialog*>(modal);
            if (!window)
                return;
            QObject::connect(window, &AddAlbumArtDialog::runFinished, window, [window, &finished] {
                finished = true;
                QTimer::singleShot(0, window, [window] { userClick(window->button(2)); });
            });
            userClick(window->button(1004));
        }, &stuck);
        userClick(dlg->control(1171));
        QVERIFY(!stuck);
        QVERIFY(finished);
        QCOMPARE(AlbumArtTag::extract(song).value_or(QByteArray()), TestSupport::readAll(picture));
    }
};

MELODECK_TEST_MAIN(TagsWindowTest)
#include "tst_tagswindow.moc"
