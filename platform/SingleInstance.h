#pragma once
#include "platform/SingleInstanceProtocol.h"
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLocalSocket;

// One running player per user. The lock file "Melodeck.exe.lock" in the
// user's runtime folder is the mark of the first instance (a lock left by a
// crashed run is taken over); a local server named after the user and
// "Melodeck" is how a second start finds it and hands over its argument.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Defaults: the user's runtime folder and the server "Melodeck-<user>"
    // inside it. Tests pass a private folder.
    explicit SingleInstance(const QString& folder = QString(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process now holds the mark (first instance).
    bool tryAcquire();
    bool isPrimary() const { return m_primary; }

    // First instance: starts answering second starts.
    bool listen();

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

    QString lockPath() const;
    QString serverName() const;
    static QString userName();
    static QString defaultFolder();

signals:
    // Emitted in this order for a copy-data frame; only restore() for a restore frame.
    void copyData(const QString& path);
    void restore();

private:
    void onNewConnection();
    void onReadyRead(QLocalSocket* socket);

    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    bool m_primary = false;
};
