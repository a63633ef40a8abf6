/*
 * Shows a song's information text in a message box with an icon drawn here for each file type: a
 * page with a note and, for the ids in the table, a coloured band with the type's label. When the
 * installed prompts are not the Qt ones, the text goes to them with the standard information icon
 * instead.
 */
#include "tags/ui/FileInformationBox.h"
#include "platform/ui/Prompts.h"
#include "tags/core/TagReader.h"
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>

namespace FileInformationBox {

// An id missing from the table keeps the grey colour and no label, giving a plain note page.
QIcon icon(int id)
{
    static const struct { int id; const char* label; QRgb colour; } kinds[] = {
        {270, "MP3", qRgb(40, 120, 220)}, {271, "MP2", qRgb(40, 160, 160)}, {272, "WMA", qRgb(220, 120, 30)},
        {273, "M4A", qRgb(150, 70, 200)}, {274, "WAV", qRgb(60, 160, 60)},
    };
    QString label;
    QColor colour(110, 110, 110);
    for (const auto& k : kinds) {
        if (k.id == id) {
            label = QString::fromLatin1(k.label);
            colour = QColor(k.colour);
        }
    }
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath page;
    // The page spans 36x44 from (6,2) on the 48x48 transparent pixmap; the label band covers its
    // bottom 13 pixels, from y 31.
    page.addRoundedRect(QRectF(6, 2, 36, 44), 4, 4);
    p.fillPath(page, QColor(250, 250, 250));
    p.setPen(QPen(colour.darker(130), 1.5));
    p.drawPath(page);
    // A note.
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(14, 19, 9, 7));
    p.drawRect(QRectF(21, 7, 2, 16));
    p.drawRect(QRectF(21, 7, 8, 2.5));
    if (!label.isEmpty()) {
        p.fillRect(QRectF(6, 31, 36, 13), colour);
        QFont f = p.font();
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(6, 31, 36, 13), Qt::AlignCenter, label);
    }
    return QIcon(pixmap);
}

void show(QWidget* owner, const QString& songPath, const QString& text)
{
    // The icon id is read from the song path before the branch, though only the Qt box uses it.
    const int iconId = TagReader::informationIconId(songPath);
    // The per-type icon is ours: the prompt interface knows only standard
    // icons, so the real box is made here and a test's prompts get the text.
    if (!dynamic_cast<QtPrompts*>(&Prompts::instance())) {
        Prompts::instance().message(owner, TagReader::informationCaption(), text, Prompts::Buttons::Ok,
                                    Prompts::Icon::Information);
        return;
    }
    // The box stays on top of other windows, and exec blocks until OK is pressed.
    QMessageBox box(owner);
    box.setWindowTitle(TagReader::informationCaption());
    box.setText(text);
    box.setIconPixmap(icon(iconId).pixmap(48, 48));
    box.setStandardButtons(QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

} // namespace FileInformationBox
