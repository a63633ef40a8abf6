/*
 * Shows the notification as the tray icon's own message and forwards the click on it as clicked.
 * Only the m_shown flag is kept up to date, and the two D-Bus slots do nothing on this platform.
 */
#include "app/ui/DesktopNotifier.h"
#include "resources/ResourceArt.h"
#include <QSystemTrayIcon>

DesktopNotifier::DesktopNotifier(QSystemTrayIcon& tray, QObject* parent) : QObject(parent), m_tray(tray)
{
    connect(&m_tray, &QSystemTrayIcon::messageClicked, this, &DesktopNotifier::clicked);
}

DesktopNotifier::~DesktopNotifier() = default;

void DesktopNotifier::show(const QString& title, const QString& text, int timeoutMs)
{
    m_tray.showMessage(title, text, ResourceArt::icon(128), timeoutMs);
    m_shown = true;
}

void DesktopNotifier::remove()
{
    if (!m_shown)
        return;
    // An empty message takes the balloon away.
    m_tray.showMessage(QString(), QString(), QIcon(), 1);
    m_shown = false;
}

// These slots exist only because the shared header declares them.
void DesktopNotifier::onActionInvoked(uint, const QString&) {}
void DesktopNotifier::onClosed(uint, uint) {}
