/*
 * Turns a window's geometry and maximised or minimised state into a WindowPlacement and back, and
 * restores or stores it by name in "MainFrame"; a missing, malformed or empty record centres the
 * window on its work area instead.
 */
#include "settings/ui/WidgetPlacement.h"
#include "platform/ui/WorkArea.h"
#include "settings/core/Settings.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace WidgetPlacement {

WindowPlacement capture(const QWidget* window)
{
    WindowPlacement wp;
    QRect normal = window->normalGeometry();
    // Falls back to the current geometry when the window reports no valid normal geometry.
    if (!normal.isValid())
        normal = window->geometry();
    wp.setNormalRect(normal);
    if (window->isMinimized()) {
        wp.showCommand = WindowPlacement::kShowMinimized;
        // A window minimised from maximised keeps that in the flag, so apply brings it back
        // maximised.
        if (window->windowState() & Qt::WindowMaximized)
            wp.flags |= WindowPlacement::kRestoreToMaximized;
    } else if (window->isMaximized()) {
        wp.showCommand = WindowPlacement::kShowMaximized;
    } else {
        wp.showCommand = WindowPlacement::kShowNormal;
    }
    return wp;
}

bool apply(QWidget* window, const WindowPlacement& placement)
{
    const QRect r = placement.normalRect();
    // A record with right equal to left, for example, gives width 0 and is refused, which makes
    // applyOrCentre centre the window.
    if (r.width() <= 0 || r.height() <= 0)
        return false;
    window->setGeometry(r);
    if (placement.isMaximized()
        || (placement.isMinimized() && (placement.flags & WindowPlacement::kRestoreToMaximized)))
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return true;
}

void applyOrCentre(QWidget* window, const QByteArray& bytes)
{
    const auto wp = WindowPlacement::fromBytes(bytes);
    if (!wp || !apply(window, *wp))
        centre(window);
}

void restore(QWidget* window, const QString& name)
{
    applyOrCentre(window, SettingsStore::readBinary(SettingsStore::kMainFrame, name));
}

void store(const QWidget* window, const QString& name)
{
    capture(window).write(name);
}

void centre(QWidget* window)
{
    WorkArea::centre(window);
}

} // namespace WidgetPlacement
