// Search and filtered search over a full playlist against a plain
// upper-case-and-find scan of the same strings.
#include "playlist/core/PlaylistSearch.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>
#include <cstdio>
#include <functional>

namespace {
QStringList makePlaylist(int n)
{
    // The fixed seed gives the same list on every run, so timings compare across builds; the
    // trailing index `i` in each path keeps every entry distinct.
    QRandomGenerator rng(42);
    const QStringList words{"Love", "Night", "Blue", "River", "Fire", "Dream", "Road", "Heart", "Rain", "Gold",
                            "Summer", "Moon", "Dancing", "Shadow", "Light", "Wild", "Home", "Stone"};
    QStringList list;
    list.reserve(n);
    for (int i = 0; i < n; ++i) {
        QString title;
        // Three words, drawn with repeats allowed, from the 18 above, which include River and
        // Fire, so some titles can match the keyword.
        for (int w = 0; w < 3; ++w)
            title += words.at(rng.bounded(words.size())) + QLatin1Char(' ');
        // About 90 characters, as music libraries' paths usually are.
        QString path = QStringLiteral("/home/listener/Music/Artist %1 - Collection/Album_%2 (Deluxe)/%3 - %4%5.mp3")
                           .arg(rng.bounded(400), 3, 10, QLatin1Char('0'))
                           .arg(rng.bounded(40))
                           .arg(rng.bounded(1, 20), 2, 10, QLatin1Char('0'))
                           .arg(title.trimmed())
                           .arg(i);
        list << path;
    }
    return list;
}

// Returns the fastest of `runs` timings in milliseconds, so runs slowed by other load on the
// machine drop out; for example, runs of 3.1, 2.8 and 4.0 ms give 2.8. With zero runs it returns
// 1e30.
double bestOf(int runs, const std::function<void()>& work)
{
    double best = 1e30;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList master = makePlaylist(32767);
    double avg = 0;
    for (const QString& s : master)
        avg += s.size();
    // The list is never empty here (32,767 entries), so the division for the average is sound.
    std::printf("entries: %lld, average length %.1f\n", qlonglong(master.size()), avg / master.size());

    const QString keyword = QStringLiteral("river fire");
    const QString plain = QStringLiteral("RIVER FIRE");
    // Each timed lambda adds its result to this volatile, so the compiler cannot drop the work as
    // unused.
    volatile qsizetype sink = 0;

    // The baseline upper-cases every string and looks for the whole phrase as one substring, which
    // is a case-insensitive scan to compare the lower-case keyword against.
    const double baseline = bestOf(15, [&] {
        qsizetype hits = 0;
        for (const QString& s : master)
            hits += s.toUpper().contains(plain) ? 1 : 0;
        sink = sink + hits;
    });
    // These counts hold whatever the last of the 15 runs found.
    qsizetype hitCount = 0;
    const double search = bestOf(15, [&] {
        const QList<int> hits = PlaylistSearch::findHits(master, keyword);
        hitCount = hits.size();
        sink = sink + hits.size();
    });
    qsizetype rows = 0;
    const double filtered = bestOf(15, [&] {
        const auto f = PlaylistSearch::filter(master, keyword);
        rows = f.rows.size();
        sink = sink + f.rows.size();
    });
    std::printf("hits: %lld (filtered rows %lld)\n", qlonglong(hitCount), qlonglong(rows));
    std::printf("baseline (toUpper + contains): %8.2f ms\n", baseline);
    // A ratio above 1 means the search was slower than the baseline.
    std::printf("search:                        %8.2f ms  ratio %.2fx (goal <= 5x)\n", search, search / baseline);
    std::printf("filtered search:               %8.2f ms  ratio %.2fx (goal <= 5x)\n", filtered, filtered / baseline);
    return 0;
}
