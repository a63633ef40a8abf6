/*
 * Runs the shared colour prompt from a 0x00BBGGRR colour and the custom palette, converting both
 * to QColor and back; a cancel leaves the colour and the palette untouched.
 */
#include "settings/ui/ColorChooser.h"
#include "platform/ui/Prompts.h"
#include "settings/core/Settings.h"
#include <QColor>
#include <QList>

namespace {
QColor toQColor(quint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
quint32 fromQColor(const QColor& c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}
}

bool ColorChooser::choose(Prompts& prompts, QWidget* owner, const QString& title, quint32& bgr, CustomColors& custom)
{
    QColor color = toQColor(bgr);
    QList<QColor> shown;
    for (quint32 c : custom)
        shown << toQColor(c);
    if (!prompts.chooseColor(owner, color, title, &shown))
        return false;
    bgr = fromQColor(color);
    // Only as many slots as both lists hold are copied back, so the palette stays sixteen long.
    for (int i = 0; i < shown.size() && i < int(custom.size()); ++i)
        custom[i] = fromQColor(shown.at(i));
    SettingsStore::saveCustomColors(custom);
    return true;
}
