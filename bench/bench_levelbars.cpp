// One frame of the large level bars in each drawing style, painted into an
// image the size of the main window's bar, with the level moving every
// frame as it does while music plays; then the same frame repeated (what a
// held level costs). Reported in microseconds per frame and as a ratio to
// filling the image once with a solid colour (the least a frame can cost).
// With `--pictures DIR` it also saves a picture of each style (both bars at
// a few levels, enlarged) into DIR, to look at.
#include "meters/core/LevelBarFrame.h"
#include "meters/core/PausedPulse.h"
#include "meters/ui/LevelBarPainter.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr int kFrames = 4000;
constexpr int kRounds = 5;
const QSize kBar(308, 18);   // 205×11 dialog units at the usual font

struct Case {
    const char* file;   // the picture's name
    const char* name;
    std::function<void(LevelBarStyle&)> setUp;
};

// Microseconds per frame, the best of kRounds.
double timeFrames(const std::function<void(QPainter&, int)>& frame)
{
    QImage image(kBar, QImage::Format_RGB32);
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        QPainter painter(&image);
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kFrames; ++i)
            frame(painter, i);
        best = std::min(best, t.nsecsElapsed() / 1e3 / kFrames);
    }
    return best;
}

float levelAt(int i) { return float(0.5 + 0.45 * std::sin(i * 0.37)); }

// Left and right bar at each level, one pair under the other, enlarged 3×.
void savePicture(const QString& path, LevelBarInputs in)
{
    const std::vector<float> levels{0.0f, 0.3f, 0.6f, 1.0f};
    const int gap = 4;
    QImage sheet(kBar.width(), int(levels.size()) * (2 * kBar.height() + gap), QImage::Format_RGB32);
    sheet.fill(QColor(120, 120, 120));
    QPainter out(&sheet);
    int y = 0;
    for (float level : levels) {
        in.levelLeft = level;
        in.levelRight = level * 0.8f;
        for (bool right : {false, true}) {
            QImage bar(kBar, QImage::Format_RGB32);
            QPainter p(&bar);
            LevelBarPainter painter;
            painter.paint(p, LevelBarFrame::plan(in, right, right ? in.levelRight : in.levelLeft, kBar));
            p.end();
            out.drawImage(0, y, bar);
            y += kBar.height();
        }
        y += gap;
    }
    out.end();
    sheet.scaled(sheet.size() * 3).save(path);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);   // fonts for the letters
    const QStringList args = app.arguments();
    const int at = int(args.indexOf(QStringLiteral("--pictures")));
    const QString pictures = at > 0 && at + 1 < args.size() ? args.at(at + 1) : QString();

    const double floor = timeFrames([](QPainter& p, int i) { p.fillRect(QRect(QPoint(), kBar), QColor(40, 40, i & 0xFF)); });

    const std::vector<Case> cases{
        {"default", "default (rounded gradient, ambient, letters)", [](LevelBarStyle&) {}},
        {"solid", "solid, plain panel", [](LevelBarStyle& s) { s.gradientFill = s.gradientBackground = s.ambientBackground = s.rounded = false; }},
        {"gradient", "gradient, shaded background", [](LevelBarStyle& s) { s.rounded = s.ambientBackground = false; }},
        {"rounded", "rounded solid", [](LevelBarStyle& s) { s.gradientFill = false; }},
        {"hollow", "hollow rounded", [](LevelBarStyle& s) { s.hollowRounded = true; }},
        {"blended", "blended", [](LevelBarStyle& s) { s.blended = true; s.rounded = false; }},
        {"blended-rounded", "blended rounded", [](LevelBarStyle& s) { s.blended = true; }},
        {"grey", "grayscale gradient", [](LevelBarStyle& s) { s.grayScale = true; }},
        {"chrome", "chrome neon", [](LevelBarStyle& s) { s.chromeNeon = true; }},
        {"single", "single bar", [](LevelBarStyle& s) { s.dual = false; }},
        {"vertical", "vertical filling", [](LevelBarStyle& s) { s.peakDirection = 0; }},
        {"ambient-only", "ambient background only", [](LevelBarStyle& s) { s.ambientWithVertical = true; }},
    };

    std::printf("one bar %dx%d, %d frames x %d rounds, best round\n", kBar.width(), kBar.height(), kFrames, kRounds);
    std::printf("floor (one solid fill of the image): %.2f us/frame\n\n", floor);
    std::printf("%-46s %12s %8s %12s %8s\n", "style", "moving us", "ratio", "held us", "ratio");
    for (const Case& c : cases) {
        LevelBarInputs in;
        c.setUp(in.style);
        in.channelCount = 2;
        in.songPlaying = true;
        in.pulseColor = MeterColor::rgb(0, 230, 57);
        in.meterColor = in.style.grayScale ? LevelBarFrame::kGrey : in.pulseColor;
        in.playlistTextColor = MeterColor::rgb(200, 200, 250);
        if (!pictures.isEmpty())
            savePicture(QStringLiteral("%1/%2.png").arg(pictures, QString::fromLatin1(c.file)), in);
        LevelBarPainter painter;
        // Moving: the level (and with it the ambient background) changes every frame.
        const double moving = timeFrames([&](QPainter& p, int i) {
            in.levelLeft = in.levelRight = levelAt(i);
            painter.paint(p, LevelBarFrame::plan(in, false, in.levelLeft, kBar));
        });
        in.levelLeft = in.levelRight = 0.6f;
        const LevelBarPlan held = LevelBarFrame::plan(in, false, 0.6f, kBar);
        const double still = timeFrames([&](QPainter& p, int) { painter.paint(p, held); });
        std::printf("%-46s %12.2f %7.1fx %12.2f %7.1fx\n", c.name, moving, moving / floor, still, still / floor);
    }

    LevelBarInputs in;
    in.pulseColor = MeterColor::rgb(0, 230, 57);
    PausedPulse pulse;
    LevelBarPainter painter;
    const double paused = timeFrames([&](QPainter& p, int) {
        if (pulse.step())
            painter.paint(p, LevelBarFrame::pausedPlan(pulse.color(in), kBar));
    });
    std::printf("%-46s %12.2f %7.1fx\n", "paused pulse", paused, paused / floor);
    if (!pictures.isEmpty()) {
        QImage sheet(kBar.width(), 5 * kBar.height(), QImage::Format_RGB32);
        QPainter out(&sheet);
        pulse.reset();
        // Five steps of the pulse, 24 ticks apart.
        for (int tick = 0, row = 0; row < 5; ++tick) {
            if (!pulse.step() || tick % 24 != 0)
                continue;
            painter.paint(out, LevelBarFrame::pausedPlan(pulse.color(in), kBar));
            out.translate(0, kBar.height());
            ++row;
        }
        out.end();
        sheet.scaled(sheet.size() * 3).save(pictures + QStringLiteral("/paused.png"));
    }
    return 0;
}
