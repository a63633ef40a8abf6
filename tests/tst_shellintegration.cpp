/*
 * Tests the desktop entry that lists the player for folders and audio types: its text and Exec
 * quoting from DesktopEntry, writing and removing it through ShellRegistration, and the check box
 * that ShellIntegration keeps in step with the entry. init gives each test a fresh modal dialog
 * with one check box, which ShellIntegration receives and the tests click as a user would, and
 * cleanup destroys it. Tests that write files work below a QTemporaryDir, and the snapshot helper
 * shows exactly which files changed. Checks that need desktop-file-validate, gio or
 * update-desktop-database are skipped or left out when the tool is not found. The last tests run
 * the built shellnudge helper with HOME and XDG_DATA_HOME pointed at a temporary home.
 */
#include "support/ProgramWindow.h"
#include "support/TestSupport.h"
#include "app/ui/MainWindow.h"
#include "integration/core/DesktopEntry.h"
#include "integration/core/ShellRegistration.h"
#include "integration/ui/ShellIntegration.h"
#include "platform/ui/ScriptedPrompts.h"
#include "settings/core/Settings.h"
#include <QCheckBox>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// The program paths the entry must carry safely: blanks and the characters
// the entry format or a shell treats specially. (A "%" in the program's own
// path is written as the format says, "%%", but GLib's launcher then cannot
// find the program; the quoting table covers it.)
QStringList awkwardPrograms(const QString& root)
{
    // Index 0 is an ordinary path, 1 has a blank and 2 packs quotes, dollar, backticks,
    // backslashes and shell operators into one folder name; validAndLaunchable_data picks them by
    // index 0 to 2, so the list must keep three entries.
    return {root + QStringLiteral("/bin/melodeck"),
            root + QStringLiteral("/My Programs/melodeck"),
            root + QStringLiteral("/odd \"quoted\" $HOME `id` \\back\\ 'single' ;&|<>*?#()~/melodeck")};
}

// Outcome of one child process: code stays -1 unless the process ended normally within the time
// limit, and output holds everything it printed.
struct Run {
    int code = -1;
    QByteArray output;
};

// Runs a program to its end with the given environment, by default the one this process has.
Run run(const QString& program, const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    // Merged channels put a tool's stderr into output as well, so the validator check below sees
    // warnings printed there too.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    Run r;
    // After 60 seconds, or on a crash, code keeps -1, so a comparison with 0 fails rather than
    // passing.
    if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit)
        r.code = p.exitCode();
    // Read after the wait, so whatever was printed is kept even when the process timed out.
    r.output = p.readAll();
    return r;
}

// Empty when desktop-file-validate is not on PATH; callers skip the test or leave out the
// validation then.
QString validator() { return QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")); }

// Every file below `root` with its bytes.
QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> out;
    // Only files are listed, so folders created along the way, such as .local/share/applications,
    // never show as changes; Hidden is needed for the dot-folders below a temporary home.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys drop the root prefix and so begin with "/", which makes snapshots comparable and
        // gives the entry the key checkAndUncheck expects.
        out.insert(path.mid(root.size()), TestSupport::readAll(path));
    }
    return out;
}

