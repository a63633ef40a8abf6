// Opening and saving a full playlist (32,767 entries of about 90 characters)
// against a baseline that only reads the file and splits it into lines (or
// only writes the same bytes), in the same process. Prints the ratios and
// the memory a loaded playlist adds.
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistListModel.h"
#include "playlist/PlaylistModel.h"
#include <QApplication>
#include <QElapsedTimer>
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

// Median of several runs, in milliseconds.
double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.txt"));
    const QStringList list = entries(PlaylistFile::EntryLimit);
    if (!PlaylistFile::write(path, list).ok()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    const int runs = 9;

    // --- opening
    qsizetype baselineLines = 0;
    const double readBase = medianMs(runs, [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        baselineLines = lines.size();
    });

    PlaylistModel model;
    PlaylistListModel listModel(&model);
    QListView view;
    view.setUniformItemSizes(true);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setModel(&listModel);
    view.resize(600, 300);
    view.show();
    QApplication::processEvents();

    int dispatches = 0;
    const double readWork = medianMs(runs, [&] {
        model.clearMaster();
        auto options = PlaylistFile::Options::forPlayer(false, false);
        options.counted = [](int) {};
        options.step = [](int) {};
        options.refresh = [&](const QStringList&) {
            ++dispatches;
            QApplication::processEvents();   // the window stays responsive
        };
        const PlaylistFile::Result r = PlaylistFile::read(path, options);
        model.setMaster(r.entries);
        view.scrollTo(listModel.index(0));
        QApplication::processEvents();
        if (listModel.rowCount() != PlaylistFile::EntryLimit)
            std::abort();
    });

    model.clearMaster();
    QApplication::processEvents();
    const long before = rssKb();
    {
        const PlaylistFile::Result r = PlaylistFile::read(path, PlaylistFile::Options::forPlayer(false, false));
        model.setMaster(r.entries);
    }
    QApplication::processEvents();
    const long after = rssKb();

    // --- saving
    const QString out = dir.filePath(QStringLiteral("saved.txt"));
    const QString outBase = dir.filePath(QStringLiteral("baseline.txt"));
    const double writeBase = medianMs(runs, [&] {
        QByteArray bytes;
        for (const QString& e : list) {
            bytes += e.toUtf8();
            bytes += "\r\n";
        }
        QFile f(outBase);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    });
    const double writeWork = medianMs(runs, [&] {
        const QStringList copy = model.master();   // the save worker's copy
        if (!PlaylistFile::write(out, copy, [](int) {}).ok())
            std::abort();
    });

    std::printf("entries: %d (%lld bytes), baseline lines: %lld, dispatches per open: %d\n", PlaylistFile::EntryLimit,
                static_cast<long long>(QFile(path).size()), static_cast<long long>(baselineLines), dispatches / runs);
    std::printf("open:  %.2f ms vs read+split %.2f ms  ratio %.2f (goal <= 3)\n", readWork, readBase, readWork / readBase);
    std::printf("save:  %.2f ms vs plain write %.2f ms  ratio %.2f\n", writeWork, writeBase, writeWork / writeBase);
    std::printf("memory growth of a loaded playlist: %ld KB\n", after - before);
    return 0;
}
