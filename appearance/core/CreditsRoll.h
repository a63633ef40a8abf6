#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

// The Credits window's roll: a fixed table of lines, each ending in a style
// code, taken one after another while the text scrolls up a pixel per tick.
// Every 15th tick the next line is taken, unless a picture is still
// scrolling in; after the last line the roll starts again at the first.
class CreditsRoll {
public:
    static constexpr int kTicksPerLine = 15;

    // The last character of a line says how the rest is shown.
    enum class Code {
        Picture = 8,     // the text names a bitmap ("BITMAP8"), shown instead of text
        Heading = 9,     // Arial 17 px bold, RGB(198,198,198)
        Red = 10,        // Arial 21 px bold italic, RGB(255,0,0)
        Script = 13,     // "KaushanScript-Regular" 23 px thin, RGB(150,90,255)
        Body = 12,       // any other code: Arial 15 px thin, white
    };
    enum class Kind { Gap, Text, Picture };

    struct Style {
        QStringList families;   // the first is the face the table names
        int pixelSize = 15;
        bool bold = false;
        bool italic = false;
        bool thin = false;
        QColor color = Qt::white;
    };
    struct Line {
        Kind kind = Kind::Gap;
        QString text;           // what is shown, or the bitmap's name
        int code = 0;           // the style code as written
        Style style;
    };

    // The 81 lines of the roll, style codes included.
    static const QStringList& table();
    // How one line of the table is shown.
    static Line parse(const QString& raw);
    static Style style(int code);
    // The bitmap number a picture line names ("BITMAP8" -> 8); 0 when none.
    static int bitmapNumber(const QString& name);

    // A picture's height in pixels, or a negative number when it cannot be loaded.
    using PictureHeight = std::function<int(const QString& name)>;

    explicit CreditsRoll(QStringList lines = table());

    struct Tick {
        bool scrolled = false;   // the roll moved up one pixel
        bool tookLine = false;   // `line` is the newly taken line
        int line = -1;
    };
    // One tick of timer 150. A picture that cannot be loaded stops the roll.
    Tick tick(const PictureHeight& pictureHeight);

    bool stopped() const { return m_stopped; }
    int ticks() const { return m_ticks; }
    int currentLine() const { return m_current; }
    bool pictureScrollingIn() const { return m_pictureRowsLeft > 0; }
    const QStringList& lines() const { return m_lines; }

private:
    QStringList m_lines;
    int m_ticks = 0;
    int m_next = 0;
    int m_current = -1;
    int m_pictureRowsLeft = 0;
    bool m_stopped = false;
};
