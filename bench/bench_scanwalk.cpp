// The scanner: its walk of 100,000 files in 5,000 folders (three in four
// wanted) against a plain readdir walk of the same tree, the memory the walk
// takes, and the add-mode merge of 32,767 found paths into an editor list of
// 32,767 rows against the walk that found them. Times are the thread's CPU
// time, medians of interleaved runs after a warming run.
#include "BenchSupport.h"
#include "BenchTree.h"
#include "editor/core/ScanMerge.h"
#include "editor/core/ScanWalk.h"
#include <QCoreApplication>
#include <QDirIterator>
#include <QTemporaryDir>

namespace {
const char* const kExts[] = {".mp3", ".MP3", ".wma", ".jpg", ".wav", ".mp2", ".txt", ".Mp3"};   // 6 of 8 wanted

int makeTree(const QString& root, int files)
{
    return BenchTree::makeTree(
        QFile::encodeName(root), files, 20, 50,
        [](int folder) { return QByteArray("Folder ") + QByteArray::number(folder).rightJustified(4, '0'); },
        [](int folder, int i) {
            return QByteArray::number(i).rightJustified(2, '0') + " - Artist " + QByteArray::number(folder % 97)
                   + " - A Song Title Of Some Length" + kExts[(folder + i) % 8];
        });
}

QStringList topFolders(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext())
        out << it.next();
    return out;
}

// The whole tree: one walk per top folder (each stays under the found
// limit), as a re-scan of that many search paths would, each with its list.
int walkWhole(const QStringList& tops, std::vector<QStringList>& lists)
{
    int found = 0;
    lists.assign(size_t(tops.size()), {});
    for (qsizetype i = 0; i < tops.size(); ++i) {
        ScanWalk walk(MediaKinds{}, nullptr, {});
        walk.walk(tops.at(i), lists[size_t(i)], 0);
        found += int(lists[size_t(i)].size());
    }
    return found;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch(BenchTree::scratchBase() + QStringLiteral("/melodeck-scanwalk-XXXXXX"));
    if (!scratch.isValid())
        return 1;
    const QString root = scratch.filePath(QStringLiteral("tree"));
    if (makeTree(root, 100000) != 100000) {
        std::fprintf(stderr, "cannot make the tree\n");
        return 1;
    }
    const QStringList tops = topFolders(root);
    QByteArray native = QFile::encodeName(root);

    // Memory: one real scan of the whole tree (it stops at 32,767 found).
    const long rssBefore = BenchTree::peakRssKiB();
    QStringList scanFound;
    ScanWalk scan(MediaKinds{}, nullptr, {});
    scan.walk(root, scanFound, 0);
    const long rssAfter = BenchTree::peakRssKiB();

    std::vector<double> plain, ours;
    long entries = 0;
    int found = 0;
    for (int run = -1; run < 7; ++run) {
        double t = BenchTree::threadCpuMs();
        entries = BenchTree::plainWalk(native);
        const double p = BenchTree::threadCpuMs() - t;
        std::vector<QStringList> lists;
        t = BenchTree::threadCpuMs();
        found = walkWhole(tops, lists);
        const double o = BenchTree::threadCpuMs() - t;
        if (run >= 0) {
            plain.push_back(p);
            ours.push_back(o);
        }
    }
    const double p = BenchSupport::median(plain), o = BenchSupport::median(ours);
    std::printf("walk of 100,000 files in 5,000 folders (%ld entries, %d wanted):\n", entries, found);
    std::printf("  plain readdir walk: %8.2f ms\n", p);
    std::printf("  scanner walk:       %8.2f ms  ratio %.2fx (goal <= 1.3x)\n", o, o / p);
    std::printf("  one scan of the tree stops at %lld found; peak RSS grew by %ld KiB\n",
                qlonglong(scanFound.size()), rssAfter - rssBefore);

    // Merge: the 32,767 found of that scan into an editor list of 32,767
    // rows, every found path already listed in other letter case (the list
    // is full: every entry is looked up and none taken); and (b) into a list
    // of the first 16,384 found in other case, so 16,383 are new and each of
    // their files is checked.
    QStringList sameUpper, halfList;
    for (const QString& path : std::as_const(scanFound))
        sameUpper << path.toUpper();
    halfList = sameUpper.mid(0, ScanMerge::kListLimit / 2 + 1);
    std::vector<double> walkTimes, mergeFull, mergeHalf;
    int addedHalf = 0;
    for (int run = -1; run < 7; ++run) {
        double t = BenchTree::threadCpuMs();
        QStringList again;
        ScanWalk walk(MediaKinds{}, nullptr, {});
        walk.walk(root, again, 0);
        const double w = BenchTree::threadCpuMs() - t;
        t = BenchTree::threadCpuMs();
        const auto full = ScanMerge::merge(again, sameUpper, ScanMerge::Mode::Add, nullptr);
        const double f = BenchTree::threadCpuMs() - t;
        t = BenchTree::threadCpuMs();
        const auto half = ScanMerge::merge(again, halfList, ScanMerge::Mode::Add, nullptr);
        const double h = BenchTree::threadCpuMs() - t;
        addedHalf = half.added;
        if (run >= 0 && full.added == 0) {
            walkTimes.push_back(w);
            mergeFull.push_back(f);
            mergeHalf.push_back(h);
        }
    }
    const double w = BenchSupport::median(walkTimes);
    std::printf("merge of %lld found into an editor list of 32,767 (add mode):\n", qlonglong(scanFound.size()));
    std::printf("  the walk that found them: %8.2f ms\n", w);
    std::printf("  (a) all listed in other case: %8.2f ms  ratio %.2fx (goal <= 2x)\n", BenchSupport::median(mergeFull),
                BenchSupport::median(mergeFull) / w);
    std::printf("  (b) into 16,384, %d added:   %8.2f ms  ratio %.2fx (goal <= 2x)\n", addedHalf,
                BenchSupport::median(mergeHalf), BenchSupport::median(mergeHalf) / w);
    return 0;
}
