/*
 * Keeps one running player per user. It uses a lock file in a per-user folder and a local server
 * named from that folder. The instance that wins the lock calls listen; a later start calls
 * forward to send a Restore or CopyData frame and waits for a one-byte answer. The listener reads
 * one frame per connection, emits copyData (for CopyData) and then restore, and only afterwards
 * writes the answer. forward switches to becoming the primary instance itself when the lock frees
 * up while it is still trying to connect.
 */
#include "platform/SingleInstance.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

using namespace SingleInstanceProtocol;

namespace {
constexpr int kRetrySleepMs = 50;
constexpr int kConnectWaitMs = 200;
// A peer that connects but never completes its frame is dropped after this.
constexpr int kIdleConnectionMs = 10 * 1000;
const char* const kHandlingProperty = "melodeckHandling";
const char* const kBufferProperty = "melodeckBuffer";
}

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder.isEmpty() ? defaultFolder() : folder)
{
    // The folder has to exist before a lock file can be made inside it.
    QDir().mkpath(m_folder);
    m_lock = std::make_unique<QLockFile>(lockPath());
    // Only a lock whose process is gone counts as stale, never an old one.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    // The lock is released only by the instance that acquired it.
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
    // Slashes become underscores so the name cannot add path levels: "a/b" becomes "a_b".
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return name;
}

QString SingleInstance::defaultFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Without a runtime folder, a per-user folder under the temp path is used.
    if (folder.isEmpty())
        folder = QDir::tempPath() + QStringLiteral("/melodeck-") + userName();
    return folder;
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
    // A zero timeout tries once without waiting; once held, the lock is not tried again.
    if (!m_primary)
        m_primary = m_lock->tryLock(0);
    return m_primary;
}

bool SingleInstance::listen()
{
    if (!m_primary)
        return false;
    if (!m_server) {
        m_server = new QLocalServer(this);
        // Only the same user may connect to the socket.
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    }
    // A repeated listen while already listening just reports success.
    if (m_server->isListening())
        return true;
    // We hold the mark, so a socket still there was left by a run that crashed.
    QLocalServer::removeServer(serverName());
    return m_server->listen(serverName());
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // A socket deletes itself once it disconnects, which also deletes its idle timer child.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        connect(idle, &QTimer::timeout, socket, &QLocalSocket::abort);
        // The timer is not restarted by incoming data, so the whole frame must arrive within 10
        // seconds of connecting.
        idle->start(kIdleConnectionMs);
        // Bytes that arrived before readyRead was connected would not be signalled again, so they
        // are read now.
        if (socket->bytesAvailable() > 0)
            onReadyRead(socket);
    }
}

void SingleInstance::onReadyRead(QLocalSocket* socket)
{
    if (socket->property(kHandlingProperty).toBool())   // its frame is being handled already
        return;
    // Partial frames collect in a socket property across readyRead calls until decode sees a whole
    // frame.
    QByteArray buffer = socket->property(kBufferProperty).toByteArray();
    buffer += socket->readAll();
    const Frame frame = decode(buffer);
    if (frame.status == Frame::Status::Malformed) {
        socket->abort();
        return;
    }
    if (frame.status == Frame::Status::Incomplete) {
        socket->setProperty(kBufferProperty, buffer);
        return;
    }
    // One frame per connection: whatever follows it is ignored.
    socket->setProperty(kHandlingProperty, true);
    socket->setProperty(kBufferProperty, QByteArray());
    // The handlers may close or delete the socket; the guard becomes null if it is deleted.
    QPointer<QLocalSocket> guard(socket);
    if (frame.command == Command::CopyData)
        emit copyData(frame.path);
    emit restore();
    // Answer only now, like a synchronous send that returns after its handler.
    if (guard && guard->state() == QLocalSocket::ConnectedState) {
        guard->write(&kAck, 1);
        guard->flush();
        guard->disconnectFromServer();
    }
}

SingleInstance::ForwardResult SingleInstance::forward(Command command, const QString& path, int ackTimeoutMs)
{
    QLocalSocket socket;
    for (;;) {
        // Each try waits 200 ms to connect, then checks the lock, then processes events and sleeps
        // 50 ms; the loop ends only on a connection or on winning the lock.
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
    // One clock covers both the write and the wait for the answer, so ackTimeoutMs bounds them
    // together: with 1000 ms and a 300 ms write, 700 ms remain for the answer.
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
    // Any byte other than kAck counts as no answer.
    return ack == kAck ? ForwardResult::Delivered : ForwardResult::NoAnswer;
}
