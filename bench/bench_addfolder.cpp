// Adding a folder of 20,000 files (walk, accepted-file rule, duplicate check)
// against `find DIR -maxdepth 1 -type f` over the same folder.
#include "playlist/core/AddBatch.h"
#include "playlist/core/AddFiles.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // The seven extensions repeat by i % 7, so index 5 (.m4a) and index 6 (.txt) each cover 2,857
    // of the 20,000 files, and the last printed line expects neither kind to be added.
    const char* exts[] = {".mp3", ".MP3", ".wma", ".wav", ".mp2", ".m4a", ".txt"};
    const int count = 20000;
    for (int i = 0; i < count; ++i) {
        // Each name pads i % 30 to two digits; i = 37 gives "07 - Artist Name - Song Title Number
        // 37.wma".
        QFile f(dir.filePath(QStringLiteral("%1 - Artist Name - Song Title Number %2%3")
                                 .arg(i % 30, 2, 10, QLatin1Char('0'))
                                 .arg(i)
                                 .arg(QLatin1String(exts[i % 7]))));
        // Opening write-only creates the empty file, and the QFile closes it when it goes out of
        // scope at the end of each pass.
        if (!f.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot create the test folder\n");
            return 1;
        }
    }

    // Both timings start huge so the first run replaces them, and each side then keeps its fastest
    // of the seven runs.
    double base = 1e30;
    double ours = 1e30;
    qsizetype found = 0;
    qsizetype added = 0;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer t;
        t.start();
        QProcess find;
        find.start(QStringLiteral("find"), {dir.path(), QStringLiteral("-maxdepth"), QStringLiteral("1"),
                                           QStringLiteral("-type"), QStringLiteral("f")});
        // A timeout of -1 waits as long as find takes, so the baseline includes starting the
        // process.
        find.waitForFinished(-1);
        const QByteArray out = find.readAllStandardOutput();
        base = std::min(base, t.nsecsElapsed() / 1e6);
        // find prints one path per line, so the newline count is the number of files it found.
        found = out.count('\n');

        t.restart();
        // A new batch is made each run, so the addedCount printed comes from the last single pass
        // over the folder.
        AddBatch batch({});
        AddFiles::addFolder(dir.path(), batch, {});
        ours = std::min(ours, t.nsecsElapsed() / 1e6);
        added = batch.addedCount();
    }
    std::printf("files: %lld found by find, %lld added (M4A off, text files skipped)\n", qlonglong(found),
                qlonglong(added));
    std::printf("baseline find -maxdepth 1 -type f: %8.2f ms\n", base);
    std::printf("add folder:                        %8.2f ms  ratio %.2fx (goal <= 2x)\n", ours, ours / base);
    return 0;
}
