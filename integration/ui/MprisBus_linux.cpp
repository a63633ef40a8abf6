#include "integration/ui/MprisBus.h"
#include "integration/ui/MprisPlayerAdaptor.h"
#include "integration/ui/MprisRootAdaptor.h"
#include "integration/ui/MprisService.h"
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace {
const QString kBus = QStringLiteral("org.freedesktop.DBus");

// RequestName's flag and answers.
constexpr uint kDoNotQueue = 4;
constexpr uint kPrimaryOwner = 1;
constexpr uint kAlreadyOwner = 4;

QDBusMessage busCall(const QString& method)
{
    return QDBusMessage::createMethodCall(kBus, QStringLiteral("/org/freedesktop/DBus"), kBus, method);
}
} // namespace

struct MprisBus::Private {
    explicit Private(MprisService& service)
        : service(service), player(new MprisPlayerAdaptor(&object, service)), root(new MprisRootAdaptor(&object, service))
    {
    }

    // Asks for `name`; when another player holds it, for the instance name.
    void requestName(const QString& name, bool instance, std::function<void(const QString&)> done)
    {
        const QString wanted =
            instance ? name + QStringLiteral(".instance%1").arg(QCoreApplication::applicationPid()) : name;
        QDBusMessage call = busCall(QStringLiteral("RequestName"));
        call << wanted << kDoNotQueue;
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), &object);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &object,
                         [this, name, wanted, instance, done](QDBusPendingCallWatcher* w) {
                             w->deleteLater();
                             const QDBusPendingReply<uint> reply = *w;
                             const bool taken = reply.isValid()
                                 && (reply.value() == kPrimaryOwner || reply.value() == kAlreadyOwner);
                             if (taken) {
                                 owned = wanted;
                                 done(wanted);
                             } else if (!instance && reply.isValid()) {
                                 requestName(name, true, done);
                             } else {
                                 done(QString());
                             }
                         });
    }

    MprisService& service;
    QObject object;   // the bus object; the adaptors are its children
    MprisPlayerAdaptor* player;
    MprisRootAdaptor* root;
    QFuture<bool> connecting;
    QDBusConnection bus{QString()};
    bool registered = false;
    QString owned;
};

MprisBus::MprisBus(MprisService& service) : d(std::make_unique<Private>(service)) {}

MprisBus::~MprisBus()
{
    // Connecting takes a moment at most; the bus must not answer into a gone object.
    if (d->connecting.isRunning())
        d->connecting.waitForFinished();
    if (d->registered) {
        d->bus.unregisterObject(MprisService::objectPath());
        if (!d->owned.isEmpty()) {
            QDBusMessage release = busCall(QStringLiteral("ReleaseName"));
            release << d->owned;
            d->bus.send(release);   // no answer awaited
        }
    }
}

bool MprisBus::sessionBusExpected()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    // Without an address the bus library would start a bus of its own for the
    // display (and leave it running); only a bus at the runtime folder counts.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

void MprisBus::publish(const QString& name, std::function<void(const QString&)> done)
{
    // Connecting to the bus waits for its answer: off the GUI thread. Once
    // made, the connection is shared and taking it is immediate.
    d->connecting = QtConcurrent::run([] { return QDBusConnection::sessionBus().isConnected(); });
    d->connecting.then(&d->object, [this, name, done](bool connected) {
        if (!connected) {
            done(QString());
            return;
        }
        d->bus = QDBusConnection::sessionBus();
        d->registered = d->bus.registerObject(MprisService::objectPath(), &d->object, QDBusConnection::ExportAdaptors);
        if (!d->registered) {
            done(QString());
            return;
        }
        d->requestName(name, false, done);
    });
}

void MprisBus::propertiesChanged(const QVariantMap& changed)
{
    if (d->owned.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(MprisService::objectPath(),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << QStringLiteral("org.mpris.MediaPlayer2.Player") << MprisPlayerAdaptor::toBus(changed) << QStringList();
    d->bus.send(signal);
}

void MprisBus::seeked(qint64 positionUs)
{
    if (!d->owned.isEmpty())
        emit d->player->Seeked(positionUs);
}
