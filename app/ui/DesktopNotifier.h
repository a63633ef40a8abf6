#pragma once
#include <QObject>
#include <QString>
#include <optional>

class QSystemTrayIcon;

// The now-playing notification. On Linux it goes to the desktop's
// notification service (org.freedesktop.Notifications on the session bus,
// never waited for); elsewhere the tray icon shows it. One notification at
// a time: a new one replaces the one on show.
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotifier(QSystemTrayIcon& tray, QObject* parent = nullptr);
    ~DesktopNotifier() override;

    void show(const QString& title, const QString& text, int timeoutMs);
    // Takes the notification away, if one is on show.
    void remove();
    bool isShown() const { return m_shown; }
    // The service's number for the notification on show; 0 when none is known.
    uint notificationId() const { return m_id; }

signals:
    // The user clicked the notification.
    void clicked();

private slots:
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

private:
    QSystemTrayIcon& m_tray;
    uint m_id = 0;               // the service's number for ours; 0 before it answered
    bool m_shown = false;
    bool m_removeWhenKnown = false;
    bool m_waiting = false;      // a Notify call is not yet answered
    // Shown once the service answered the call before: it replaces that one.
    struct Next {
        QString title, text;
        int timeoutMs = 0;
    };
    std::optional<Next> m_next;
    QString m_shownTitle, m_shownText;
};
