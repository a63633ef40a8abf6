#include "platform/core/SingleInstance.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>

using namespace SingleInstanceProtocol;

namespace {
constexpr int kRetrySleepMs = 50;
constexpr int kConnectWaitMs = 200;
// How often the first instance makes sure it can still be found.
constexpr int kWatchMs = 1000;
// Connections Qt accepts ahead of us; beyond that they wait in the kernel.
constexpr int kServerQueue = 8;
}

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder.isEmpty() ? defaultFolder() : folder)
{
    m_folderStatus = PrivateFolder::make(m_folder);
    m_lock = std::make_unique<QLockFile>(lockPath());
    // Only a lock whose process is gone counts as stale, never an old one.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    if (m_primary)
        m_lock->unlock();
}

QString SingleInstance::userName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    if (name.isEmpty())
        name = QDir::home().dirName();
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return name;
}

QString SingleInstance::defaultFolder()
{
    const QString runtime = PrivateFolder::runtimeFolder();
    return runtime.isEmpty() ? PrivateFolder::temporaryFolder() : runtime;
}

QString SingleInstance::refusalText() const
{
    return QStringLiteral("Melodeck cannot use the folder \"%1\": %2.\n"
                          "Other users could reach this player through it, so this copy runs on its own "
                          "(a second start opens another copy).\n"
                          "Remove the folder, or set XDG_RUNTIME_DIR to a folder only you can enter.")
        .arg(QDir::toNativeSeparators(m_folder), PrivateFolder::reasonText(m_folderStatus));
}

QString SingleInstance::lockPath() const
{
    return m_folder + QStringLiteral("/Melodeck.exe.lock");
}

QString SingleInstance::serverName() const
{
    return m_folder + QStringLiteral("/Melodeck-") + userName();
}

bool SingleInstance::tryAcquire()
{
    if (!m_primary && usable())
        m_primary = m_lock->tryLock(0);
    return m_primary;
}

bool SingleInstance::listen()
{
    if (!m_primary)
        return false;
    if (!m_server) {
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        m_server->setMaxPendingConnections(kServerQueue);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptPending);
        m_watch = new QTimer(this);
        connect(m_watch, &QTimer::timeout, this, &SingleInstance::keepListening);
        m_watch->start(kWatchMs);
    }
    return isListening() || startServer();
}

bool SingleInstance::startServer()
{
    m_server->close();
    // We hold the mark, so a socket still there was left by a run that crashed.
    QLocalServer::removeServer(serverName());
    return m_server->listen(serverName());
}

bool SingleInstance::isListening() const
{
    // Qt's own isListening() stays true after it closed the socket itself.
    return m_server && m_server->socketDescriptor() != -1 && QFileInfo::exists(serverName());
}

void SingleInstance::keepListening()
{
    if (!isListening())
        startServer();
}

void SingleInstance::scheduleAccept()
{
    if (m_acceptQueued)
        return;
    m_acceptQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        m_acceptQueued = false;
        acceptPending();
    }, Qt::QueuedConnection);
}

bool SingleInstance::dropOldestIdle()
{
    const auto idle = std::find_if(m_order.cbegin(), m_order.cend(),
                                   [this](QLocalSocket* s) { return !m_held.value(s).complete; });
    if (idle == m_order.cend())
        return false;
    drop(*idle);
    return true;
}

void SingleInstance::acceptPending()
{
    while (m_server && m_server->hasPendingConnections()) {
        // Every place holds a frame waiting its turn: the newcomers wait in the queue.
        if (m_order.size() >= kMaxConnections && !dropOldestIdle())
            return;
        QLocalSocket* socket = m_server->nextPendingConnection();
        if (!socket)
            return;
        Held held;
        held.idle = new QTimer(socket);
        held.idle->setSingleShot(true);
        connect(held.idle, &QTimer::timeout, this, [this, socket] { drop(socket); });
        held.idle->start(m_idleMs);
        m_order.append(socket);
        m_held.insert(socket, held);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            forget(socket);
            socket->deleteLater();
        });
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void SingleInstance::forget(QLocalSocket* socket)
{
    if (m_held.remove(socket) == 0)
        return;
    m_order.removeOne(socket);
    // A place came free for a connection still waiting in the server's queue.
    scheduleAccept();
}

void SingleInstance::drop(QLocalSocket* socket)
{
    forget(socket);
    socket->abort();
    socket->deleteLater();
}

void SingleInstance::readFrom(QLocalSocket* socket)
{
    auto it = m_held.find(socket);
    if (it == m_held.end() || it->complete) {
        // One frame per connection: whatever follows it is ignored.
        socket->readAll();
        return;
    }
    it->buffer += socket->readAll();
    const Frame frame = decode(it->buffer);
    if (frame.status == Frame::Status::Malformed) {
        drop(socket);
        return;
    }
    if (frame.status == Frame::Status::Incomplete)
        return;
    // Complete: the peer is no longer idle, however long the handler takes.
    it->complete = true;
    it->buffer.clear();
    it->idle->stop();
    m_frames.enqueue(Waiting{socket, frame});
    scheduleNextFrame();
}

void SingleInstance::scheduleNextFrame()
{
    if (m_handling || m_handleQueued || m_frames.isEmpty())
        return;
    m_handleQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        m_handleQueued = false;
        handleNextFrame();
    }, Qt::QueuedConnection);
}

void SingleInstance::handleNextFrame()
{
    // A frame arriving while a handler waits in a prompt is taken after it.
    if (m_handling || m_frames.isEmpty())
        return;
    const Waiting next = m_frames.dequeue();
    m_handling = true;
    if (next.frame.command == Command::CopyData)
        emit copyData(next.frame.path);
    emit restore();
    m_handling = false;
    // Answer only now, like a synchronous send that returns after its handler.
    if (QLocalSocket* socket = next.socket.data()) {
        forget(socket);
        if (socket->state() == QLocalSocket::ConnectedState) {
            socket->write(&kAck, 1);
            socket->flush();
            socket->disconnectFromServer();
        } else {
            socket->deleteLater();
        }
    }
    scheduleNextFrame();
}

SingleInstance::ForwardResult SingleInstance::forward(Command command, const QString& path, int ackTimeoutMs)
{
    if (!usable())
        return ForwardResult::NoAnswer;
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(serverName());
        if (socket.waitForConnected(kConnectWaitMs))
            break;
        socket.abort();
        // The running player may still be starting; but when its mark is
        // gone, it has ended and this start carries on as the first.
        if (tryAcquire())
            return ForwardResult::BecamePrimary;
        QCoreApplication::processEvents();
        QThread::msleep(kRetrySleepMs);
    }
    const QByteArray frame = command == Command::CopyData ? encodeCopyData(path) : encodeRestore();
    socket.write(frame);
    QElapsedTimer clock;
    clock.start();
    while (socket.bytesToWrite() > 0) {
        const int left = ackTimeoutMs - int(clock.elapsed());
        if (left <= 0 || !socket.waitForBytesWritten(left))
            return ForwardResult::NoAnswer;
    }
    while (socket.bytesAvailable() < 1) {
        const int left = ackTimeoutMs - int(clock.elapsed());
        if (left <= 0 || !socket.waitForReadyRead(left))
            return ForwardResult::NoAnswer;
    }
    char ack = 0;
    socket.read(&ack, 1);
    return ack == kAck ? ForwardResult::Delivered : ForwardResult::NoAnswer;
}
