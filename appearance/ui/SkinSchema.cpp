#include "appearance/ui/SkinSchema.h"
#include <QFont>
#include <QStyle>
#include <QVariant>
#include <QWidget>

namespace {
void repolish(QWidget* widget)
{
    // Style sheet selectors read the mark only when the widget is polished
    // again. Under a style sheet that polish gives a widget that inherits its
    // font the application's font instead: it keeps its window's.
    const QFont font = widget->font();
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    if (widget->font() != font)
        widget->setFont(font);
    widget->update();
}
}

namespace SkinSchema {

void setDark(QWidget* widget, bool dark)
{
    if (!widget || isDark(widget) == dark)
        return;
    widget->setProperty("skinSchema", dark ? QStringLiteral("dark") : QString());
    repolish(widget);
}

bool isDark(const QWidget* widget)
{
    return widget && widget->property("skinSchema").toString() == QLatin1String("dark");
}

void setUnskinned(QWidget* widget, bool unskinned)
{
    if (!widget || isUnskinned(widget) == unskinned)
        return;
    widget->setProperty("unskinned", unskinned);
    repolish(widget);
}

bool isUnskinned(const QWidget* widget) { return widget && widget->property("unskinned").toBool(); }

}