// A small program that writes its arguments, one a line, beside itself.
QString argumentRecorder(const QString& path)
{
    // The loop's output is redirected as a whole, so each run replaces args with its latest
    // arguments, one per line, in the script's own folder.
    TestSupport::writeFile(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/args\"\n");
    // Owner read, write and execute, so the file can be started as a program.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

class ShellIntegrationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QDialog> m_window;   // the options panel's stand-in, shown as the program shows it
    // Child of m_window, so it is destroyed with the dialog and must not be used after cleanup.
    QCheckBox* m_box = nullptr;

    void makeWindow()
    {
        m_window = std::make_unique<QDialog>();
        m_window->setWindowModality(Qt::WindowModal);
        m_box = new QCheckBox(QStringLiteral("Play in Melodeck (Folder Shell Extension)"), m_window.get());
        m_box->adjustSize();
        m_window->show();
        // Clicks need a shown window, so makeWindow fails the test when the dialog never appears.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

private slots:
    void init() { makeWindow(); }
    void cleanup() { m_window.reset(); }

    // ---- The entry's text ----------------------------------------------------------

    void mimeTypes_data()
    {
        QTest::addColumn<bool>("m4a");
        QTest::addColumn<QStringList>("types");
        // The five types listed whether or not M4A is registered.
        const QStringList base = {"inode/directory", "audio/mpeg", "audio/mp2", "audio/x-ms-wma", "audio/x-wav"};
        QTest::newRow("M4A not registered") << false << base;
        // With M4A, audio/mp4 is appended after the five base types; the QCOMPARE above checks
        // order too.
        QTest::newRow("M4A registered") << true << (QStringList(base) << "audio/mp4");
    }
    void mimeTypes()
    {
        QFETCH(bool, m4a);
        QFETCH(QStringList, types);
        QCOMPARE(DesktopEntry::mimeTypes(m4a), types);
        const QString text = DesktopEntry::text(QStringLiteral("/usr/bin/melodeck"), m4a);
        // For the first row the entry must hold the line
        // MimeType=inode/directory;audio/mpeg;audio/mp2;audio/x-ms-wma;audio/x-wav; with its
        // trailing semicolon, between two newlines.
        QVERIFY(text.contains(QStringLiteral("\nMimeType=") + types.join(QLatin1Char(';')) + QStringLiteral(";\n")));
        // listsM4a must read back what text wrote.
        QCOMPARE(DesktopEntry::listsM4a(text), m4a);
    }

    void listsM4a_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("lists");
        QTest::newRow("last") << "[Desktop Entry]\nMimeType=audio/mpeg;audio/mp4;\n" << true;
        // Blanks around "=" and around each item are tolerated.
        QTest::newRow("blanks around") << "[Desktop Entry]\nMimeType = audio/mpeg; audio/mp4 ;\n" << true;
        // A type that only begins with audio/mp4 does not count: an item must match as a whole.
        QTest::newRow("another type only") << "[Desktop Entry]\nMimeType=audio/mp4a-latm;\n" << false;
        // Only the [Desktop Entry] group counts; the same key under an action group is ignored.
        QTest::newRow("in an action group") << "[Desktop Entry]\nName=x\n[Desktop Action a]\nMimeType=audio/mp4;\n"
                                            << false;
        // The key name must match exactly.
        QTest::newRow("a localised key") << "[Desktop Entry]\nMimeTypeX=audio/mp4;\n" << false;
        QTest::newRow("empty") << "" << false;
    }
    void listsM4a()
    {
        QFETCH(QString, text);
        QFETCH(bool, lists);
        QCOMPARE(DesktopEntry::listsM4a(text), lists);
    }

    void execQuoting_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        // The whole program path goes in double quotes and the folder is passed through the %f
        // field code.
        QTest::newRow("plain") << "/usr/bin/melodeck" << "\"/usr/bin/melodeck\" %f";
        QTest::newRow("blank") << "/opt/My Apps/melodeck" << "\"/opt/My Apps/melodeck\" %f";
        // A literal % in the path is doubled.
        QTest::newRow("percent doubled") << "/opt/100%/melodeck" << "\"/opt/100%%/melodeck\" %f";
        // Each of the double quote, dollar and backtick gets a backslash for Exec quoting, and
        // that backslash is doubled again when the value is written as a string, so the quote in
        // /a"b appears as \\" in the value.
        QTest::newRow("quote, dollar, backtick") << "/a\"b$c`d/m" << "\"/a\\\\\"b\\\\$c\\\\`d/m\" %f";
        // The same two steps apply to a backslash: one becomes two, then four.
        QTest::newRow("backslash") << "/a\\b/m" << "\"/a\\\\\\\\b/m\" %f";
    }
    void execQuoting()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(DesktopEntry::execValue(program), exec);
    }

    // The entry passes the validator and, launched the way the desktop
    // launches it, starts the program with the folder, whatever the path holds.
    void validAndLaunchable_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("m4a");
        // Six rows: each of the three awkward program paths, without and with M4A, named like
        // "program 2, M4A".
        for (int i = 0; i < 3; ++i)
            for (bool m4a : {false, true})
                QTest::addRow("program %d%s", i, m4a ? ", M4A" : "") << i << m4a;
    }
    void validAndLaunchable()
    {
        QFETCH(int, which);
        QFETCH(bool, m4a);
        if (validator().isEmpty())
            QSKIP("desktop-file-validate is not installed");
        QTemporaryDir root;
        // The recorder is written at the awkward path itself, so launching the entry starts it and
        // the args file shows exactly what it was given.
        const QString program = argumentRecorder(awkwardPrograms(root.path()).at(which));
        // The entry goes into root/applications, not the user's own folder.
        ShellRegistration registration(program, root.filePath(QStringLiteral("applications")));
        QVERIFY(registration.addFolderVerb(m4a));
        const Run validated = run(validator(), {registration.entryPath()});
        // Passing needs exit code 0 and no output at all, so warnings printed alongside a zero
        // exit also fail the row.
        QVERIFY2(validated.code == 0 && validated.output.trimmed().isEmpty(), validated.output.constData());

        const QString gio = QStandardPaths::findExecutable(QStringLiteral("gio"));
        if (gio.isEmpty())
            QSKIP("gio is not installed");
        // The folder name holds $HOME, double quotes and %, which must reach the program as they
        // stand, not expanded by a shell or read as a field code.
        const QString folder = root.filePath(QStringLiteral("Music $HOME \"x\" 50%"));
        QDir().mkpath(folder);
        // gio launch starts the entry as the desktop does, with the folder as the file for %f.
        const Run launched = run(gio, {QStringLiteral("launch"), registration.entryPath(), folder});
        QVERIFY2(launched.code == 0, launched.output.constData());
        const QString argsFile = QFileInfo(program).absolutePath() + QStringLiteral("/args");
        // QTRY polls so the check does not depend on the recorder having finished when gio
        // returns; the file must hold the folder and one newline, so a split, an expansion or an
        // extra argument fails the row.
        QTRY_VERIFY(QFile::exists(argsFile));
        QTRY_COMPARE(QString::fromUtf8(TestSupport::readAll(argsFile)), folder + QLatin1Char('\n'));
    }

    // ---- Check box 1141 ------------------------------------------------------------------

    void boxStartsFromTheEntry_data()
    {
        QTest::addColumn<bool>("present");
        QTest::newRow("entry there") << true;
        QTest::newRow("no entry") << false;
    }
    void boxStartsFromTheEntry()
    {
        QFETCH(bool, present);
        QTemporaryDir root;
        ShellRegistration registration(QStringLiteral("/usr/bin/melodeck"), root.filePath(QStringLiteral("apps")));
        if (present)
            QVERIFY(registration.addFolderVerb(false));
        // The box starts opposite to the expected state, so the comparison proves the constructor
        // set it from whether the entry exists.
        m_box->setChecked(!present);
        Settings settings;
        ShellIntegration shell(registration, m_box, m_window.get(), settings);
        QCOMPARE(m_box->isChecked(), present);
    }

    void checkAndUncheck_data()
    {
        QTest::addColumn<bool>("allowM4a");
        QTest::newRow("M4A off") << false;
        QTest::newRow("M4A allowed") << true;
    }
    void checkAndUncheck()
    {
        QFETCH(bool, allowM4a);
        // Its messages() list is checked at the end: it must be empty, so the round trip showed no
        // message.
        ScriptedPrompts prompts;
        QTemporaryDir home;
        const QString apps = home.filePath(QStringLiteral(".local/share/applications"));
        // An unrelated file that must come through both clicks unchanged.
        TestSupport::writeFile(home.filePath(QStringLiteral(".config/other.conf")), "kept");
        const auto before = snapshot(home.path());
        ShellRegistration registration(QStringLiteral("/usr/bin/melodeck"), apps);
        Settings settings;
        // allowM4a is an int setting, 1 for on and 0 for off.
        settings.allowM4a = allowM4a ? 1 : 0;
        ShellIntegration shell(registration, m_box, m_window.get(), settings);
        QVERIFY(!m_box->isChecked());

        QTest::mouseClick(m_box, Qt::LeftButton);
        QVERIFY(m_box->isChecked());
        const QString entry = apps + QStringLiteral("/melodeck.desktop");
        QVERIFY(QFile::exists(entry));
        QCOMPARE(DesktopEntry::listsM4a(QString::fromUtf8(TestSupport::readAll(entry))), allowM4a);
        // Only the entry was written.
        auto after = snapshot(home.path());
        // Exactly one new key, the entry; the folders made for it are not files and so do not
        // appear.
        QCOMPARE(after.keys(), (QStringList(before.keys()) << QStringLiteral("/.local/share/applications/melodeck.desktop")));
        if (!validator().isEmpty())
            QCOMPARE(run(validator(), {entry}).code, 0);

        QTest::mouseClick(m_box, Qt::LeftButton);
        QVERIFY(!m_box->isChecked());
        QVERIFY(!QFile::exists(entry));
        // After unchecking, every file and its bytes equal the first snapshot; the applications
        // folder may remain, since snapshot ignores folders.
        QCOMPARE(snapshot(home.path()), before);
        QVERIFY(prompts.messages().isEmpty());
    }

    void failuresAreSaidAndTheBoxShowsTheTruth()
    {
        ScriptedPrompts prompts;
        QTemporaryDir root;
        // A file where the applications folder should be: nothing can be written there.
        const QString apps = root.filePath(QStringLiteral("applications"));
        TestSupport::writeFile(apps, "not a folder");
        ShellRegistration registration(QStringLiteral("/usr/bin/melodeck"), apps);
        Settings settings;
        ShellIntegration shell(registration, m_box, m_window.get(), settings);
        QTest::mouseClick(m_box, Qt::LeftButton);
        // The write fails, so the box is set back to unchecked and exactly one message with the
        // add-failure text is shown.
        QVERIFY(!m_box->isChecked());
        QCOMPARE(prompts.messages(), QStringList{registration.addFailedText()});
        QCOMPARE(prompts.asked.last().caption, QStringLiteral("Melodeck"));
        QVERIFY(registration.addFailedText().startsWith(QStringLiteral("Can't write the desktop entry\n")));

        // Unchecking when the entry has gone meanwhile: said, and the box ends unchecked.
        QFile::remove(apps);
        // With the blocking file gone, this click can create the folder and the entry.
        QTest::mouseClick(m_box, Qt::LeftButton);
        QVERIFY(m_box->isChecked());
        // The entry is deleted without ShellIntegration knowing, so the uncheck that follows finds
        // nothing to remove.
        QVERIFY(QFile::remove(registration.entryPath()));
        QTest::mouseClick(m_box, Qt::LeftButton);
        QVERIFY(!m_box->isChecked());
        // Two messages in all: the earlier add failure and now the remove failure.
        QCOMPARE(prompts.messages().size(), 2);
        QCOMPARE(prompts.messages().last(), registration.removeFailedText());
    }

    void m4aRegistration()
    {
        QTemporaryDir root;
        const QString apps = root.filePath(QStringLiteral("apps"));
        ShellRegistration registration(QStringLiteral("/usr/bin/melodeck"), apps);
        QVERIFY(registration.addFolderVerb(false));
        Settings settings;
        ShellIntegration shell(registration, m_box, m_window.get(), settings);
        // Reads the entry afresh on each call, because every change rewrites the file.
        const auto listed = [&] { return DesktopEntry::listsM4a(QString::fromUtf8(TestSupport::readAll(registration.entryPath()))); };

        shell.ensureM4aExtension();   // "Allow M4a" off: nothing
        QVERIFY(!shell.m4aRegistered());
        QVERIFY(!listed());
        settings.allowM4a = 1;
        shell.ensureM4aExtension();
        QVERIFY(shell.m4aRegistered());
        QVERIFY(listed());
        if (!validator().isEmpty())
            QCOMPARE(run(validator(), {registration.entryPath()}).code, 0);

        // Registered stays registered: the entry written again keeps the type.
        settings.allowM4a = 0;
        // Turning the setting off does not take M4A back: after unchecking and checking again, the
        // rewritten entry still lists audio/mp4.
        QTest::mouseClick(m_box, Qt::LeftButton);   // off
        QTest::mouseClick(m_box, Qt::LeftButton);   // on
        QVERIFY(listed());
        // A later run finds the registration in the entry.
        ShellIntegration nextRun(registration, nullptr, m_window.get(), settings);
        // Here no box is given; m4aRegistered is taken from the entry's text left by the earlier
        // object.
        QVERIFY(nextRun.m4aRegistered());
    }

    // After each change the desktop's cache is rebuilt for the user's folder,
    // so the folder and audio types list the player at once and no longer
    // after unchecking.
    void theCacheFollowsEachChange()
    {
        // Empty when update-desktop-database is absent; otherwise its path is handed to the
        // registration as its third argument.
        const QString tool = ShellRegistration::cacheRefreshTool();
        if (tool.isEmpty())
            QSKIP("update-desktop-database is not installed");
        QTemporaryDir root;
        const QString apps = root.filePath(QStringLiteral("applications"));
        const QString cache = apps + QStringLiteral("/mimeinfo.cache");
        ShellRegistration registration(QStringLiteral("/usr/bin/melodeck"), apps, tool);
        Settings settings;
        settings.allowM4a = 1;
        ShellIntegration shell(registration, m_box, m_window.get(), settings);
        QTest::mouseClick(m_box, Qt::LeftButton);
        // With allowM4a set, all six types, audio/mp4 included, must map to the entry in
        // mimeinfo.cache; QTRY polls in case the refresh ends after the click returns.
        for (const char* type : {"inode/directory", "audio/mpeg", "audio/mp2", "audio/x-ms-wma", "audio/x-wav", "audio/mp4"})
            QTRY_VERIFY2(TestSupport::readAll(cache).contains(QByteArray(type) + "=melodeck.desktop;"), type);
        QTest::mouseClick(m_box, Qt::LeftButton);
        // The cache file stays but no longer names the entry.
        QTRY_VERIFY(QFile::exists(cache) && !TestSupport::readAll(cache).contains("melodeck.desktop"));
    }

    // ---- In the player's window --------------------------------------------------------

    void theWindowsBoxes()
    {
        // This test uses the program's own window, so the test dialog is destroyed first.
        m_window.reset();
        ScriptedPrompts prompts;
        // The user's real applications folder is used here, so the path is first checked to lie
        // under the test's home before any earlier entry there is removed.
        const QString entry = ShellRegistration::userApplicationsFolder() + QStringLiteral("/melodeck.desktop");
        QVERIFY(entry.startsWith(TestSupport::homeDir()));
        QFile::remove(entry);
        auto window = TestSupport::programWindow();
        auto* verb = window->control<QAbstractButton>(1141);
        auto* m4a = window->control<QAbstractButton>(1078);
        QVERIFY(verb && m4a);
        QVERIFY(!verb->isChecked());
        verb->click();
        QVERIFY(verb->isChecked());
        QVERIFY(QFile::exists(entry));
        const auto listed = [&] { return DesktopEntry::listsM4a(QString::fromUtf8(TestSupport::readAll(entry))); };
        QVERIFY(!listed());
        // The button with id 1078 may start checked; it is switched off first so that the next
        // click turns it on.
        if (m4a->isChecked())
            m4a->click();
        m4a->click();   // "Allow M4a Files" on registers M4A
        // Polls until the rewritten entry lists audio/mp4.
        QTRY_VERIFY(listed());
        verb->click();
        QVERIFY(!verb->isChecked());
        QVERIFY(!QFile::exists(entry));
        QVERIFY(prompts.messages().isEmpty());
        // Recreates the dialog destroyed at the start, so the fixture is as init left it for
        // cleanup.
        makeWindow();
    }

    // ---- The refresher ---------------------------------------------------------------------

    void shellnudgeRefreshesTheUsersFolder()
    {
        QTemporaryDir home;
        const QString apps = home.filePath(QStringLiteral(".local/share/applications"));
        QTemporaryDir tools;
        // The recorder is named update-desktop-database and its folder goes first on PATH, so the
        // helper runs it instead of the real tool and its arguments land in tools/args.
        argumentRecorder(tools.filePath(QStringLiteral("update-desktop-database")));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        env.insert(QStringLiteral("PATH"), tools.path() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));
        const QString shellnudge = QStringLiteral(MELODECK_BINARY_DIR "/shellnudge/shellnudge");

        // No applications folder: nothing to refresh, nothing run.
        QCOMPARE(run(shellnudge, {}, env).code, 1);
        // The helper exits with 1 here too; the sign that nothing was run is the missing args
        // file.
        QVERIFY(!QFile::exists(tools.filePath(QStringLiteral("args"))));

        ShellRegistration registration(QStringLiteral("/usr/bin/melodeck"), apps);
        QVERIFY(registration.addFolderVerb(false));
        QCOMPARE(run(shellnudge, {}, env).code, 1);
        // The tool gets "--" and then the applications folder under XDG_DATA_HOME, one argument
        // per line.
        QCOMPARE(QString::fromUtf8(TestSupport::readAll(tools.filePath(QStringLiteral("args")))),
                 QStringLiteral("--\n") + apps + QLatin1Char('\n'));
    }

    void listedForFoldersAndAudioAfterTheRefresh()
    {
        // This test uses the real tool, so it needs it installed.
        if (QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty())
            QSKIP("update-desktop-database is not installed");
        QTemporaryDir home;
        const QString apps = home.filePath(QStringLiteral(".local/share/applications"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        const QString shellnudge = QStringLiteral(MELODECK_BINARY_DIR "/shellnudge/shellnudge");
        const QString cache = apps + QStringLiteral("/mimeinfo.cache");
        ShellRegistration registration(QStringLiteral("/usr/bin/melodeck"), apps);

        // Registered with M4A, so all six types should be in the rebuilt cache.
        QVERIFY(registration.addFolderVerb(true));
        QCOMPARE(run(shellnudge, {}, env).code, 1);
        const QByteArray listed = TestSupport::readAll(cache);
        for (const char* type : {"inode/directory", "audio/mpeg", "audio/mp2", "audio/x-ms-wma", "audio/x-wav", "audio/mp4"})
            QVERIFY2(listed.contains(QByteArray(type) + "=melodeck.desktop;"), type);

        // After removal, a new refresh must leave no mention of the entry in the cache.
        QVERIFY(registration.removeFolderVerb());
        QCOMPARE(run(shellnudge, {}, env).code, 1);
        QVERIFY(!TestSupport::readAll(cache).contains("melodeck.desktop"));
    }
};

MELODECK_TEST_MAIN(ShellIntegrationTest)
#include "tst_shellintegration.moc"
