// Opening and saving a full playlist (32,767 entries of about 90 characters)
// through the main window's commands, against a baseline that only reads the
// file and splits it into lines (or only writes the same bytes), in the same
// process. Prints the ratios and the memory a loaded playlist adds.
#include "app/ui/MainWindow.h"
#include "platform/ui/ScriptedPrompts.h"
#include "playlist/ui/PlaylistCommands.h"
#include "playlist/core/PlaylistFile.h"
#include "playlist/core/PlaylistModel.h"
#include "playlist/ui/PlaylistPart.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

QStringList entries(int count)
{
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("C:\\Users\\Someone\\Music\\Some Artist Name\\Some Album Title (%1)\\%2 - Song Title Here.mp3")
                   .arg(i / 12)
                   .arg(i % 12 + 1, 2, 10, QLatin1Char('0'));
    return out;
}

long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Runs the work and its baseline in turns, so both see the same machine
// load; returns the medians in milliseconds.
std::pair<double, double> medianMs(int runs, const std::function<void()>& work, const std::function<void()>& baseline)
{
    std::vector<double> w, b;
    auto time = [](const std::function<void()>& f) {
        QElapsedTimer t;
        t.start();
        f();
        return t.nsecsElapsed() / 1e6;
    };
    for (int i = 0; i < runs; ++i) {
        b.push_back(time(baseline));
        w.push_back(time(work));
    }
    std::sort(w.begin(), w.end());
    std::sort(b.begin(), b.end());
    return {w[w.size() / 2], b[b.size() / 2]};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings and recent lists of the run stay out of the user's own.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/.local/share")));
    QApplication app(argc, argv);
    ScriptedPrompts prompts;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.txt"));
    const QStringList list = entries(PlaylistFile::EntryLimit);
    if (!PlaylistFile::write(path, list).ok()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    const int runs = 9;

    MainWindow dlg(QString(), false);
    dlg.onInitDialog();
    QApplication::processEvents();
    PlaylistCommands& commands = dlg.playlist().commands();
    const QAbstractItemModel* rows = dlg.control<QListView>(1001)->model();

    // The file is read on a worker; a load ends when its list is applied.
    auto openAndWait = [&] {
        QEventLoop loop;
        QObject::connect(&commands, &PlaylistCommands::loadFinished, &loop, &QEventLoop::quit);
        dlg.settings().lastPlaylist = path;
        commands.open(PlaylistCommands::OpenMode::Startup);   // no dialog, no questions
        loop.exec();
    };

    // --- memory: the first load into an empty window
    const long before = rssKb();
    openAndWait();
    QApplication::processEvents();
    const long after = rssKb();
    if (rows->rowCount() != PlaylistFile::EntryLimit) {
        std::fprintf(stderr, "loaded %d rows\n", rows->rowCount());
        return 1;
    }

    // --- opening
    qsizetype baselineLines = 0;
    const auto [readWork, readBase] = medianMs(
        runs,
        [&] {
            openAndWait();
            if (rows->rowCount() != PlaylistFile::EntryLimit)
                std::abort();
        },
        [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            baselineLines = lines.size();
        });

    // --- saving: Save answered Yes, until the worker's file is in place
    const QString outBase = dir.filePath(QStringLiteral("baseline.txt"));
    const QString outWriter = dir.filePath(QStringLiteral("writer.txt"));
    auto plainWrite = [&] {
        QByteArray bytes;
        for (const QString& e : list) {
            bytes += e.toUtf8();
            bytes += "\r\n";
        }
        QFile f(outBase);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    };
    dlg.settings().saveReminders = 1;
    bool saved = true;
    QObject::connect(&commands, &PlaylistCommands::saveFinished, [&](bool ok) { saved = saved && ok; });
    const auto [writeWork, writeBase] = medianMs(
        runs,
        [&] {
            prompts.answers.enqueue(Prompts::Answer::Yes);
            commands.save();
            commands.waitForSave();
        },
        plainWrite);
    const auto [writerAlone, writeBase2] = medianMs(
        runs, [&] { PlaylistFile::write(outWriter, list); }, plainWrite);
    if (!saved || QFile(path).size() != QFile(outBase).size() + 3 + PlaylistFile::header().size() + 2) {
        std::fprintf(stderr, "save went wrong\n");
        return 1;
    }

    std::printf("entries: %d (%lld bytes), baseline lines: %lld\n", PlaylistFile::EntryLimit,
                static_cast<long long>(QFile(path).size()), static_cast<long long>(baselineLines));
    std::printf("open:  %.2f ms vs read+split %.2f ms  ratio %.2f (goal <= 3)\n", readWork, readBase, readWork / readBase);
    std::printf("save:  %.2f ms vs plain write %.2f ms  ratio %.2f\n", writeWork, writeBase, writeWork / writeBase);
    std::printf("  (the writer alone, temporary file and rename: %.2f ms vs %.2f ms  ratio %.2f)\n", writerAlone,
                writeBase2, writerAlone / writeBase2);
    std::printf("memory growth of a loaded playlist: %ld KB (file %lld KB)\n", after - before,
                static_cast<long long>(QFile(path).size() / 1024));
    return 0;
}
