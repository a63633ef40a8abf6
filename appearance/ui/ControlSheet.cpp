/*
 * Builds a style sheet from a text colour and a background choice and sets it on one control,
 * selecting by the control's class name.
 */
#include "appearance/ui/ControlSheet.h"
#include <QWidget>

namespace ControlSheet {

namespace {
QString cssColour(const QColor& c)
{
    // Alpha is dropped; only red, green and blue reach the sheet.
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}
}

void setColours(QWidget* control, const QColor& text, Background background, const QColor& backgroundColour)
{
    if (!control)
        return;
    QString rules;
    if (text.isValid())
        rules += QStringLiteral(" color: %1;").arg(cssColour(text));
    if (background == Background::Transparent)
        rules += QStringLiteral(" background: transparent;");
    else if (background == Background::Colour && backgroundColour.isValid())
        rules += QStringLiteral(" background-color: %1;").arg(cssColour(backgroundColour));
    // For a QLabel with white text on a transparent background, the sheet reads QLabel { color:
    // rgb(255, 255, 255); background: transparent; }. With no rules, the sheet is empty.
    const QString sheet = rules.isEmpty()
        ? QString()
        : QStringLiteral("%1 {%2 }").arg(QString::fromLatin1(control->metaObject()->className()), rules);
    // An identical sheet is not set again, since setting a sheet restyles the control.
    if (control->styleSheet() != sheet)
        control->setStyleSheet(sheet);
}

// An invalid colour with the default Skin background yields no rules, so the control's sheet is
// emptied.
void clear(QWidget* control) { setColours(control, QColor()); }

}   // namespace ControlSheet
