/*
 * Tests the album art windows and commands: PictureControl drawing a picture, AddAlbumArtDialog
 * running AlbumArtWorker over a selection, and AlbumArtActions deciding whether to open that
 * window or to extract a picture. ScriptedPrompts answers the prompts the code raises from queued
 * answers and file choices and records what was asked, so no dialog waits for a user.
 * AlbumArtCommands::memory() holds the chosen picture and the last extract folder across commands,
 * and init clears it before each slot.
 */
#include "platform/ui/ScriptedPrompts.h"
#include "support/Id3Fixture.h"
#include "support/TestSupport.h"
#include "tags/ui/AlbumArtActions.h"
#include "tags/core/AlbumArtTag.h"
#include "tags/core/AlbumArtWorker.h"
#include "tags/ui/AddAlbumArtDialog.h"
#include "tags/ui/PictureControl.h"
#include "tags/core/TempPictures.h"
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using namespace Id3Fixture;

namespace {

using TestSupport::readAll;

// Returns the texts of the selected rows in list order. The rows show song paths, so this gives
// the paths still selected.
QStringList selectedRows(QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            rows << list->item(i)->text();
    }
    return rows;
}

// Runs `inspect` on the add window once it is up, then closes it.
void whenAddWindowOpens(const std::function<void(AddAlbumArtDialog*)>& inspect)
{
    // A zero-delay timer fires once control is back in an event loop, such as one a modal window
    // runs. If no visible AddAlbumArtDialog exists yet, it schedules itself again and keeps
    // checking on each pass until one appears. Accepting the window then ends its loop.
    QTimer::singleShot(0, [inspect] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<AddAlbumArtDialog*>(w); window && window->isVisible()) {
                inspect(window);
                window->accept();
                return;
            }
        }
        whenAddWindowOpens(inspect);
    });
}

} // namespace

class AlbumArtWindowsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir{TestSupport::homeDir() + QStringLiteral("/work-XXXXXX")};   // removed with the test home
    // A 24x24 magenta PNG written in initTestCase and used as the chosen picture.
    QString m_png;

    // Makes n tagged songs named "<i> Song.mp3" in the folder, each titled Song i, and returns
    // their paths in order.
    QStringList songs(const QString& folder, int n)
    {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << TestSupport::writeFile(m_dir.filePath(folder + QStringLiteral("/%1 Song.mp3").arg(i)),
                                          tag(3, {text("TIT2", QStringLiteral("Song %1").arg(i))}) + mp3Audio(1));
        return out;
    }

