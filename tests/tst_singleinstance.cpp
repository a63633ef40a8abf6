#include "platform/SingleInstance.h"
#include "platform/SingleInstanceProtocol.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

using namespace SingleInstanceProtocol;
using Result = SingleInstance::ForwardResult;

namespace {

// Runs a forward from another thread, as a second process would, so this
// thread's event loop can serve it.
struct Client {
    std::atomic<bool> done{false};
    Result result = Result::NoAnswer;
    std::thread thread;

    Client(const QString& folder, Command command, const QString& path = QString())
        : thread([this, folder, command, path] {
              SingleInstance second(folder);
              result = second.forward(command, path, 60 * 1000);
              done = true;
          })
    {
    }
    ~Client() { join(); }
    void join()
    {
        if (thread.joinable())
            thread.join();
    }
};

// Sends raw bytes (in pieces of `chunk` bytes) from another thread and
// serves the connection here until the server answers or hangs up.
QByteArray sendRaw(const QString& serverName, const QByteArray& bytes, int chunk = 1 << 20)
{
    QByteArray answer;
    std::atomic<bool> finished{false};
    std::thread t([&] {
        QLocalSocket s;
        s.connectToServer(serverName);
        if (s.waitForConnected(30000)) {
            for (int at = 0; at < bytes.size() && s.state() == QLocalSocket::ConnectedState; at += chunk) {
                s.write(bytes.mid(at, chunk));
                s.waitForBytesWritten(30000);
            }
            while (s.state() == QLocalSocket::ConnectedState && s.waitForReadyRead(30000))
                answer += s.readAll();
            answer += s.readAll();
        }
        finished = true;
    });
    while (!finished)
        QTest::qWait(5);
    t.join();
    return answer;
}

QString melodeckBinary()
{
    return QStringLiteral(MELODECK_BINARY_DIR "/melodeck");
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private:
    QString m_runtime;   // the runtime folder the player processes use

    QString privateFolder(const QString& name)
    {
        const QString f = TestSupport::homeDir() + QStringLiteral("/si-") + name;
        QDir().mkpath(f);
        return f;
    }

private slots:
    void initTestCase()
    {
        m_runtime = TestSupport::homeDir() + QStringLiteral("/runtime");
        QDir().mkpath(m_runtime);
        QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime));
    }

    void payloadBytesForNonAsciiPath()
    {
        // "é" is one UTF-16 unit, the clef a surrogate pair.
        const QString path = QStringLiteral("/m/\u00e9") + QString::fromUcs4(U"\U0001D11E") + QStringLiteral(".mp3");
        QCOMPARE(path.size(), 10);
        QCOMPARE(cbDataFor(path), 22u);
        const QByteArray expected = QByteArray::fromHex(
            "16000000"                               // cbData = 2 x (10 + 1)
            "2f006d002f00e90034d81edd2e006d0070003300"  // UTF-16LE text
            "0000");                                 // terminating zero
        QCOMPARE(encodePayload(path).toHex(), expected.toHex());
        QCOMPARE(encodeCopyData(path), QByteArray("MLDK\x4a\0\0\0", 8) + expected);
        QCOMPARE(encodeRestore(), QByteArray("MLDK\x12\x01\0\0", 8));

        const Frame f = decode(encodeCopyData(path));
        QCOMPARE(int(f.status), int(Frame::Status::Complete));
        QCOMPARE(int(f.command), int(Command::CopyData));
        QCOMPARE(f.path, path);
        QCOMPARE(f.consumed, qsizetype(12 + 22));
    }

    void everyPrefixIsIncomplete()
    {
        for (const QByteArray& frame : {encodeRestore(), encodeCopyData(QStringLiteral("/a/b.mp3")), encodeCopyData(QString())}) {
            for (int n = 0; n < frame.size(); ++n)
                QCOMPARE(int(decode(frame.left(n)).status), int(Frame::Status::Incomplete));
            QCOMPARE(int(decode(frame).status), int(Frame::Status::Complete));
        }
        QCOMPARE(decode(encodeCopyData(QString())).path, QString());
    }

    void malformedFrames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray head = QByteArray("MLDK\x4a\0\0\0", 8);
        const auto u32 = [](quint32 v) { QByteArray b(4, 0); qToLittleEndian(v, b.data()); return b; };
        QTest::newRow("wrong magic") << QByteArray("XLDK\x12\x01\0\0", 8);
        QTest::newRow("garbage start") << QByteArray("GET / HTTP/1.0\r\n");
        QTest::newRow("unknown command") << QByteArray("MLDK\x99\0\0\0", 8);
        QTest::newRow("cbData 0") << head + u32(0);
        QTest::newRow("cbData odd") << head + u32(5) + QByteArray(5, 'a');
        QTest::newRow("cbData too large") << head + u32(kMaxCbData + 2);
        QTest::newRow("cbData huge") << head + u32(0xFFFFFFFE);
        QTest::newRow("no terminating zero") << head + u32(4) + QByteArray("a\0b\0", 4);
        QTest::newRow("zero inside") << head + u32(6) + QByteArray("a\0\0\0b\0", 6);
        QTest::newRow("cbData short of text") << head + u32(2) + QByteArray("a\0\0\0", 4);
    }

    void malformedFrames()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(int(decode(bytes).status), int(Frame::Status::Malformed));
    }

    void lockKeepsOutASecondInstanceUntilReleased()
    {
        const QString folder = privateFolder(QStringLiteral("lock"));
        auto first = std::make_unique<SingleInstance>(folder);
        QVERIFY(first->tryAcquire());
        SingleInstance second(folder);
        QVERIFY(!second.tryAcquire());
        first.reset();
        QVERIFY(second.tryAcquire());
    }

    void staleLockAndSocketAreTakenOver()
    {
        const QString folder = privateFolder(QStringLiteral("stale"));
        SingleInstance probe(folder);
        // A lock of a process that no longer exists, and its socket file.
        QProcess gone;
        gone.start(QStringLiteral("true"));
        QVERIFY(gone.waitForStarted(30000));
        const qint64 deadPid = gone.processId();
        QVERIFY(gone.waitForFinished(30000));
        QByteArray content;
        {
            QLockFile real(probe.lockPath());
            QVERIFY(real.tryLock(0));
            QFile f(probe.lockPath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            content = f.readAll();
            real.unlock();
        }
        content = QByteArray::number(deadPid) + content.mid(content.indexOf('\n'));
        TestSupport::writeFile(probe.lockPath(), content);
        TestSupport::writeFile(probe.serverName(), "left over");
        QVERIFY(probe.tryAcquire());
        QVERIFY(probe.listen());
    }

    void forwardDeliversPathThenRestoreAndAcksAfterTheHandler()
    {
        const QString folder = privateFolder(QStringLiteral("deliver"));
        SingleInstance first(folder);
        QVERIFY(first.tryAcquire());
        QVERIFY(first.listen());

        QStringList events;
        const QString path = QStringLiteral("/music/Bj\u00f6rk/\u00c9t\u00e9 Folder");
        std::unique_ptr<Client> client;
        bool clientDoneDuringHandler = true;
        connect(&first, &SingleInstance::copyData, this, [&](const QString& p) {
            events << QStringLiteral("copy:") + p;
            clientDoneDuringHandler = client->done;
        });
        connect(&first, &SingleInstance::restore, this, [&] { events << QStringLiteral("restore"); });
        client = std::make_unique<Client>(folder, Command::CopyData, path);
        QTRY_VERIFY_WITH_TIMEOUT(client->done, 60000);
        client->join();
        QCOMPARE(int(client->result), int(Result::Delivered));
        QCOMPARE(events, (QStringList{QStringLiteral("copy:") + path, QStringLiteral("restore")}));
        QVERIFY(!clientDoneDuringHandler);

        // A restore frame brings no path.
        events.clear();
        Client restoreOnly(folder, Command::Restore);
        QTRY_VERIFY_WITH_TIMEOUT(restoreOnly.done, 60000);
        QCOMPARE(int(restoreOnly.result), int(Result::Delivered));
        QCOMPARE(events, QStringList{QStringLiteral("restore")});
    }

    void malformedFramesAreDroppedAndTheServerGoesOn()
    {
        const QString folder = privateFolder(QStringLiteral("malformed"));
        SingleInstance first(folder);
        QVERIFY(first.tryAcquire());
        QVERIFY(first.listen());
        QSignalSpy copies(&first, &SingleInstance::copyData);
        QSignalSpy restores(&first, &SingleInstance::restore);

        const QByteArray head = QByteArray("MLDK\x4a\0\0\0", 8);
        QCOMPARE(sendRaw(first.serverName(), QByteArray("nonsense")), QByteArray());
        QCOMPARE(sendRaw(first.serverName(), head + QByteArray("\xff\xff\xff\x7f", 4)), QByteArray());
        QCOMPARE(sendRaw(first.serverName(), head + QByteArray("\x04\0\0\0a\0b\0", 8)), QByteArray());
        QCOMPARE(copies.size(), 0);
        QCOMPARE(restores.size(), 0);

        // A good frame in small pieces is still understood.
        QCOMPARE(sendRaw(first.serverName(), encodeCopyData(QStringLiteral("/x.mp3")), 3), QByteArray(1, kAck));
        QCOMPARE(copies.size(), 1);
        QCOMPARE(copies.at(0).at(0).toString(), QStringLiteral("/x.mp3"));
        QCOMPARE(restores.size(), 1);
    }

    void secondStartWaitsWhileTheFirstIsStarting()
    {
        const QString folder = privateFolder(QStringLiteral("starting"));
        SingleInstance first(folder);
        QVERIFY(first.tryAcquire());
        QSignalSpy copies(&first, &SingleInstance::copyData);
        Client client(folder, Command::CopyData, QStringLiteral("/late.mp3"));
        QTest::qWait(300);   // the client is retrying meanwhile
        QVERIFY(!client.done);
        QVERIFY(first.listen());
        QTRY_VERIFY_WITH_TIMEOUT(client.done, 60000);
        QCOMPARE(int(client.result), int(Result::Delivered));
        QCOMPARE(copies.size(), 1);
    }

    void secondStartTakesOverWhenTheFirstEndsBeforeAnswering()
    {
        const QString folder = privateFolder(QStringLiteral("vanish"));
        auto first = std::make_unique<SingleInstance>(folder);
        QVERIFY(first->tryAcquire());
        Client client(folder, Command::Restore);
        QTest::qWait(200);
        first.reset();
        QTRY_VERIFY_WITH_TIMEOUT(client.done, 60000);
        QCOMPARE(int(client.result), int(Result::BecamePrimary));
    }

    // The real player as the second start: it hands a folder to whoever holds the mark.
    void realSecondStartForwardsAndEnds_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("forwarded");
        const QString folder = TestSupport::homeDir() + QStringLiteral("/M\u00fcsic \u00dcnicode");
        QDir().mkpath(folder);
        QTest::newRow("folder") << folder << true;
        QTest::newRow("mp3") << QStringLiteral("/music/song.mp3") << true;
        QTest::newRow("m4a") << QStringLiteral("/music/song.m4a") << true;
        QTest::newRow("no argument") << QString() << false;
        QTest::newRow("playlist") << QStringLiteral("/music/list.txt") << false;
    }

    void realSecondStartForwardsAndEnds()
    {
        QFETCH(QString, argument);
        QFETCH(bool, forwarded);
        SingleInstance first(m_runtime);
        QVERIFY(first.tryAcquire());
        QVERIFY(first.listen());
        QSignalSpy copies(&first, &SingleInstance::copyData);
        QSignalSpy restores(&first, &SingleInstance::restore);

        QProcess second;
        second.start(melodeckBinary(), argument.isEmpty() ? QStringList() : QStringList{argument});
        QVERIFY(second.waitForStarted(30000));
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 60000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(restores.size(), 1);
        if (forwarded) {
            QCOMPARE(copies.size(), 1);
            QCOMPARE(copies.at(0).at(0).toString(), argument);
        } else {
            QCOMPARE(copies.size(), 0);
        }
    }

    // The real player as the first start: a second start reaches it, and a
    // lock it leaves by dying is taken over.
    void realFirstStartAnswersAndItsLockGoesStaleWhenKilled()
    {
        QProcess player;
        player.start(melodeckBinary(), QStringList());
        QVERIFY(player.waitForStarted(30000));

        SingleInstance probe(m_runtime);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(probe.serverName()), 60000);
        QVERIFY(!probe.tryAcquire());
        QCOMPARE(int(probe.forward(Command::Restore)), int(Result::Delivered));

        QProcess second;
        second.start(melodeckBinary(), {TestSupport::homeDir()});
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(player.state(), QProcess::Running);

        player.kill();
        QVERIFY(player.waitForFinished(30000));
        QVERIFY(probe.tryAcquire());
        QVERIFY(probe.listen());
    }
};

MELODECK_TEST_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
