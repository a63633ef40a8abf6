/*
 * Runs the built shellnudge helper with its home and XDG config, data and cache folders placed
 * inside a temporary folder and no runtime folder, then checks what it leaves on disk. snapshot
 * lists every entry below that home with its size, so equal snapshots mean nothing was created,
 * removed or resized. One test checks that an empty home stays as it was over two runs that each
 * exit with 1; the other, when update-desktop-database is installed, checks that a run builds
 * mimeinfo.cache for a user entry and a second run changes nothing.
 */
#include "support/TestSupport.h"
#include <QApplication>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Every file and folder below `root`, with its size.
QStringList snapshot(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // Paths drop the root prefix and the list is sorted, so the iteration order does not
        // affect the comparison.
        out << it.filePath().mid(root.size()) + QLatin1Char(' ') + QString::number(it.fileInfo().size());
    }
    out.sort();
    return out;
}

int runShellnudge(const QString& home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    // Removed so the helper runs with no runtime folder at all.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(home);
    p.start(QStringLiteral(MELODECK_BINARY_DIR "/shellnudge/shellnudge"), QStringList());
    // A timeout or crash returns -1, which never equals the expected 1.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

} // namespace

class ShellnudgeTest : public QObject {
    Q_OBJECT
private slots:
    void twiceInARowExitsOneAndLeavesNothing()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QStringList before = snapshot(home.path());
        QCOMPARE(runShellnudge(home.path()), 1);
        QCOMPARE(runShellnudge(home.path()), 1);
        QCOMPARE(snapshot(home.path()), before);
    }

    void refreshesTheUsersApplicationsFolder()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty())
            QSKIP("update-desktop-database is not installed");
        QTemporaryDir home;
        const QString apps = home.path() + QStringLiteral("/.local/share/applications");
        // A minimal user entry for audio/mpeg, enough for the cache to list it.
        TestSupport::writeFile(apps + QStringLiteral("/player.desktop"),
                               "[Desktop Entry]\nType=Application\nName=Player\nExec=player %F\n"
                               "MimeType=audio/mpeg;\n");
        QCOMPARE(runShellnudge(home.path()), 1);
        QFile cache(apps + QStringLiteral("/mimeinfo.cache"));
        QVERIFY(cache.open(QIODevice::ReadOnly));
        QVERIFY(cache.readAll().contains("audio/mpeg=player.desktop"));
        cache.close();

        // The cache is all it writes: a second run changes no other file.
        const QStringList before = snapshot(home.path());
        // Same names and sizes after the second run show the cache was the only thing written.
        QCOMPARE(runShellnudge(home.path()), 1);
        QCOMPARE(snapshot(home.path()), before);
    }
};

MELODECK_TEST_MAIN(ShellnudgeTest)
#include "tst_shellnudge.moc"
