/*
 * Paints the push button from a style option with its text cleared, so the icon shows while text()
 * still holds the caption.
 */
#include "platform/ui/IconButton.h"
#include <QStyleOptionButton>
#include <QStylePainter>

IconButton::IconButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void IconButton::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
}
