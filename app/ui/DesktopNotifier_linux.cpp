/*
 * Sends the now-playing notification over D-Bus with asynchronous Notify calls and tracks the one
 * on show by the number the service returns. Since that number arrives later, a show made while a
 * call is unanswered is queued in m_next, and a remove in that time is recorded in
 * m_removeWhenKnown. The call's finish handler then sends the queued notification, which replaces
 * the first, or closes it. The click and close signals are matched against the stored number.
 */
#include "app/ui/DesktopNotifier.h"
#include "resources/ResourceArt.h"
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QImage>
#include <QSystemTrayIcon>
#include <utility>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// The program's icon (128) as the service's "image-data" hint: width,
// height, row stride, alpha, bits per sample, channels, pixels.
QVariant iconHint()
{
    // The icon is made 48 by 48 and converted to RGBA8888, the byte order that the hint's four
    // channels of 8 bits describe.
    const QImage image =
        ResourceArt::iconPixmap(128, QSize(48, 48)).toImage().convertToFormat(QImage::Format_RGBA8888);
    QDBusArgument arg;
    arg.beginStructure();
    // The row stride is bytesPerLine rather than width times 4, so any padding at the row ends is
    // described correctly.
    arg << image.width() << image.height() << int(image.bytesPerLine()) << true << 8 << 4
        << QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes()));
    arg.endStructure();
    return QVariant::fromValue(arg);
}
}   // namespace

DesktopNotifier::DesktopNotifier(QSystemTrayIcon& tray, QObject* parent) : QObject(parent), m_tray(tray)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus no signals are connected, and show returns at once as well.
    if (!bus.isConnected())
        return;
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this, SLOT(onClosed(uint, uint)));
}

DesktopNotifier::~DesktopNotifier() { remove(); }

void DesktopNotifier::show(const QString& title, const QString& text, int timeoutMs)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // The same words again only keep the notification up.
    if (m_shown && !m_removeWhenKnown && title == m_shownTitle && text == m_shownText && !m_next)
        return;
    m_shown = true;
    m_removeWhenKnown = false;
    if (m_waiting) {
        // Sent once the service has numbered the one on its way, so it replaces it.
        m_next = Next{title, text, timeoutMs};
        return;
    }
    m_shownTitle = title;
    m_shownText = text;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("image-data"), iconHint());
    hints.insert(QStringLiteral("suppress-sound"), true);
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("melodeck"));
    // "default" is the click on the notification itself.
    const QStringList actions = {QStringLiteral("default"), QStringLiteral("Show Melodeck")};
    // m_id is 0 for a new notification; once the service has given a number, passing it makes the
    // service replace the shown notification instead of adding another.
    call << QStringLiteral("Melodeck") << m_id << QString() << title << text << actions << hints << timeoutMs;
    m_waiting = true;
    // The watcher is parented to this notifier and deletes itself once its call has finished.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        m_waiting = false;
        // After an error m_id keeps the value it had before the call.
        const QDBusPendingReply<uint> reply = *w;
        if (!reply.isError())
            m_id = reply.value();
        // At most one of these is set, because show clears a pending removal and remove drops a
        // queued show, so the later of the two requests wins.
        if (std::optional<Next> next = std::exchange(m_next, std::nullopt))
            show(next->title, next->text, next->timeoutMs);
        else if (m_removeWhenKnown)
            remove();
    });
}

void DesktopNotifier::remove()
{
    if (!m_shown)
        return;
    m_next.reset();
    if (m_waiting) {
        // The service has not told us its number yet.
        m_removeWhenKnown = true;
        return;
    }
    m_shown = false;
    m_removeWhenKnown = false;
    m_shownTitle.clear();
    m_shownText.clear();
    // With no number known, as after a failed call, there is nothing to close.
    if (m_id == 0)
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
    call << m_id;
    QDBusConnection::sessionBus().asyncCall(call);
    m_id = 0;
}

void DesktopNotifier::onActionInvoked(uint id, const QString& action)
{
    // Only the default action on this notifier's own notification counts; requiring a nonzero m_id
    // ignores clicks while no number is known.
    if (id == m_id && m_id != 0 && action == QLatin1String("default"))
        emit clicked();
}

void DesktopNotifier::onClosed(uint id, uint)
{
    // While a call is unanswered the state is left alone, so the notification on its way still
    // counts as shown.
    if (id == m_id && !m_waiting) {
        m_shown = false;
        m_shownTitle.clear();
        m_shownText.clear();
    }
}
