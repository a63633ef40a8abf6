#include "editor/core/ScanTexts.h"
#include "editor/core/SearchPaths.h"
#include "editor/ui/SearchPathsDialog.h"
#include "platform/ui/ScriptedPrompts.h"
#include "settings/core/ScanOrderFile.h"
#include "support/ScanPanelStandIn.h"
#include "support/TestSupport.h"
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::ScanPanelStandIn;

namespace {
// Splits a string into one-character strings, so a table value like "ABCD" stands for the four
// rows A, B, C and D; an empty string gives an empty list.
QStringList letters(const QString& s)
{
    QStringList out;
    for (QChar c : s)
        out << QString(c);
    return out;
}
} // namespace

class SearchPathsTest : public QObject {
    Q_OBJECT
private slots:
    // Move Up and Move Down; the row at one end moving past it changes
    // places with the row at the other end.
    void moves_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QList<int>>("selectedAfter");
        // Wrap-around case: row 0 moving up swaps with row 3, so A and D change places and the
        // selection follows A to index 3.
        QTest::newRow("up, top row") << true << "ABCD" << QList<int>{0} << "DBCA" << QList<int>{3};
        QTest::newRow("down, bottom row") << false << "ABCD" << QList<int>{3} << "DBCA" << QList<int>{0};
        QTest::newRow("up, middle") << true << "ABCD" << QList<int>{2} << "ACBD" << QList<int>{1};
        QTest::newRow("down, middle") << false << "ABCD" << QList<int>{1} << "ACBD" << QList<int>{2};
        // A selected block moves as a whole: B and C at 1 and 2 move up one, A drops below them to
        // index 2, and both selected indices shift down by one.
        QTest::newRow("up, a block") << true << "ABCD" << QList<int>{1, 2} << "BCAD" << QList<int>{0, 1};
        // Moving the block B, C down lets D climb above it; the selection comes back as {3, 2},
        // and the expected list keeps that order because QCOMPARE on a QList is order-sensitive.
        QTest::newRow("down, a block") << false << "ABCD" << QList<int>{1, 2} << "ADBC" << QList<int>{3, 2};
    }
    void moves()
    {
        QFETCH(bool, up);
        QFETCH(QString, rows);
        QFETCH(QList<int>, selected);
        QFETCH(QString, after);
        QFETCH(QList<int>, selectedAfter);
        // Both helpers take the rows and the selection and return a Moved value holding the new
        // row order and the new selected indices; both parts are checked.
        const SearchPaths::Moved moved =
            up ? SearchPaths::moveUp(letters(rows), selected) : SearchPaths::moveDown(letters(rows), selected);
        QCOMPARE(moved.rows, letters(after));
        QCOMPARE(moved.selected, selectedAfter);
    }

    // Which listed folder counts as an including root of a chosen one: the
    // text after the root found anywhere in the choice, shorter, the same root.
    void includingRoot_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("root");
        QTest::newRow("inside") << QStringList{"/Music"} << "/Music/Rock" << 0;
        // A listed folder equal to the choice does not count, and -1 means no listed row includes
        // it.
        QTest::newRow("the same") << QStringList{"/Music"} << "/Music" << -1;
        QTest::newRow("outside") << QStringList{"/Music/Rock"} << "/Music" << -1;
        // The root only has to appear somewhere in the chosen path, so "/Music" inside "/Old
        // Music/Extra" still matches index 0.
        QTest::newRow("substring counts") << QStringList{"/Music"} << "/Old Music/Extra" << 0;
        // With several candidates the first qualifying row wins: "/Pop" fails, and "/Music" at
        // index 1 matches before "/Mus" is reached.
        QTest::newRow("first of two") << QStringList{"/Pop", "/Music", "/Mus"} << "/Music/Rock" << 1;
        // Backslash paths follow the same text rule: "D:\Music" is not found in "E:\Music\Rock",
        // so there is no root.
        QTest::newRow("other drive") << QStringList{"D:\\Music"} << "E:\\Music\\Rock" << -1;
        QTest::newRow("same drive") << QStringList{"D:\\Music"} << "D:\\Music\\Rock" << 0;
    }
    void includingRoot()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, chosen);
        QFETCH(int, root);
        QCOMPARE(SearchPaths::includingRoot(rows, chosen), root);
    }

    // The default folder put first, with and without the replace mark.
    void defaultFirst_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<bool>("mark");
        QTest::addColumn<QStringList>("after");
        // With the mark and "d" already listed, it moves to the front and the list keeps its
        // length.
        QTest::newRow("mark, listed") << QStringList{"x", "d", "y"} << true << QStringList{"d", "x", "y"};
        // With the mark, an unlisted default replaces the first row instead of being inserted: "x"
        // is dropped and "d" takes its place, giving {d, y}.
        QTest::newRow("mark, unlisted") << QStringList{"x", "y"} << true << QStringList{"d", "y"};
        QTest::newRow("mark, none") << QStringList{} << true << QStringList{"d"};
        // Without the mark, every copy of the default is removed before one is put in front, so
        // duplicates collapse to one.
        QTest::newRow("no mark, listed twice") << QStringList{"x", "d", "y", "d"} << false << QStringList{"d", "x", "y"};
        QTest::newRow("no mark, unlisted") << QStringList{"x", "y"} << false << QStringList{"d", "x", "y"};
        // Matching is case-sensitive: "D" is not taken for "d" and stays after it.
        QTest::newRow("no mark, other case stays") << QStringList{"D"} << false << QStringList{"d", "D"};
    }
    void defaultFirst()
    {
        QFETCH(QStringList, paths);
        QFETCH(bool, mark);
        QFETCH(QStringList, after);
        QCOMPARE(SearchPaths::withDefaultFirst(paths, "d", mark), after);
    }

    // Add Folder Path by containment option: a chosen folder inside a listed
    // one, and a chosen folder holding a listed one.
    void addFolder_data()
    {
        // Options 1 to 4 are the dialog's containment choices, named by the rows below: ask,
        // replace, do nothing, add anyway.
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("listed");     // names under the temporary folder
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("answer");             // to the question of option 1
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("questions");
        // Option 1 asks one yes/no question; Yes replaces the including root Music with
        // Music/Rock, No leaves the list as it was.
        QTest::newRow("ask, yes") << 1 << QStringList{"Music"} << "Music/Rock" << int(Prompts::Answer::Yes)
                                  << QStringList{"Music/Rock"} << 1;
        QTest::newRow("ask, no") << 1 << QStringList{"Music"} << "Music/Rock" << int(Prompts::Answer::No)
                                 << QStringList{"Music"} << 1;
        QTest::newRow("replace it") << 2 << QStringList{"Music"} << "Music/Rock" << 0 << QStringList{"Music/Rock"} << 0;
        QTest::newRow("do nothing") << 3 << QStringList{"Music"} << "Music/Rock" << 0 << QStringList{"Music"} << 0;
        QTest::newRow("add anyway") << 4 << QStringList{"Music"} << "Music/Rock" << 0
                                    << QStringList{"Music", "Music/Rock"} << 0;
        // When the chosen folder holds a listed one, option 2 still replaces the listed Music/Rock
        // with the outer Music.
        QTest::newRow("outer folder, replace it") << 2 << QStringList{"Music/Rock"} << "Music" << 0
                                                  << QStringList{"Music"} << 0;
        // Options 3 and 4 act alike for an outer folder: it is appended after the listed inner
        // one.
        QTest::newRow("outer folder, do nothing") << 3 << QStringList{"Music/Rock"} << "Music" << 0
                                                  << QStringList{"Music/Rock", "Music"} << 0;
        QTest::newRow("outer folder, add anyway") << 4 << QStringList{"Music/Rock"} << "Music" << 0
                                                  << QStringList{"Music/Rock", "Music"} << 0;
        // MUSIC exists on disk, yet a path equal to a listed one apart from case is not added.
        QTest::newRow("already listed in other case") << 4 << QStringList{"Music"} << "MUSIC" << 0
                                                      << QStringList{"Music"} << 0;
        // A chosen path with no folder on disk is left out, without any message.
        QTest::newRow("not a folder") << 4 << QStringList{"Music"} << "Gone" << 0 << QStringList{"Music"} << 0;
    }
    void addFolder()
    {
        QFETCH(int, option);
        QFETCH(QStringList, listed);
        QFETCH(QString, chosen);
        QFETCH(int, answer);
        QFETCH(QStringList, after);
        QFETCH(int, questions);
        QTemporaryDir dir;
        // Music/Rock and a separate MUSIC folder are created, so every chosen path in the table
        // exists except Gone.
        QDir().mkpath(dir.path() + "/Music/Rock");
        QDir().mkpath(dir.path() + "/MUSIC");
        Settings start;
        start.searchPathOption = option;
        for (const QString& l : listed)
            start.searchPaths << dir.path() + '/' + l;
        // The default folder is the first listed path, so every table row lists at least one
        // folder.
        start.searchFolder = start.searchPaths.first();
        ScanPanelStandIn s(start);
        ScriptedPrompts prompts;
        s.c.morePaths->click();
        SearchPathsDialog* dialog = s.panel->searchPathsDialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QCOMPARE(dialog->parentWidget(), s.window.get());
        // The chooser's result and the answer are queued before the click because the scripted
        // prompts hand them out in order as they are asked.
        prompts.files.enqueue({dir.path() + '/' + chosen});
        prompts.answers.enqueue(Prompts::Answer(answer));
        QTest::mouseClick(dialog->button(1004), Qt::LeftButton);
        // The first prompt recorded is the folder chooser, with a fixed caption and a text naming
        // the media types.
        QCOMPARE(prompts.asked.first().caption, QStringLiteral("Select a folder containing music"));
        QCOMPARE(prompts.asked.first().text,
                 QStringLiteral("Select a folder containing\n\" mp3 , mp2 , wma , wav \" type media files"));
        QCOMPARE(prompts.messages().size(), questions);
        if (questions)
            QCOMPARE(prompts.messages().first(),
                     ScanTexts::replaceRootQuestion(dir.path() + "/Music", dir.path() + "/Music/Rock"));
        QStringList expected;
        // Expected rows are built under the same temporary folder so they compare as full paths.
        for (const QString& a : after)
            expected << dir.path() + '/' + a;
        QCOMPARE(dialog->rows(), expected);
        // Nothing changes before Save.
        QCOMPARE(s.settings.searchPaths.size(), listed.size());
        dialog->cancel();
    }

    // Ten paths are the most; the last path cannot be removed while a
    // default folder is set.
    void limitAndLastPath()
    {
        QTemporaryDir dir;
        Settings start;
        // Ten existing folders fill the list to its limit.
        for (int i = 0; i < 10; ++i) {
            QDir().mkpath(dir.path() + QStringLiteral("/p%1").arg(i));
            start.searchPaths << dir.path() + QStringLiteral("/p%1").arg(i);
        }
        start.searchFolder = start.searchPaths.first();
        ScanPanelStandIn s(start);
        ScriptedPrompts prompts;
        s.panel->openSearchPaths();
        SearchPathsDialog* dialog = s.panel->searchPathsDialog();
        QVERIFY(dialog);
        dialog->addFolderPath();
        // At ten rows, adding a folder shows the limit message and nothing else.
        QCOMPARE(prompts.messages(), QStringList{ScanTexts::pathLimitMessage()});
        QCOMPARE(prompts.asked.size(), 1);   // no chooser

        dialog->list()->selectAll();
        QMenu* menu = dialog->contextMenu();
        QCOMPARE(menu->actions().at(3)->isEnabled(), false);   // Go To Folder with several rows
        // The action at index 2 stays enabled with all rows selected.
        QCOMPARE(menu->actions().at(2)->isEnabled(), true);
        // Removing with every row selected still keeps the default folder's row and says so in a
        // message.
        QTest::mouseClick(dialog->button(1129), Qt::LeftButton);
        QCOMPARE(dialog->rows(), QStringList{start.searchFolder});
        QCOMPARE(prompts.messages().last(), ScanTexts::lastPathKeptMessage());
        dialog->list()->selectAll();
        QCOMPARE(dialog->contextMenu()->actions().at(0)->isEnabled(), false);   // one row: no moving
        // Removing the only row changes nothing but shows another message, making three: the limit
        // one and one per remove attempt.
        dialog->removeSelected();
        QCOMPARE(dialog->rows(), QStringList{start.searchFolder});
        QCOMPARE(prompts.messages().size(), 3);
    }

    // Save: the first row becomes the default folder, the rows the search
    // paths; the default folder is stored at once and the scan-order file
    // takes the paths when the settings are written.
    void saveAndCancel()
    {
        QTemporaryDir dir;
        for (const QString& n : {"a", "b", "c"})
            QDir().mkpath(dir.path() + '/' + n);
        Settings start;
        start.searchFolder = dir.path() + "/a";
        start.searchPaths = {dir.path() + "/a", dir.path() + "/gone", dir.path() + "/b", dir.path() + "/c"};
        ScanPanelStandIn s(start);
        ScriptedPrompts prompts;
        s.c.morePaths->click();
        SearchPathsDialog* dialog = s.panel->searchPathsDialog();
        // A stored path that no longer exists is not listed.
        QCOMPARE(dialog->rows(), (QStringList{dir.path() + "/a", dir.path() + "/b", dir.path() + "/c"}));
        dialog->list()->item(2)->setSelected(true);
        // Two clicks on the same button bring the selected third row c to the top; the selection
        // follows it, so the second click acts on c again.
        QTest::mouseClick(dialog->button(1257), Qt::LeftButton);
        QTest::mouseClick(dialog->button(1257), Qt::LeftButton);
        QCOMPARE(dialog->rows(), (QStringList{dir.path() + "/c", dir.path() + "/a", dir.path() + "/b"}));
        // This close leaves the stored settings as they were: the default stays a, and all four
        // stored paths, the missing one included, remain.
        QTest::mouseClick(dialog->button(2), Qt::LeftButton);
        QTRY_VERIFY(!s.panel->searchPathsDialog());
        QCOMPARE(s.settings.searchFolder, dir.path() + "/a");
        QCOMPARE(s.settings.searchPaths.size(), 4);

        s.c.morePaths->click();
        dialog = s.panel->searchPathsDialog();
        dialog->list()->item(2)->setSelected(true);
        dialog->moveUp();
        dialog->moveUp();
        // This time the close saves: the first row c becomes the default folder and the three
        // listed rows replace the four stored paths.
        QTest::mouseClick(dialog->button(1), Qt::LeftButton);
        QTRY_VERIFY(!s.panel->searchPathsDialog());
        const QStringList saved{dir.path() + "/c", dir.path() + "/a", dir.path() + "/b"};
        QCOMPARE(s.settings.searchFolder, dir.path() + "/c");
        QCOMPARE(s.settings.searchPaths, saved);
        // The default folder is already in the settings store, before any full save.
        QCOMPARE(SettingsStore::readString(SettingsStore::kSettings, "Search Folder"), dir.path() + "/c");
        // The panel shows the new default folder and a saved note.
        QCOMPARE(s.c.defaultFolder->text(), dir.path() + "/c");
        QCOMPARE(s.c.savedNote->text(), QStringLiteral("Changes Saved"));
        // Only this full save puts the paths into the scan-order file.
        SettingsStore::save(s.settings, false);
        QCOMPARE(ScanOrderFile::load(), saved);
    }

    // The option buttons are one choice, stored as "Search Path Option".
    void optionButtons()
    {
        Settings start;
        start.searchPathOption = 3;
        ScanPanelStandIn s(start);
        s.panel->openSearchPaths();
        SearchPathsDialog* dialog = s.panel->searchPathsDialog();
        // The button matching the stored option 3 starts checked.
        QVERIFY(dialog->button(1260)->isChecked());
        // Clicking another option changes searchPathOption at once, without a save, and unchecks
        // the previous button.
        QTest::mouseClick(dialog->button(1261), Qt::LeftButton);
        QCOMPARE(s.settings.searchPathOption, 4);
        QVERIFY(!dialog->button(1260)->isChecked());
        dialog->cancel();
    }
};

MELODECK_TEST_MAIN(SearchPathsTest)
#include "tst_searchpaths.moc"
