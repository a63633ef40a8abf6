// Adding a folder tree (the add-folder walk, the accepted-file and duplicate
// rules, the rows appended to the playlist) against a plain readdir walk of
// the same tree in the same process. The add-folder walk enters only folders
// whose names match one of its patterns, so every folder of the tree is
// named like "Album 0012.mp3". Times are the thread's CPU time, medians of
// interleaved runs after a warming run.
#include "BenchSupport.h"
#include "BenchTree.h"
#include "playlist/core/AddBatch.h"
#include "playlist/core/AddFiles.h"
#include "playlist/core/PlaylistModel.h"
#include <QCoreApplication>
#include <QTemporaryDir>

namespace {
struct Measure {
    double plainMs = 0;
    double addMs = 0;
    int added = 0;
    long entries = 0;
};

Measure measure(const QString& root, int runs)
{
    std::vector<double> plain, add;
    Measure m;
    QByteArray native = QFile::encodeName(root);
    for (int run = -1; run < runs; ++run) {   // run -1 warms the caches
        double t = BenchTree::threadCpuMs();
        m.entries = BenchTree::plainWalk(native);
        const double p = BenchTree::threadCpuMs() - t;

        t = BenchTree::threadCpuMs();
        PlaylistModel model;
        AddBatch batch(model.rows());
        AddFiles::addFolder(root, batch, {});
        model.appendMaster(batch.added());
        const double a = BenchTree::threadCpuMs() - t;
        m.added = model.rowCount();
        if (run >= 0) {
            plain.push_back(p);
            add.push_back(a);
        }
    }
    m.plainMs = BenchSupport::median(plain);
    m.addMs = BenchSupport::median(add);
    return m;
}

int makeTree(const QString& root, int files)
{
    static const char* exts[] = {".mp3", ".MP3", ".wma", ".wav", ".mp2"};
    return BenchTree::makeTree(
        QFile::encodeName(root), files, 20, 30,
        [](int folder) { return QByteArray("Album ") + QByteArray::number(folder).rightJustified(4, '0') + ".mp3"; },
        [](int folder, int i) {
            return QByteArray::number(i).rightJustified(2, '0') + " - Artist " + QByteArray::number(folder % 97)
                   + " - A Song Title Of Some Length" + exts[(folder + i) % 5];
        });
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch(BenchTree::scratchBase() + QStringLiteral("/melodeck-treeadd-XXXXXX"));
    if (!scratch.isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        return 1;
    }
    std::printf("tmpfs scratch: %s; every folder is named \"Album NNNN.mp3\" so the add-folder walk enters it\n",
                qPrintable(scratch.path()));

    const QString big = scratch.filePath(QStringLiteral("tree30000"));
    if (makeTree(big, 30000) != 30000) {
        std::fprintf(stderr, "cannot make the tree\n");
        return 1;
    }
    const Measure m = measure(big, 7);
    std::printf("30,000 files in 1,500 folders: %ld entries, %d rows added\n", m.entries, m.added);
    std::printf("  plain readdir walk: %8.2f ms\n", m.plainMs);
    std::printf("  add folder:         %8.2f ms  ratio %.2fx (goal <= 1.5x)\n", m.addMs, m.addMs / m.plainMs);
    BenchTree::removeTree(big);

    std::printf("per file, towards the list limit:\n");
    for (int files : {8192, 16384, 32767}) {
        const QString root = scratch.filePath(QStringLiteral("tree%1").arg(files));
        if (makeTree(root, files) != files)
            return 1;
        const Measure s = measure(root, 5);
        std::printf("  %5d files: plain %.3f us/file, add folder %.3f us/file (ratio %.2fx), %d added\n", files,
                    s.plainMs * 1000 / files, s.addMs * 1000 / files, s.addMs / s.plainMs, s.added);
        BenchTree::removeTree(root);
    }
    return 0;
}
