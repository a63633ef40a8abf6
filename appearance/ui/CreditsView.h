#pragma once
#include "appearance/core/CreditsRoll.h"
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QWidget>
#include <functional>

// Text area 1016 of the Credits window: the roll on black. Each tick the
// area scrolls up a pixel and only the strip that comes in is drawn; a line
// starts just below the bottom edge when the roll takes it, so a picture
// shows one more row per tick.
class CreditsView : public QWidget {
    Q_OBJECT
public:
    // A picture line's bitmap by name; a null pixmap when it cannot be loaded.
    using PictureSource = std::function<QPixmap(const QString& name)>;
    // The program's bitmaps: "BITMAP8" is bitmap 8.
    static QPixmap programPicture(const QString& name);

    explicit CreditsView(QStringList lines = CreditsRoll::table(), PictureSource pictures = programPicture,
                         QWidget* parent = nullptr);

    // One tick of the roll; false once the roll has stopped.
    bool advance();
    const CreditsRoll& roll() const { return m_roll; }
    // The lines on the area now, from the top, with their top edges.
    struct Shown {
        int line;
        int top;
    };
    QList<Shown> shownLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Placed {
        int index;
        CreditsRoll::Line line;
        int takenAt;            // the roll's tick count when it was taken
        int height;
    };
    QPixmap picture(const QString& name);
    int topOf(const Placed& placed) const;

    CreditsRoll m_roll;
    PictureSource m_source;
    QHash<QString, QPixmap> m_pictures;   // each loaded once
    QList<Placed> m_placed;
};