private slots:
    void initTestCase()
    {
        // The folder is owner-only so it is accepted as XDG_RUNTIME_DIR for the scratch pictures.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
        m_png = TestSupport::writeFile(m_dir.filePath(QStringLiteral("art/cover.png")), png(24, 24, Qt::magenta));
    }

    void init()
    {
        // Clearing the shared command memory keeps a picture chosen in one slot out of the next.
        AlbumArtCommands::memory() = {};
    }

    void pictureControlDecodesByContentAndStretches()
    {
        // PNG content is stored under a .jpg name.
        const QString disguised = TestSupport::writeFile(m_dir.filePath(QStringLiteral("pic/picture.jpg")),
                                                         png(2, 2, Qt::magenta));
        PictureControl control;
        control.resize(60, 30);
        QVERIFY(control.load(disguised));
        QVERIFY(control.hasImage());
        const QImage shown = control.grab().toImage();
        // The corners and centre of the 60x30 control all show magenta, so the 2x2 picture is
        // stretched to fill the whole control.
        for (const QPoint& p : {QPoint(0, 0), QPoint(59, 29), QPoint(30, 15)})
            QCOMPARE(shown.pixelColor(p), QColor(Qt::magenta));
        // A missing file fails to load and clears the image.
        QVERIFY(!control.load(m_dir.filePath(QStringLiteral("pic/missing.jpg"))));
        QVERIFY(!control.hasImage());
        // A file that is not a picture reads but shows nothing.
        QVERIFY(control.load(TestSupport::writeFile(m_dir.filePath(QStringLiteral("pic/text.jpg")), "hello")));
        QVERIFY(!control.hasImage());
    }

    void oneFileCountsSelectedAndProcessed()
    {
        AlbumArtCommands::memory().chosenPicture = m_png;
        QStringList selection = songs(QStringLiteral("one"), 1);
        const QString song = selection.first();
        // The window takes the songs out of the list it is given, which is left empty.
        AddAlbumArtDialog window(selection, true);
        QVERIFY(selection.isEmpty());
        QCOMPARE(window.countText(), QStringLiteral("1 File Selected"));
        QVERIFY(window.preview()->hasImage());
        QSignalSpy finished(&window, &AddAlbumArtDialog::runFinished);
        // doIt starts the run. While it runs, the button with id 1004 is disabled; once it ends,
        // the button with id 2 reads Close.
        window.doIt();
        QVERIFY(window.isRunning());
        QVERIFY(!window.button(1004)->isEnabled());
        QVERIFY(finished.wait(60000));
        QCOMPARE(window.countText(), QStringLiteral("1 File Processed"));
        QCOMPARE(window.button(2)->text(), QStringLiteral("Close"));
        QVERIFY(window.button(1004)->isEnabled());
        QCOMPARE(AlbumArtTag::extract(song).value_or(QByteArray()), readAll(m_png));
    }

    void cancelAfterTwoOfFive()
    {
        AlbumArtCommands::memory().chosenPicture = m_png;
        QStringList selection = songs(QStringLiteral("five"), 5);
        const QStringList all = selection;
        AddAlbumArtDialog window(selection, true);
        QCOMPARE(window.countText(), QStringLiteral("5 Files Selected"));
        // The window owns its worker as a child, which the test finds so it can hook fileDone.
        auto* worker = window.findChild<AlbumArtWorker*>();
        QVERIFY(worker);
        // Cancel pressed while the second file is written: it is finished, no more.
        connect(worker, &AlbumArtWorker::fileDone, worker, [worker](int index) {
            if (index == 1)
                worker->cancel();
        }, Qt::DirectConnection);
        QSignalSpy finished(&window, &AddAlbumArtDialog::runFinished);
        window.doIt();
        // Esc and Cancel do not close the window during a run.
        window.reject();
        QVERIFY(window.isRunning());
        QVERIFY(finished.wait(60000));
        QCOMPARE(window.countText(), QStringLiteral("2 Files Processed"));
        QCOMPARE(window.button(2)->text(), QStringLiteral("Close"));
        // The rows not processed, files 2 to 4, stay selected.
        QCOMPARE(selectedRows(window.list()), all.mid(2));
        QVERIFY(!AlbumArtTag::extract(all.at(2)).has_value());
    }

    void failedFilesStaySelectedAndAreNamed()
    {
        ScriptedPrompts prompts;
        AlbumArtCommands::memory().chosenPicture = m_png;
        QStringList selection = songs(QStringLiteral("mixed"), 2);
        // A header flag the tag's version does not define: the write refuses the file.
        QByteArray odd = tag(3, {text("TIT2", QStringLiteral("P"))});
        odd[5] = '\x01';
        const QString modern = TestSupport::writeFile(m_dir.filePath(QStringLiteral("mixed/9 Packed.mp3")),
                                                      odd + mp3Audio(1));
        selection << modern;
        AddAlbumArtDialog window(selection, false);
        QSignalSpy finished(&window, &AddAlbumArtDialog::runFinished);
        window.doIt();
        QVERIFY(finished.wait(60000));
        QCOMPARE(window.countText(), QStringLiteral("2 Files Processed"));
        // runFinished's second argument names the refused file. Only that file stays selected, and
        // the single message mentions its path.
        QCOMPARE(finished.first().at(1).toStringList(), QStringList{modern});
        QCOMPARE(selectedRows(window.list()), QStringList{modern});
        QCOMPARE(prompts.messages().size(), 1);
        QVERIFY(prompts.messages().first().contains(modern));
    }

    void selectionCommands()
    {
        ScriptedPrompts prompts;
        QStringList selection = songs(QStringLiteral("select"), 3);
        AddAlbumArtDialog window(selection, true);
        // After selectNone, the count text still reads three, the action with id 32910 is
        // disabled, and doIt shows only the nothing-selected message.
        window.selectNone();
        QCOMPARE(window.countText(), QStringLiteral("3 Files Selected"));   // left as it was
        QMenu* menu = window.contextMenu();
        auto action = [menu](int id) { return menu->findChild<QAction*>(QString::number(id)); };
        QVERIFY(!action(32910)->isEnabled());
        window.doIt();
        QCOMPARE(prompts.messages(), QStringList{QString::fromLatin1(AlbumArtCommands::kNothingSelected)});
        // Selecting one row updates the count text and enables that action.
        window.list()->item(1)->setSelected(true);
        QCOMPARE(window.countText(), QStringLiteral("1 File Selected"));
        QVERIFY(window.contextMenu()->findChild<QAction*>(QStringLiteral("32910"))->isEnabled());
        // Choosing another picture selects every row first.
        prompts.files.enqueue({m_png});
        window.selectAlbumArt();
        QCOMPARE(window.countText(), QStringLiteral("3 Files Selected"));
        QCOMPARE(AlbumArtCommands::memory().chosenPicture, m_png);
        QVERIFY(window.preview()->hasImage());
        QCOMPARE(prompts.asked.last().caption, QStringLiteral("Choose Album Art Picture"));
    }

    void addCommandQuestions()
    {
        ScriptedPrompts prompts;
        QStringList rows = songs(QStringLiteral("add"), 3);
        // With a WMA row among the MP3 rows, the Ok answers the some-not-compatible message, and
        // the window lists only the three songs.
        rows.insert(2, m_dir.filePath(QStringLiteral("add/Other.wma")));
        prompts.answers.enqueue(Prompts::Answer::Ok);   // not all compatible
        prompts.files.enqueue({m_png});
        int listed = -1;
        whenAddWindowOpens([&](AddAlbumArtDialog* window) { listed = window->list()->count(); });
        AlbumArtActions::AddRequest request;
        request.selectedRows = rows;
        QVERIFY(AlbumArtActions::addPicture(request));
        QCOMPARE(listed, 3);
        QCOMPARE(prompts.messages(), QStringList{QString::fromLatin1(AlbumArtCommands::kSomeNotCompatible)});

        // Only WMA rows: one message and nothing else.
        ScriptedPrompts only;
        // With only WMA rows, in either letter case, one message is shown, no window opens, and
        // addPicture returns false.
        request.selectedRows = {m_dir.filePath(QStringLiteral("a.wma")), m_dir.filePath(QStringLiteral("b.WMA"))};
        QVERIFY(!AlbumArtActions::addPicture(request));
        QCOMPARE(only.asked.size(), 1);
        QCOMPARE(only.messages(), QStringList{QString::fromLatin1(AlbumArtCommands::kNotCompatible)});
    }

    void playingSongAmongTheSelection()
    {
        const QStringList rows = songs(QStringLiteral("playing"), 3);
        // Runs twice. Answering Cancel to the stop-playing question ends the command with nothing
        // stored. Answering Ok calls stopMain once, opens the window and stores the chosen
        // picture.
        for (const bool ok : {false, true}) {
            ScriptedPrompts prompts;
            prompts.files.enqueue({m_png});
            prompts.answers.enqueue(ok ? Prompts::Answer::Ok : Prompts::Answer::Cancel);
            int stops = 0;
            bool shown = false;
            if (ok)
                whenAddWindowOpens([&](AddAlbumArtDialog*) { shown = true; });
            AlbumArtActions::AddRequest request;
            request.selectedRows = rows;
            // The main song is set to the second selected row.
            request.main = {rows.at(1), false};
            request.stopMain = [&] { ++stops; };
            QCOMPARE(AlbumArtActions::addPicture(request), ok);
            QCOMPARE(prompts.messages(), QStringList{QString::fromLatin1(AlbumArtCommands::kStopPlaying)});
            QCOMPARE(stops, ok ? 1 : 0);
            QCOMPARE(shown, ok);
            QCOMPARE(AlbumArtCommands::memory().chosenPicture.isEmpty(), !ok);
        }
    }

    void extractCommand()
    {
        ScriptedPrompts prompts;
        const QByteArray art = png(10, 20, Qt::darkGreen);
        const QString song = TestSupport::writeFile(m_dir.filePath(QStringLiteral("x/song.mp3")),
                                                    tag(3, {picture(art, "image/jpeg")}) + mp3Audio(1));
        const QString bare = TestSupport::writeFile(m_dir.filePath(QStringLiteral("x/bare.mp3")), mp3Audio(1));
        // With no embedded picture, a single message is shown and nothing is saved.
        AlbumArtActions::extract(nullptr, bare);
        QCOMPARE(prompts.asked.size(), 1);
        QCOMPARE(prompts.messages(), QStringList{QStringLiteral("The file does not contain album art")});
        // The save prompt returns a name without an extension. The picture is written to
        // cover.jpg, and its folder becomes lastExtractFolder.
        prompts.files.enqueue({m_dir.filePath(QStringLiteral("x/out/cover"))});
        QDir().mkpath(m_dir.filePath(QStringLiteral("x/out")));
        AlbumArtActions::extract(nullptr, song);
        QCOMPARE(prompts.asked.last().kind, QStringLiteral("save"));
        QCOMPARE(prompts.asked.last().caption, QStringLiteral("Melodeck - Extract Album Art"));
        QCOMPARE(readAll(m_dir.filePath(QStringLiteral("x/out/cover.jpg"))), art);
        QCOMPARE(AlbumArtCommands::memory().lastExtractFolder, m_dir.filePath(QStringLiteral("x/out")));
    }
};

MELODECK_TEST_MAIN(AlbumArtWindowsTest)
#include "tst_albumartwindows.moc"
