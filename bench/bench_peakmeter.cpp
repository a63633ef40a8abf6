// The LED peak meter: microseconds to draw one frame into an image, for the
// vertical meter at the player's size and larger and for the horizontal
// layout, against copying one ready-made picture of the same size (the
// floor every frame pays). With --show it also animates in a window, fed a
// moving level, for a look at it.
#include "meters/ui/PeakMeterControl.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QtMath>
#include <cstdio>
#include <functional>

namespace {
using MeterColor::rgb;

void setUpAsPlayer(PeakMeterControl& m)
{
    m.setRangeValue(0, 85, 99);
    m.setBackgroundColor(rgb(50, 50, 50));
    m.setFalloffDelay(2);
    m.setMeterBands(2, 12);
    const MeterColor::Rgb c = rgb(0, 230, 57);
    m.setColors(c, MeterColor::lightenColor(c, 50), MeterColor::lightenColor(c, 75));
    m.showGrid(true);
    m.showFalloff(true);
}

// A level that moves the way music does: a beat with a slower swell.
int levelAt(int frame, int channel)
{
    const double swell = 0.55 + 0.35 * std::sin(frame * 0.05 + channel);
    const double beat = (frame % 9) < 2 ? 1.0 : 0.7;
    return int(99 * swell * beat);
}

// Median microseconds per call over `frames` calls, in batches of 50.
double microsPerFrame(int frames, const std::function<void(int)>& frame)
{
    std::vector<double> batches;
    for (int done = 0; done < frames; done += 50) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 50; ++i)
            frame(done + i);
        batches.push_back(double(t.nsecsElapsed()) / 1e3 / 50);
    }
    std::sort(batches.begin(), batches.end());
    return batches[batches.size() / 2];
}

struct Case {
    const char* name;
    QSize size;
    bool horizontal;
};

void measure(const Case& c)
{
    PeakMeterControl meter;
    meter.resize(c.size);
    setUpAsPlayer(meter);
    meter.setHorizontal(c.horizontal);
    QImage image(c.size, QImage::Format_RGB32);
    meter.render(&image);   // the cached background is drawn here, once

    const double frame = microsPerFrame(4000, [&](int i) {
        const int values[2] = {levelAt(i, 0), levelAt(i, 1)};
        meter.setData(values, 2);
        meter.render(&image);
    });
    const int builds = meter.backgroundBuilds();

    // A change of colour or layout draws the background again: what caching saves.
    int flip = 0;
    const double rebuilt = microsPerFrame(1000, [&](int i) {
        meter.setBackgroundColor(rgb(50 + (++flip & 1), 50, 50));
        const int values[2] = {levelAt(i, 0), levelAt(i, 1)};
        meter.setData(values, 2);
        meter.render(&image);
    });

    QPixmap ready(c.size);
    ready.fill(Qt::darkGray);
    const double floor = microsPerFrame(4000, [&](int) {
        QPainter p(&image);
        p.drawPixmap(0, 0, ready);
    });
    std::printf("%-28s %4dx%-4d frame %7.2f us  (background redrawn each frame: %7.2f us)  "
                "copy of one picture %6.2f us  ratio %5.1f  [background built %d time(s)]\n",
                c.name, c.size.width(), c.size.height(), frame, rebuilt, floor, frame / floor, builds);
}

int show(int seconds)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("LED peak meter"));
    auto* layout = new QHBoxLayout(&window);
    PeakMeterControl* vertical[3];
    for (auto& m : vertical) {
        m = new PeakMeterControl(&window);
        m->setFixedSize(48, 180);
        setUpAsPlayer(*m);
        layout->addWidget(m);
    }
    vertical[1]->showGrid(false);
    vertical[2]->setBackgroundColor(rgb(236, 233, 216));
    vertical[2]->setColors(rgb(0, 255, 0), rgb(255, 255, 0), rgb(255, 0, 0));
    vertical[2]->setRangeValue(60, 80, 99);
    auto* horizontal = new PeakMeterControl(&window);
    horizontal->setFixedSize(240, 40);
    setUpAsPlayer(*horizontal);
    horizontal->setHorizontal(true);
    layout->addWidget(horizontal);
    for (auto* m : {vertical[0], vertical[1], vertical[2], horizontal})
        m->start(55);
    window.show();

    int frame = 0;
    QTimer feed;
    feed.setTimerType(Qt::PreciseTimer);
    QObject::connect(&feed, &QTimer::timeout, [&] {
        ++frame;
        // Silence now and then, so the fall and the markers show.
        const bool silent = (frame / 40) % 3 == 2;
        const int values[2] = {silent ? 0 : levelAt(frame, 0), silent ? 0 : levelAt(frame, 1) * 2 / 3};
        for (auto* m : {vertical[0], vertical[1], vertical[2], horizontal})
            m->setData(values, 2);
    });
    feed.start(110);
    QTimer::singleShot(seconds * 1000, qApp, &QApplication::quit);
    return qApp->exec();
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--show") == 0)
        return show(argc > 2 ? QByteArray(argv[2]).toInt() : 30);
    for (const Case& c : {Case{"vertical, player size", QSize(24, 90), false},
                          Case{"vertical, four times larger", QSize(48, 180), false},
                          Case{"horizontal", QSize(240, 40), true}})
        measure(c);
    return 0;
}
