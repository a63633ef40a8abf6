// Sort and remove duplicates of a full playlist against std::sort of the same
// paths as std::string with byte comparison.
#include "playlist/core/PlaylistSort.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {
// Builds `n` playlist paths from the fixed seed 7, so every run sorts the same list. All paths
// share a long folder prefix, so comparisons must scan far before they differ.
QStringList makePlaylist(int n)
{
    QRandomGenerator rng(7);
    const QStringList words{"Love", "night", "Blue", "river", "Fire", "dream", "Road", "heart", "Rain", "gold"};
    QStringList list;
    list.reserve(n);
    for (int i = 0; i < n; ++i) {
        // One entry in fifty repeats an earlier one, as a merged playlist would.
        if (i > 0 && rng.bounded(50) == 0) {
            // bounded(i) picks an index in [0, i), so the repeat always copies an entry already in
            // the list.
            list << list.at(rng.bounded(i));
            continue;
        }
        // bounded(1, 20) gives a track number from 1 to 19, padded to two digits, so 7 becomes
        // "07".
        list << QStringLiteral("/home/listener/Music/Artist %1 - Collection/Album %2 (Deluxe Edition)/%3 %4 %5 - %6.mp3")
                    .arg(rng.bounded(300))
                    .arg(rng.bounded(30))
                    .arg(rng.bounded(1, 20), 2, 10, QLatin1Char('0'))
                    .arg(words.at(rng.bounded(words.size())))
                    .arg(words.at(rng.bounded(words.size())))
                    .arg(rng.bounded(100000));
    }
    return list;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList master = makePlaylist(32767);
    std::vector<std::string> bytes;
    for (const QString& s : master)
        bytes.push_back(s.toStdString());

    double base = 1e30;
    double ours = 1e30;
    int removed = 0;
    for (int run = 0; run < 9; ++run) {
        // std::sort works in place, so each run sorts a fresh copy, and the copy is made before
        // the timer starts.
        std::vector<std::string> copy = bytes;
        QElapsedTimer t;
        t.start();
        std::sort(copy.begin(), copy.end());
        base = std::min(base, t.nsecsElapsed() / 1e6);

        QStringList list = master;
        // Makes the copy-on-write copy here, outside the timed part, so copying the list isn't
        // counted in the sort's time.
        list.detach();
        t.restart();
        const PlaylistSort::Result r = PlaylistSort::run(PlaylistSort::View::Playlist, std::move(list));
        ours = std::min(ours, t.nsecsElapsed() / 1e6);
        removed = r.removed;
    }
    std::printf("entries: %lld, duplicates removed: %d\n", qlonglong(master.size()), removed);
    std::printf("baseline std::sort of std::string: %8.2f ms\n", base);
    std::printf("sort and remove duplicates:        %8.2f ms  ratio %.2fx (goal <= 3x)\n", ours, ours / base);
    return 0;
}
