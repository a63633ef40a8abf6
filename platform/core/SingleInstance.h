#pragma once
#include "platform/core/PrivateFolder.h"
#include "platform/core/SingleInstanceProtocol.h"
#include <QHash>
#include <QList>
#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QTimer;

// One running player per user. The lock file "Melodeck.exe.lock" in the
// user's runtime folder is the mark of the first instance (a lock left by a
// crashed run is taken over); a local server named after the user and
// "Melodeck" is how a second start finds it and hands over its argument.
//
// The folder must be private to the user (ours, not a link, closed to
// others); otherwise another user could answer in the player's place or
// read the paths, and nothing is done there at all.
//
// Frames are handled one at a time, each in a call of its own from the
// event loop (never inside a socket's signal, so a prompt opened by the
// handler cannot pull a socket away under Qt's feet), and acknowledged once
// the handler returned, like a synchronous send.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // At most this many second-start connections are held at once; an idle
    // one makes room for a newcomer, the rest wait in the server's queue.
    static constexpr int kMaxConnections = 32;
    // A peer that connects but never completes its frame is dropped after this.
    static constexpr int kIdleConnectionMs = 10 * 1000;

    // Defaults: the user's runtime folder (or the program's private folder
    // in the temporary folder) and the server "Melodeck-<user>" inside it.
    // Tests pass a private folder.
    explicit SingleInstance(const QString& folder = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // False when the folder is refused: no mark, no server, no forwarding.
    bool usable() const { return m_folderStatus == PrivateFolder::Status::Private; }
    PrivateFolder::Status folderStatus() const { return m_folderStatus; }
    // What the user is told when the folder is refused.
    QString refusalText() const;

    // True when this process now holds the mark (first instance).
    bool tryAcquire();
    bool isPrimary() const { return m_primary; }

    // First instance: starts answering second starts, and keeps at it: a
    // server that stopped (Qt closes it for good when accepting fails, for
    // instance when the process ran out of descriptors) or whose socket file
    // went away is started again.
    bool listen();
    // The server socket is open and can be found under its name.
    bool isListening() const;

    enum class ForwardResult {
        Delivered,      // the running player handled the frame
        NoAnswer,       // it took the frame but never acknowledged it (gone or hung)
        BecamePrimary,  // the running player went away before answering; we hold the mark now
    };
    // Second instance: finds the running player (waiting with no time limit
    // while it starts, processing events between attempts), sends the frame
    // and waits for the acknowledgement for at most `ackTimeoutMs`.
    ForwardResult forward(SingleInstanceProtocol::Command command, const QString& path = QString(),
                          int ackTimeoutMs = 10 * 60 * 1000);

    QString folder() const { return m_folder; }
    QString lockPath() const;
    QString serverName() const;
    static QString userName();
    static QString defaultFolder();

    // Tests shorten the idle limit and look at the connections held.
    void setIdleTimeout(int ms) { m_idleMs = ms; }
    int heldConnections() const { return int(m_held.size()); }

signals:
    // Emitted in this order for a copy-data frame; only restore() for a restore frame.
    void copyData(const QString& path);
    void restore();

private:
    struct Held {
        QByteArray buffer;
        bool complete = false;   // its frame is waiting or being handled
        QTimer* idle = nullptr;
    };
    struct Waiting {
        QPointer<QLocalSocket> socket;
        SingleInstanceProtocol::Frame frame;
    };

    void acceptPending();
    void scheduleAccept();
    bool dropOldestIdle();
    void readFrom(QLocalSocket* socket);
    void forget(QLocalSocket* socket);
    void drop(QLocalSocket* socket);
    void scheduleNextFrame();
    void handleNextFrame();
    void keepListening();
    bool startServer();

    QString m_folder;
    PrivateFolder::Status m_folderStatus = PrivateFolder::Status::Missing;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    QTimer* m_watch = nullptr;
    bool m_primary = false;
    int m_idleMs = kIdleConnectionMs;

    QList<QLocalSocket*> m_order;            // held connections, oldest first
    QHash<QLocalSocket*, Held> m_held;
    QQueue<Waiting> m_frames;                // complete frames in arrival order
    bool m_handling = false;
    bool m_handleQueued = false;
    bool m_acceptQueued = false;
};
