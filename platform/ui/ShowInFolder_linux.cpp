/*
 * Shows a file in the file manager on Linux. It first checks that the folder exists, then asks the
 * FileManager1 service to show the file selected. It opens the folder instead when the file is
 * missing, the service is neither running nor activatable, or the call fails.
 */
#include "platform/ui/ShowInFolder.h"
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>

namespace {
const QString kService = QStringLiteral("org.freedesktop.FileManager1");

bool fileManagerAvailable(QDBusConnection& bus)
{
    if (!bus.isConnected() || !bus.interface())
        return false;
    QDBusConnectionInterface* iface = bus.interface();
    // A running service is enough; otherwise it still counts if the bus lists it as activatable.
    if (iface->isServiceRegistered(kService).value())
        return true;
    const QDBusReply<QStringList> activatable = iface->activatableServiceNames();
    return activatable.isValid() && activatable.value().contains(kService);
}
} // namespace

bool ShowInFolder::show(const QString& filePath)
{
    const QFileInfo info(filePath);
    const QUrl folder = folderUrl(filePath);
    if (!QFileInfo(folder.toLocalFile()).isDir())
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!info.exists() || !fileManagerAvailable(bus))
        return openFolder(folder);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/freedesktop/FileManager1"),
                                                       kService, QStringLiteral("ShowItems"));
    // ShowItems takes a list of file URLs and a startup id, which is passed empty here.
    call << QStringList{QUrl::fromLocalFile(info.absoluteFilePath()).toString()} << QString();
    // Asynchronous, so a file manager that starts slowly never freezes the window.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [folder](QDBusPendingCallWatcher* w) {
        if (w->isError())
            openFolder(folder);
        w->deleteLater();
    });
    return true;
}
