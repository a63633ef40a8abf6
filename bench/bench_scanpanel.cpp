// The editor's scan panel while it scans a large tree (100,000 files in
// 5,000 folders, 75% wanted; the scan stops at the list box limit):
// (a) the longest gap of the GUI thread's event loop during a whole re-scan
//     (walk and merge), against the same loop idle. Goal: <= 16 ms.
// (b) the time from a click on "Click to Cancel Scan" to the end of the
//     scan, while the walk runs. Goal: <= 100 ms.
#include "BenchSupport.h"
#include "EventLoopGap.h"
#include "tests/support/ScanPanelStandIn.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <fcntl.h>
#include <unistd.h>

using namespace BenchSupport;

namespace {

void makeTree(const QString& root)
{
    for (int f = 0; f < 5000; ++f) {
        const QString folder = root + QStringLiteral("/a%1/f%2").arg(f / 100).arg(f);
        QDir().mkpath(folder);
        const QByteArray base = QFile::encodeName(folder);
        for (int i = 0; i < 20; ++i) {
            const QByteArray name = base + (i < 15 ? QByteArray("/song%1.mp3") : QByteArray("/note%1.txt")).replace("%1", QByteArray::number(i));
            const int fd = ::open(name.constData(), O_CREAT | O_WRONLY, 0644);
            if (fd >= 0)
                ::close(fd);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir(QFileInfo::exists("/dev/shm") ? QStringLiteral("/dev/shm/bench_scanpanel-XXXXXX") : QString());
    const QString root = dir.path() + "/music";
    makeTree(root);

    Settings start;
    start.searchFolder = root;
    start.searchPaths = {root};
    start.saveReminders = 0;
    TestSupport::ScanPanelStandIn s(start);
    bool finished = false;
    bool cancelled = false;
    QObject::connect(s.panel.get(), &ScanPanel::scanFinished, [&](bool c) {
        finished = true;
        cancelled = c;
    });

    longestGap([] { return false; }, 500);   // the window's first showing
    const double idle = longestGap([] { return false; }, 1000);
    std::vector<double> gaps, walls;
    for (int run = 0; run < 3; ++run) {
        finished = false;
        QElapsedTimer wall;
        wall.start();
        s.c.rescan->click();
        gaps.push_back(longestGap([&] { return finished; }, 60000));
        walls.push_back(wall.elapsed());
        longestGap([] { return false; }, 200);
    }
    std::printf("scan panel, re-scan of 100,000 files in 5,000 folders (stops at %d rows)\n", s.list.rowCount());
    std::printf("  idle loop: %.1f ms longest gap\n", idle);
    std::printf("  scanning:  %.1f ms longest gap (median of 3; goal <= 16 ms), %.1fx idle; scan %.0f ms\n",
                median(gaps), median(gaps) / std::max(idle, 0.001), median(walls));

    std::vector<double> latencies;
    for (int run = 0; run < 5; ++run) {
        finished = false;
        s.c.rescan->click();
        longestGap([] { return false; }, 30);   // the walk is under way
        QElapsedTimer clock;
        clock.start();
        s.c.rescan->click();   // "Click to Cancel Scan"
        longestGap([&] { return finished; }, 10000);
        if (cancelled)
            latencies.push_back(clock.nsecsElapsed() / 1e6);
        longestGap([] { return false; }, 1700);   // the count text after the cancel
    }
    std::printf("  cancel to the end of the scan: %.1f ms (median of %zu; goal <= 100 ms)\n", median(latencies),
                latencies.size());
    return 0;
}
